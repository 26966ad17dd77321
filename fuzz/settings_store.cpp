// The settings file is read back at every start, and a user or a crash can leave anything in it:
// loading must never crash, and a loaded store must keep working.
#include "platform/engine/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = "/tmp/velonix_fuzz_settings_" + std::to_string(getpid()) + ".json";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    vx::SettingsStore store(path);
    store.get_integer("snd_enabled", 1);
    store.get_string("lang_code", "");
    store.set_integer("fuzz_probe", 7);
    if (store.get_integer("fuzz_probe", 0) != 7)
        __builtin_trap();
    return 0;
}
