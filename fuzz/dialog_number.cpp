// Reads arbitrary text as a number typed into a dialog: an accepted number always lies in
// -9999..9999, and 0 is accepted only from a text that begins with "0".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> number = gf_parse_dialog_number(text);
    if (number && (*number < -9999 || *number > 9999))
        std::abort();
    if (number && *number == 0 && text.rfind('0', 0) != 0)
        std::abort();
    return 0;
}
