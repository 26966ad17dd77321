// The settings file is read back at every start, and a user or a crash can leave anything in it:
// loading must never crash, and a loaded store must keep working.
#include "fuzz_folder.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::folder() + "settings.json";
    fuzz::write_input(path, data, size);
    {
        vx::SettingsStore store(path);
        store.get_integer("snd_enabled", 1);
        store.get_string("lang_code", "");
        store.set_integer("fuzz_probe", 7);
        if (store.get_integer("fuzz_probe", 0) != 7)
            __builtin_trap();
    }
    vx::remove_file(path);
    return 0;
}
