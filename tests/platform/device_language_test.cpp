#include "platform/engine/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct LocaleCase {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
};

void set_or_unset(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace

TEST(DeviceLanguage, TakesTheLocaleThatWinsAndFallsBackToEnglish)
{
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "fr_FR", "de_DE.UTF-8", "fr"},
        {"PT_br", "fr_FR", "de_DE.UTF-8", "pt"},
        {"", "", "ja_JP", "ja"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
    };
    for (const auto& c : cases) {
        set_or_unset("LC_ALL", c.lc_all);
        set_or_unset("LC_MESSAGES", c.lc_messages);
        set_or_unset("LANG", c.lang);
        EXPECT_EQ(vx::device_language_code(), c.expected) << (c.lang ? c.lang : "(none)");
    }
}
