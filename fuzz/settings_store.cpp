// The settings file is read back at every start, and a user or a crash can leave anything in it:
// loading must never crash, a loaded store must keep working, and what it stores must read back.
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
        // Text the store accepts, as a key or as a value, comes back unchanged from the file.
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (store.set_string(text, "v") && vx::SettingsStore(path).get_string(text, "") != "v")
            __builtin_trap();
        if (store.set_string("fuzz_text", text) && vx::SettingsStore(path).get_string("fuzz_text", "") != text)
            __builtin_trap();
    }
    vx::remove_file(path);
    return 0;
}
