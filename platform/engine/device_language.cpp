#include "platform/engine/device_language.h"

#include <cctype>
#include <cstdlib>

namespace vx {
namespace {

// "de_DE.UTF-8" -> "de"; anything that does not start with two letters gives "".
std::string language_of_locale(const char* locale)
{
    if (locale == nullptr)
        return {};
    std::string value(locale);
    if (value.size() < 2 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
        !std::isalpha(static_cast<unsigned char>(value[1])))
        return {};
    if (value.size() > 2 && std::isalpha(static_cast<unsigned char>(value[2])))
        return {}; // three-letter codes and words such as "POSIX" have no two-letter code
    std::string code;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(value[0])));
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(value[1])));
    return code;
}

} // namespace

std::string device_language_code()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0')
            continue;
        std::string code = language_of_locale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

} // namespace vx
