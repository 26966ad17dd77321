#pragma once
// Draws every listed picture and synthesises every listed sound into a resource folder.
#include "tools/canvas.h"
#include "tools/picture_list.h"

#include <string>

namespace tools {

Canvas render_picture(const PictureEntry& entry);

// Writes "png/..." and "mp3/..." under `folder` (created when missing), drawing on up to
// `threads` threads. False, with the first failing path in `failed`, when a file could not
// be written.
bool write_resources(const std::string& folder, int threads, std::string& failed);

} // namespace tools
