#pragma once
// The shared cache of pictures by file name ("png/coin.png"), looked up under the search paths.
//
// A relative search path is taken under the resource root (the working directory unless set).
// The search path "res" is special: when VELONIX_RES_DIR is set, it names that folder instead.
#include "platform/engine/texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vx {

// Turns a file into a texture. The default reads the pixel size from the PNG header only; a
// drawing backend installs one that also decodes the pixels.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Null when the file cannot be read as a picture.
    virtual TexturePtr load(const std::string& name, const std::string& path) = 0;
};

class TextureCache {
public:
    TextureCache();

    // The cached texture of `name`, loaded on first use; null, quietly, when no search path
    // holds a readable picture of that name.
    TexturePtr get(const std::string& name);
    // Registers a picture that has no file (generated pictures, tests), replacing any cached one.
    TexturePtr add(const std::string& name, int width, int height);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    // Forgets cached textures; sprites that show them keep their own reference.
    void remove(const std::string& name) { textures_.erase(name); }
    void clear() { textures_.clear(); }

    void add_search_path(std::string path) { search_paths_.push_back(std::move(path)); }
    void clear_search_paths() { search_paths_.clear(); }
    void set_resource_root(std::string folder) { resource_root_ = std::move(folder); }
    // Full path of the first search path's file of that name, "" when none has it.
    std::string find_file(const std::string& name) const;

    // nullptr restores the PNG-header loader. The caller keeps `loader` alive while installed.
    void set_loader(PictureLoader* loader) { loader_ = loader; }

private:
    std::string folder_of_search_path(const std::string& search_path) const;

    std::unordered_map<std::string, TexturePtr> textures_;
    std::vector<std::string> search_paths_;
    std::string resource_root_;
    PictureLoader* loader_ = nullptr;
};

// The one cache of the program.
TextureCache& texture_cache();

// Fills a widget's picture slot from the cache: an empty name empties the slot; a name that
// cannot be found leaves the slot as it was and gives false.
bool load_picture_into(const std::string& name, TexturePtr& slot);

} // namespace vx
