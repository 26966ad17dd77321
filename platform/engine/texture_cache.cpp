/*
 * Finds pictures by name and keeps one shared texture per name, so that repeated requests return
 * the same object. A request goes from the map to the search paths and then to the installed
 * loader, or to the PNG header loader when none is installed. Search paths, resource root and
 * loader matter only when a name is not cached yet, so changing them does not affect textures
 * already held.
 */
#include "platform/engine/texture_cache.h"

#include "platform/engine/png_header.h"
#include "platform/engine/scene_changes.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vx {
namespace {

class PngHeaderLoader : public PictureLoader {
public:
    TexturePtr load(const std::string& name, const std::string& path) override
    {
        const auto size = png_file_pixel_size(path);
        return size ? std::make_shared<Texture>(name, size->width, size->height) : nullptr;
    }
};

PngHeaderLoader g_png_header_loader;

bool is_regular_file(const std::string& path)
{
    // Passing an error code keeps the check from throwing on a file system error; such a path
    // simply counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

TextureCache::TextureCache() = default;

TexturePtr TextureCache::get(const std::string& name)
{
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    const std::string path = find_file(name);
    if (path.empty())
        return nullptr;
    PictureLoader& loader = loader_ ? *loader_ : g_png_header_loader;
    TexturePtr texture = loader.load(name, path);
    // Failures are not remembered, so a picture whose file appears later is found by the next
    // request.
    if (texture)
        textures_[name] = texture;
    return texture;
}

TexturePtr TextureCache::add(const std::string& name, int width, int height)
{
    auto texture = std::make_shared<Texture>(name, width, height);
    textures_[name] = texture;
    return texture;
}

std::string TextureCache::folder_of_search_path(const std::string& search_path) const
{
    // An empty variable counts as unset. Its value is returned as it stands, without the resource
    // root in front.
    if (search_path == "res")
        if (const char* res_dir = std::getenv("VELONIX_RES_DIR"); res_dir != nullptr && *res_dir != '\0')
            return res_dir;
    const std::filesystem::path path(search_path);
    if (path.is_absolute() || resource_root_.empty())
        return search_path;
    return (std::filesystem::path(resource_root_) / path).string();
}

std::string TextureCache::find_file(const std::string& name) const
{
    if (name.empty())
        return {};
    for (const auto& search_path : search_paths_) {
        const std::string path = (std::filesystem::path(folder_of_search_path(search_path)) / name).string();
        if (is_regular_file(path))
            return path;
    }
    return {};
}

TextureCache& texture_cache()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static TextureCache cache;
    return cache;
}

bool load_picture_into(const std::string& name, TexturePtr& slot)
{
    if (name.empty()) {
        change_look(slot, nullptr);
        return true;
    }
    TexturePtr texture = texture_cache().get(name);
    if (!texture)
        return false;
    change_look(slot, std::move(texture));
    return true;
}

} // namespace vx
