// Writes the embedded store in a file without end, for a test to kill at any moment: each
// write sets "a" and "b" to the next number in one update (with a map node of some size
// beside them), and once its completion arrives the number goes to standard output. So every
// number printed is a write the store reported complete.
//
//   velonix_store_writer <database file>
#include "platform/backend/embedded_store.h"
#include "platform/engine/main_thread.h"

#include <cstdint>
#include <string>
#include <unistd.h>

namespace {

void run_posts()
{
    vx::run_main_thread_posts();
    ::usleep(100);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    auto store = vx::db::EmbeddedStore::open_file(argv[1]);
    if (!store)
        return 3;
    auto client = store->new_client();
    auto root = client.database->get_reference();
    auto first = root.child("a").get_value();
    while (first.status() == vx::db::FutureStatus::pending)
        run_posts();
    for (std::int64_t n = first.result().value().as_int64() + 1;; ++n) {
        const std::string map_key = "maps/m" + std::to_string(n % 64);
        auto written = root.update_children({{"a", vx::db::Value(n)},
                                             {"b", vx::db::Value(n)},
                                             {map_key + "/info", vx::db::Value(std::string(200 + n % 800, 'i'))},
                                             {map_key + "/n", vx::db::Value(n)}});
        while (written.status() == vx::db::FutureStatus::pending)
            run_posts();
        if (written.error() != vx::db::Error::none)
            return 4;
        const std::string line = std::to_string(n) + "\n";
        if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 5;
    }
}
