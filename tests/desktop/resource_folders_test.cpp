/*
 * Checks the order of the folders searched for resources, first as a plain list, then with real
 * files, where a relative path must resolve to the first folder that holds it.
 */
#include "platform/desktop/resource_folders.h"

#include "platform/engine/file_utils.h"
#include "platform/engine/texture_cache.h"
#include "support/engine_driver.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ResourceFoldersTest, TheWorkingFoldersResComesFirst)
{
    using Folders = std::vector<std::string>;
    // A null second argument counts like an empty one, and both let the third in; a non-empty one
    // replaces it, so "/mine" leaves no "/build/res".
    EXPECT_EQ(resource_folders("/w", nullptr, "/build/res"), (Folders{"/w/res", "/build/res"}));
    EXPECT_EQ(resource_folders("/w", "", "/build/res"), (Folders{"/w/res", "/build/res"}));
    EXPECT_EQ(resource_folders("/w", "/mine", "/build/res"), (Folders{"/w/res", "/mine"}));
    EXPECT_EQ(resource_folders("/w", nullptr, ""), (Folders{"/w/res"}));
}

TEST(ResourceFoldersTest, PicturesAndSoundsAreFoundInTheFirstFolderThatHasThem)
{
    vxt::EngineDriver engine; // a clean picture cache
    const std::string own = writable_path() + "own/";
    const std::string generated = writable_path() + "generated/";
    for (const auto& folder : {own, generated})
        ASSERT_TRUE(create_folder(folder + "png") && create_folder(folder + "mp3"));
    ASSERT_TRUE(write_file(own + "png/coin.png", vxt::png_header_bytes(8, 8)));
    // The same name with another size: a width of 8 below proves the first folder won, 16 would
    // mean the second.
    ASSERT_TRUE(write_file(generated + "png/coin.png", vxt::png_header_bytes(16, 16)));
    ASSERT_TRUE(write_file(generated + "png/shadow.png", vxt::png_header_bytes(4, 4)));
    // Only this file's path is looked up, so its content needn't be real sound.
    ASSERT_TRUE(write_file(generated + "mp3/tap.mp3", std::string("RIFF")));

    install_resource_folders({own, generated});
    EXPECT_EQ(texture_cache().get("png/coin.png")->width(), 8);
    EXPECT_EQ(texture_cache().get("png/shadow.png")->width(), 4);
    EXPECT_EQ(full_path_for_asset("mp3/tap.mp3"), generated + "mp3/tap.mp3");
    clear_search_paths();
}

} // namespace
} // namespace vx
