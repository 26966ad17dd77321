// Writes the stand-in pictures and sounds into a resource folder:
//   velonix_make_res <folder>                  every picture and sound
//   velonix_make_res --sheet <file.png> NAME.. a contact sheet of the named pictures
#include "platform/engine/file_utils.h"
#include "tools/contact_sheet.h"
#include "tools/resource_writer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--sheet") {
        const std::vector<std::string> names(argv + 3, argv + argc);
        const std::vector<std::uint8_t> png = vx::encode_png(tools::contact_sheet(names, 150, 8).to_image());
        if (!vx::write_file(argv[2], png)) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resource folder> | --sheet <file.png> <picture name>...\n", argv[0]);
        return 2;
    }
    const int threads = static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    std::string failed;
    if (!tools::write_resources(argv[1], threads, failed)) {
        std::fprintf(stderr, "cannot write %s under %s\n", failed.c_str(), argv[1]);
        return 1;
    }
    return 0;
}
