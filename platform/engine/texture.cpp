/*
 * Stores a picture's name and pixel size; no file is read here.
 */
#include "platform/engine/texture.h"

namespace vx {

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

} // namespace vx
