/*
 * Deletes what an earlier run left under the test's name, then creates the folder again.
 */
#include "support/test_folder.h"

#include "platform/engine/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vxt {

std::string fresh_test_folder()
{
    // Null outside a running test, so SetUpTestSuite must not call this.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = vx::writable_path() + test->test_suite_name() + "." + test->name() + "/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return vx::create_folder(folder) ? folder : std::string();
}

} // namespace vxt
