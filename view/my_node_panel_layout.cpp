// The menu layout: captions and states of the rows, then one scale that fits the stack of
// buttons into the window, bottom row first.
#include "common/app_switches.h"
#include "common/screens.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "view/my_node_panel.h"
#include "view/panel_helpers.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/text_metrics.h"
#include "view/main_layer.h"

#include <algorithm>
#include <set>

namespace {

const char* const kFont = "Arial";
constexpr float kCaption_font_size = 50;
constexpr float kMessage_font_size = 200;
constexpr int kMessage_row_nr = 7;
constexpr float kSide_limit = 1920;
// 0.85 of the window, and of that 0.9.
constexpr float kAvailable_ratio = 0.765f;

constexpr vx::Color3 kWhite{255, 255, 255};
// Marked rows stand out in colour yet read on the dark button faces: a pale yellow for a note
// (the map not saved, the current file to save into), a light orange for a warning.
constexpr vx::Color3 kNoted{255, 226, 110};
constexpr vx::Color3 kWarning{255, 210, 120};

// " \ (text)": the backslash then follows the soft-break rule of the caption.
std::string with_note(std::string caption, int note_nr)
{
    return caption + " \\ (" + mLE.getText(note_nr, false) + ")";
}

bool last_game_file_exists()
{
    // The automatic save may still be on the file worker.
    vx::wait_for_file_work();
    return vx::file_size(vx::writable_path() + "games/local/" + "last_game.vlx") > 10;
}

// Saving into the current file: only over a file of the program's own naming (a one-digit
// players count, then "_"), not the last game's and not a library map; for the map itself also
// only while the players count, the size and the rules still match what the file holds.
bool can_save_into_current_file(bool the_map_itself)
{
    const std::string& name = g__LS.m_s_file_name;
    const bool own_file = name.size() >= 2 && name != C_load_save_wrapper::k_last_game && name[1] == '_' && !g__LS.m_bl_server_map;
    if (!own_file || g__ME.m_players_Q != g__ME.m_players_Q_saved)
        return false;
    if (!the_map_itself)
        return true;
    const bool same_size = (CMap::m_actual_w == g__ME.m_saved_w && CMap::m_actual_h == g__ME.m_saved_h) ||
                           (CMap::m_actual_w == g__ME.m_saved_h && CMap::m_actual_h == g__ME.m_saved_w);
    return !g__ME.m_bl_rules_opened && same_size;
}

bool local_maps_listed()
{
    const CMain_layer* scene = gf_main_layer();
    return scene && scene->f_local_maps_listed();
}

void set_row_enabled(vx::Widget& widget, bool on)
{
    widget.set_enabled(on);
    widget.set_bright(on);
}

struct RowLook {
    std::string caption;
    vx::Color3 colour = kWhite;
};

// The caption, colour and enabled state that the game's state gives a menu row.
RowLook menu_row_look(int text_nr, vx::Widget& widget)
{
    RowLook look{mLE.getText(text_nr, false)};
    switch (text_nr) {
    case 242:
    case 243:
        if (!g_app_sets_bl__exchange_data_with_Server_allowed)
            look.caption = with_note(look.caption, 244);
        break;
    case 206:
        set_row_enabled(widget, g__ME.m_players_Q > 2);
        break;
    case 95:
        look.colour = g__ME.m_humans_Q < 1 ? kWarning : kWhite;
        break;
    case 91:
    case 92:
        if (!g__ME.m_bl_map_saved) {
            look.caption = with_note(look.caption, 93);
            look.colour = kNoted;
        }
        break;
    case 255:
    case 256:
        look.colour = kWarning;
        break;
    case 247:
        set_row_enabled(widget, last_game_file_exists());
        break;
    case 88:
        set_row_enabled(widget, can_save_into_current_file(true));
        break;
    case 74: {
        const bool on = can_save_into_current_file(false);
        set_row_enabled(widget, on);
        look.colour = on ? kNoted : kWhite;
        break;
    }
    case 245:
    case 246:
        set_row_enabled(widget, local_maps_listed());
        break;
    default:
        break;
    }
    return look;
}

vx::Button* as_button(vx::Widget& widget) { return dynamic_cast<vx::Button*>(&widget); }

} // namespace

