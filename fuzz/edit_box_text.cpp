// Typed edit box text (the money box's number parser has its own target, dialog_number): a cleaned
// suggestion never grows, never starts or ends with a space or a line break, holds no "\r", and
// with an English interface holds only ASCII.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/edit_box_panel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int title : {235, 236})
        for (bool english : {false, true}) {
            const std::string cleaned = gf_clean_suggested_text(title, text, english);
            if (cleaned.size() > text.size() || cleaned.find('\r') != std::string::npos)
                std::abort();
            if (!cleaned.empty() && (cleaned.front() == ' ' || cleaned.front() == '\n' || cleaned.back() == ' ' ||
                                     cleaned.back() == '\n'))
                std::abort();
            if (title == 235 && cleaned.find('\n') != std::string::npos)
                std::abort();
            if (english)
                for (unsigned char c : cleaned)
                    if (c > 127 || c == 0)
                        std::abort();
        }
    return 0;
}
