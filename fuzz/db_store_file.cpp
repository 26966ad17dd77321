// The store's database file is read whole at every start, and a crash, a disk or a user can
// leave anything in it. Opening must never crash: the file is either loaded, every leaf keeping
// the tree's rules, or set aside and an empty store begun; either way the store then keeps a
// write across a restart.
#include "fuzz_folder.h"
#include "platform/backend/db_rules.h"
#include "platform/backend/embedded_store.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/main_thread.h"

#include <cstdint>
#include <filesystem>

namespace {

vx::db::Value stored_tree(const std::shared_ptr<vx::db::EmbeddedStore>& store)
{
    auto client = store->new_client();
    auto read = client.database->get_reference().get_value();
    while (read.status() == vx::db::FutureStatus::pending)
        vx::run_main_thread_posts();
    return read.result().value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = fuzz::folder() + "store/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = folder + "tree.db";
    fuzz::write_input(file, data, size);
    {
        auto store = vx::db::EmbeddedStore::open_file(file);
        if (!store)
            __builtin_trap();
        if (!vx::db::is_storable(stored_tree(store), 0))
            __builtin_trap();
        auto client = store->new_client();
        auto written = client.database->get_reference("fuzz/kept").set_value(vx::db::Value(7));
        while (written.status() == vx::db::FutureStatus::pending)
            vx::run_main_thread_posts();
    }
    auto again = vx::db::EmbeddedStore::open_file(file);
    if (!again || !again->set_aside_path().empty() || stored_tree(again).at(std::vector<std::string>{"fuzz", "kept"}) != vx::db::Value(7))
        __builtin_trap();
    vx::take_file_problems();
    return 0;
}