void CmyNodePanel::f_on_ScreenSizeChanged()
{
    --m_relayout_countdown;
    if (!m_root_node || !m_content_node)
        return;
    const vx::Size window = vx::director().window_size();
    const float W = window.width;
    const float H = window.height;
    const bool portrait = W <= H;

    if (m_background)
        gf_cover_window(*m_background, W, H);

    const float k = m_widget_ids.size() <= 4 ? 3.0f : 1.5f;

    // Captions and title sizes, bottom row first; each widget once.
    struct Row {
        vx::Button* button;
        vx::Size title;
    };
    std::vector<Row> rows;
    std::set<const vx::Widget*> seen;
    bool message_size = false;
    for (std::size_t i = 0; i < m_widget_ids.size(); ++i) {
        const int text_nr = m_widget_ids[i];
        message_size = message_size || text_nr == kMessage_row_nr;
        std::shared_ptr<vx::Widget> widget = f_own_widget(text_nr);
        if (!widget || !seen.insert(widget.get()).second)
            continue;
        vx::Button* button = as_button(*widget);
        if (!button)
            continue;
        RowLook look;
        if (is_title_row(i))
            look.caption = gf_soft_breaks(m_title, "\n");
        else {
            look = menu_row_look(text_nr, *widget);
            look.caption = gf_soft_breaks(look.caption, portrait ? "\n" : "");
        }
        vx::Label& label = button->title_label();
        label.set_font_name(kFont);
        label.set_font_size(message_size ? kMessage_font_size : kCaption_font_size);
        label.set_text(look.caption);
        label.set_color(look.colour);
        rows.push_back({button, label.content_size()});
    }

    const float u = vx::text_metrics().measure("1234", kFont, kCaption_font_size).height;
    float widest = 0;
    float tallest = u;
    float total = 2 * u;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        widest = std::max(widest, rows[i].title.width + 4 * u);
        tallest = std::max(tallest, rows[i].title.height);
        total += rows[i].title.height + (i == 0 ? 0 : (k + 2) * u);
    }
    const float e = rows.size() > 1 ? total - k * u : total;

    const vx::Size A{kAvailable_ratio * std::min(W, kSide_limit), kAvailable_ratio * std::min(H, kSide_limit)};
    float s = 999;
    const auto fit = [&s](float available, float length) {
        if (length > 0.001f && available > 0.00001f)
            s = std::min(s, available / length);
    };
    fit(A.height, 2 * u + e);
    fit(A.height, tallest);
    fit(A.width, widest);
    const float u1 = s * u;
    const float widest1 = s * widest;

    float d = 1;
    if (A.height != 0 && widest1 != 0 && H > 0)
        d = std::min(H / std::min(H, kSide_limit), kAvailable_ratio * W / widest1);

    float height = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        vx::Button& button = *rows[i].button;
        const float h1 = s * rows[i].title.height;
        const float third = gf_third_of_width(button.normal_texture());
        const float unit = u1 > 0 ? u1 : 1;
        button.set_content_size({widest1 / unit * third, (h1 / unit + 2) * third});
        button.set_scale(unit / third);
        // Back to scale s on the screen, whatever the button's own scale.
        button.title_label().set_scale(s * third / unit);
        const float gap_below = i == 0 ? 0 : k * u1;
        button.set_position(0, height + gap_below + u1 + h1 / 2);
        height += gap_below + 2 * u1 + h1;
    }

    CMain_layer* scene = gf_main_layer();
    if (!rows.empty() && gf_current_screen_panel() == this && scene)
        scene->m_menu_button_size = {widest1, 2 * u1 + s * rows.front().title.height};

    m_content_node->set_scale(d);
    m_content_node->set_position(W / 2, (H - d * height) / 2);

    if (m_frame && u1 > 0) {
        const float f = gf_third_of_width(m_frame->texture());
        const float m = m_screen_nr == 24 ? 1 : 10;
        const float frame_w = f * (m * widest1 / u1 + 2);
        m_frame->set_preferred_size({frame_w, f * (m * height / u1 + 4)});
        m_frame->set_scale(d * (2 * u1 + widest1) / frame_w);
        m_frame->set_position(W / 2, H / 2);
    }
    m_half_size = {(2 * u1 + widest1) / 2, (4 * u1 + height) / 2};
    if (scene)
        scene->f_tips_sprites__show();
}
