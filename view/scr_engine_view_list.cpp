// The view list: its text form, and the shows that walk it.
#include "view/scr_engine.h"

#include "platform/engine/clock.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool gf_is_token_char(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

} // namespace

// Fields are separated by ",", entries by ";"; any other character only ends a number. Fields not
// given are inherited from the entry before.
void CScrEngine::f_reload__ma_ViewToShow_array__i(const std::string& text)
{
    // Cut to the first entry; an empty list gets one default entry.
    ma_ViewToShow_array.resize(1);
    size_t entry = 0;
    int field = 0;
    std::string token;
    // One imagined end character after the text ends the last token.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if (i < text.size() && gf_is_token_char(c)) {
            token += c;
            continue;
        }
        if (!token.empty()) {
            f_apply_token(token, entry, field);
            token.clear();
        }
        if (c == ',') {
            ++field;
        } else if (c == ';') {
            ++entry;
            field = 0;
        }
    }
    m_p_view = &ma_ViewToShow_array[0];
}

void CScrEngine::f_apply_token(const std::string& token, size_t entry, int field)
{
    while (ma_ViewToShow_array.size() <= entry)
        ma_ViewToShow_array.push_back(ma_ViewToShow_array.back());
    CViewToShow& view = ma_ViewToShow_array[entry];
    if (token == "-") {
        if (field <= 3)
            view.m_viewRect = ma_ViewToShow_array[0].m_viewRect;
        return;
    }
    const float v = std::strtof(token.c_str(), nullptr);
    switch (field) {
    case 0:
    case 1:
    case 2:
    case 3:
        view.m_viewRect[field] = v;
        break;
    case 4:
        view.m_duration_s = v;
        break;
    case 5:
        view.m_next_mode = gf_trunc_px(v) % 3;
        break;
    case 6:
        view.m_ease_power = static_cast<int8_t>(gf_trunc_px(v));
        break;
    case 7:
        view.m_bl_ease_out = v != 0;
        break;
    case 8:
        view.m_bl_fixed_duration = v != 0;
        break;
    default:
        break;
    }
}

// Entry 1 moves to the base view's fit zoom over `seconds`, entry 2 holds it; then the base view
// takes over again. The text is built at its full length, so any number of seconds fits.
void CScrEngine::f_zoom_to_all(float seconds, bool fit_inside)
{
    m_bl_fit_inside = fit_inside;
    const char* pattern = ";-,-,-,-, [%f,2];-,-,-,-, [0,2]";
    const int length = std::snprintf(nullptr, 0, pattern, static_cast<double>(seconds));
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, static_cast<double>(seconds));
    f_reload__ma_ViewToShow_array__i(text);
    f_start__ma_ViewToShow_array__show();
}

void CScrEngine::f_start__ma_ViewToShow_array__show()
{
    if (ma_ViewToShow_array.size() >= 2) {
        m_show_start_ms = vx::engine_ms();
        m_show_nr = 1;
    } else {
        m_show_nr = 0;
    }
    m_show_state = 1;
}

void CScrEngine::f_show_next__ma_ViewToShow_array()
{
    f_finish_show_entry();
}

// The entry being shown ends at once at its target; the next one is planned.
void CScrEngine::f_finish_show_entry()
{
    m_zoom = m_zoom_to;
    m_offset = m_offset_to;
    m_show_state = 1;
    m_show_nr += 1;
}
