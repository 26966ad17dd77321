// The dialog layout: one unit from the caption font, the widest row and the orientation give
// the nominal panel and so one scale; rows are placed bottom-up, button rows side by side where
// they fit; then the scroll view, the frame and the zoom bounds. The tick follows the scroll.
#include "core/game_info.h"
#include "common/utf8_functions.h"
#include "dialogs/edit_box_wrapper.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "view/panel_helpers.h"
#include "dialogs/row_caption.h"
#include "view/widget_registry.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/text_metrics.h"
#include "common/screens.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kCaption_font = "Bold";
// The height of this text at size 50 is the layout's unit u. Every margin, gap and button height
// is a multiple of it, so another text or size here rescales the whole dialog.
const char* const kUnit_text = "Ă1234y";
constexpr float kUnit_font_size = 50;
constexpr int kStart_to_play = 157;

// The helper's result goes to substr, which counts bytes, so it serves as the byte length of the
// first n characters; a plain n could cut a multi-byte letter in half.
std::string first_characters(const std::string& text, int n)
{
    return text.substr(0, static_cast<std::size_t>(strlen_utf8(text, n)));
}

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The edit box dialog asks for a map name for the names dialog: its box row is as wide as the
// longest name needs, and the box goes below the caption.
bool is_name_request_row(int screen_nr, int text_nr)
{
    return screen_nr == 32 && text_nr == E_EDIT_BOX_TITLE::e_province_money
           && g__EB__cur.m_title_text_nr == E_EDIT_BOX_TITLE::e_map_name && g__EB__cur.m_return_screen == 35;
}

// The name caption with a run of the longest name's length of "M" or of "W", whichever is wider.
vx::Size widest_name_caption(const std::string& font, float size)
{
    const vx::TextMetrics& metrics = vx::text_metrics();
    vx::Size widest;
    for (char c : {'M', 'W'}) {
        // A negative maximum is raised to 0 first, since converted to size_t it would ask for an
        // enormous string.
        const std::string run(size_t(std::max(g__EB__cur.m_max_length, 0)), c);
        const vx::Size measured = metrics.measure(mLE.getText(E_EDIT_BOX_TITLE::e_map_name, true, run), font, size);
        if (measured.width > widest.width)
            widest = measured;
    }
    return widest;
}

// A missing texture gives 0, which place_slider reads as "no height to scale by".
float texture_height(const vx::TexturePtr& texture) { return texture ? texture->pixel_size().height : 0; }

// Scales `node` so that its content is `height` high; a node of no height keeps its scale.
void scale_to_height(vx::Node& node, float height)
{
    const float h = node.content_size().height;
    if (h > 0)
        node.set_scale(height / h);
}

} // namespace

// Turns the text number of a player row into the player 1 to 8, or 0 for other rows. The three
// blocks of eight do not overlap: 420 lies in 418 to 425 and gives 420 - 418 + 1 = 3.
int CmyNodeScrollScalePanel::f_player_of_row(std::size_t row) const
{
    const int text_nr = row < m_widget_ids.size() ? m_widget_ids[row] : 0;
    for (int first : {394, 418, 473})
        if (in_range(text_nr, first, first + 7))
            return text_nr - first + 1;
    return 0;
}

int CmyNodeScrollScalePanel::f_received_slider_max(std::size_t row) const
{
    return row < m_sliders.size() && m_sliders[row] ? m_sliders[row]->max_percent() : 0;
}

// The order of the cases decides: the title row wins over stored texts, and stored texts win over
// the captions built from a player's name. `row` must be a valid index into m_widget_ids, which
// the loop in measure_rows ensures.
std::string CmyNodeScrollScalePanel::row_caption(std::size_t row, float W, float H,
                                                  const std::string& widest_level) const
{
    const int text_nr = m_widget_ids[row];
    std::string text;
    const bool stored = m_screen_nr == 17 || m_bl_keep_row_texts;
    const CPlayer_Info* player = gpGI ? gpGI->f_player(f_player_of_row(row)) : nullptr;
    if (row == 0 && m_bl_title_row)
        text = m_title;
    else if (stored && row < m_row_texts.size())
        text = m_row_texts[row];
    else if (in_range(text_nr, 418, 425) && player)
        text = mLE.getText(202, true, std::to_string(row), first_characters(player->m_name, 20), widest_level);
    else if (in_range(text_nr, 473, 480) && player)
        text = mLE.getText(210, true, first_characters(player->m_name, 20),
                           mLE.getText(131 + std::clamp(player->m_bot_level, 1, 4), false));
    else
        text = gf_row_text(text_nr);
    const bool title = row == 0 && m_bl_title_row;
    // A title, or any row in a window that is not wider than high, may wrap at its soft breaks; in
    // a wide window the breaks are replaced by nothing.
    return gf_soft_breaks(text, title || !(W > H) ? "\n" : "");
}

// Works at font size 50, before any scale is known. It also writes the captions into the widgets,
// and the placing methods later read those content sizes, so it must run before them. The nominal
// height depends on orientation alone: 12 * 2 = 24 units in landscape, 7 * 3 = 21 in portrait,
// however many rows there are; a longer dialog scrolls.
float CmyNodeScrollScalePanel::measure_rows(float u, float W, float H)
{
    const bool landscape = W >= H;
    const float margins = landscape ? 8 : 5;
    const float height_rows = landscape ? 12 : 7;
    m_row_gap_factor = landscape ? 2 : 3;
    m_font_size = 50;
    m_player_row_columns = 0;

    const vx::TextMetrics& metrics = vx::text_metrics();
    // Starting from the unit text keeps the widest row above zero even when no row has a widget.
    m_widest_row = metrics.measure(kUnit_text, kCaption_font, kUnit_font_size);
    std::string widest_level;
    float p = 0;
    if (m_screen_nr == 20 || m_screen_nr == 21 || m_screen_nr == 30) {
        m_player_row_columns = 3;
        float widest = -1;
        // Finds the widest of the texts 131 to 136. row_caption puts it into the captions of rows
        // 418 to 425, so the measured width has room for whichever of these names is shown.
        for (int nr = 131; nr <= 136; ++nr) {
            const std::string name = mLE.getText(nr, false);
            const float w = metrics.measure(name, kCaption_font, m_font_size).width;
            if (w > widest) {
                widest = w;
                widest_level = name;
            }
        }
        p = m_screen_nr == 21 ? 3 : 1;
    }
    m_panel_size = {m_widest_row.width + u * (margins + p), u * height_rows * m_row_gap_factor};

    for (std::size_t row = 0; row < m_widget_ids.size() && row < m_row_kinds.size(); ++row) {
        const std::shared_ptr<vx::Widget> widget = f_row_widget(row);
        if (!widget)
            continue;
        const std::string text = row_caption(row, W, H, widest_level);
        vx::Size measured;
        if (auto* button = dynamic_cast<vx::Button*>(widget.get())) {
            // The title is measured inside the button itself, because place_button_group takes its
            // column widths from the same label.
            button->title_label().set_font_size(m_font_size);
            button->set_title_text(text);
            measured = button->title_label().content_size();
        } else if (auto* caption = dynamic_cast<C_row_caption*>(widget.get())) {
            caption->set_font_size(m_font_size);
            caption->set_text(text);
            measured = caption->content_size();
        }
        const int text_nr = m_widget_ids[row];
        if (is_name_request_row(m_screen_nr, text_nr)) {
            const vx::Size widest = widest_name_caption(kCaption_font, m_font_size);
            measured = {std::max(measured.width, widest.width), std::max(measured.height, widest.height)};
        }
        const bool wide_player_button = m_screen_nr == 30 && in_range(text_nr, 394, 401);
        // The sort keys of the filter and order dialog leave room for their arrows.
        const bool sort_key_button = m_screen_nr == 26 && in_range(text_nr, 442, 446);
        // Extra width in units for what stands beside the text. The 6 of a plain button is the
        // same allowance that place_button_group adds when it tests whether columns fit.
        float e = 0;
        if (m_row_kinds[row] == E_WIDGET_KIND::e_button)
            e = wide_player_button ? 9 : sort_key_button ? 12 : 6;
        else if (m_row_kinds[row] == E_WIDGET_KIND::e_check_box)
            e = 2;
        const float w = measured.width + e * u;
        // Width and height grow independently, so the widest row may combine two rows. For a
        // button with a 300 wide title, u = 10 in landscape and p = 0, the row is 300 + 6 * 10 =
        // 360 and the panel 360 + 10 * (6 + 8) = 500 wide.
        if (w > m_widest_row.width || measured.height > m_widest_row.height) {
            m_widest_row = {std::max(w, m_widest_row.width), std::max(measured.height, m_widest_row.height)};
            const float row_margins = margins + (wide_player_button ? 3 : 0);
            m_panel_size = {m_widest_row.width + u * (e + row_margins + p), u * height_rows * m_row_gap_factor};
        }
    }
    return m_panel_size.height;
}

// Runs a whole layout pass: reset, measure at nominal size, derive the scale, place rows from the
// bottom, then size the frame and scroll view. The steps depend on each other through m_unit,
// m_scale_now and the margins, so their order must stay.
void CmyNodeScrollScalePanel::f_on_ScreenSizeChanged()
{
    // follow_scroll sets this counter to 2 to ask for further layouts, and each pass takes one
    // off, even a pass that returns early for lack of nodes.
    --m_relayout_countdown;
    m_last_layout_ms = vx::engine_ms();
    // A ratio above 0.99 means there is no scroll position to restore; f_resize_scroll_view tests
    // for that.
    m_scroll_ratio_to_restore = 1;
    // place_button_group lowers this with std::min, so it must start above any real position or a
    // value from the previous layout would survive.
    m_lowest_row_y = 99999;
    m_last_scroll_y = 99999;
    if (!m_root_node || !m_content_node || !m_zoom_node)
        return;
    m_zoom_node->set_scale(m_zoom * m_zoom_base);
    // All tiles are hidden first; show_colour_tile turns on those that this pass needs, so a
    // colour no longer in use leaves no tile behind.
    for (const auto& tile : m_colour_tiles)
        if (tile)
            tile->set_visible(false);

    const vx::Size window = vx::director().window_size();
    const float W = window.width;
    const float H = window.height;
    if (m_background)
        gf_cover_window(*m_background, W, H);

    const float u = vx::text_metrics().measure(kUnit_text, kCaption_font, kUnit_font_size).height;
    measure_rows(u, W, H);

    // The smaller ratio wins so that the nominal panel fits both ways. A 1000 x 1440 panel in a
    // 1280 x 720 window gives min(0.5, 1.28) = 0.5. The 999 remains only if neither side can be
    // used.
    float s = 999;
    if (m_panel_size.height > 0.001f && H > 0.00001f)
        s = std::min(s, H / m_panel_size.height);
    if (m_panel_size.width > 0.001f && W > 0.00001f)
        s = std::min(s, W / m_panel_size.width);
    m_scale_now = s;
    // From here on lengths are in window units: u1 is the scaled unit, and the panel and widest
    // row are scaled to match before any row is placed.
    const float u1 = s * u;
    m_panel_size = {m_panel_size.width * s, m_panel_size.height * s};
    m_widest_row = {m_widest_row.width * s, m_widest_row.height * s};
    // Leaves at least one unit free on either side when the panel is as wide as the window, and
    // centres the remaining width.
    m_usable_width = std::min(W - 2 * u1, m_panel_size.width);
    m_left_margin = (W - m_usable_width) / 2;
    m_first_column_x = m_left_margin;
    m_unit = u1;
    for (const auto& marker : m_row_markers)
        marker->set_visible(false);

    // l is the height used so far, counted from the bottom of the content; every placed row or
    // group adds what it took.
    float l = u1;
    m_fixed_rows_top = 0;
    for (int row = static_cast<int>(m_widget_ids.size()) - 1; row >= 0;) {
        const std::size_t r = static_cast<std::size_t>(row);
        if (r >= m_row_kinds.size() || !f_row_widget(r)) {
            --row;
            continue;
        }
        if (m_row_kinds[r] == E_WIDGET_KIND::e_button) {
            // place_button_group moves `top` up to the first row of the group, and the loop
            // continues above it. If rows 8, 9 and 10 share a line, it goes in as 10, comes back
            // as 8, and row 7 is next.
            std::size_t top = r;
            l += place_button_group(top, l);
            // Remembers the upper edge of the topmost fixed group; lift_button_rows cuts the
            // scrolled rows there.
            if (f_row_is_fixed(top))
                m_fixed_rows_top = l;
            row = static_cast<int>(top) - 1;
        } else {
            // Without label layout the rows that are not buttons take no space, except row 0.
            if (m_bl_layout_labels || r == 0)
                l += place_caption_row(r, l, W, H);
            --row;
        }
    }
    place_frame_and_sizes(l, W, H);
    f_dialog_data__SET();
}

// Places one line of buttons and returns the height it takes. `row` comes in as the lowest row of
// the line and goes out as its first row. Captions must already be measured and m_unit and
// m_scale_now set.
float CmyNodeScrollScalePanel::place_button_group(std::size_t& row, float l)
{
    const float u1 = m_unit;
    const float s = m_scale_now;
    // Walk up over consecutive button rows while one more still fits beside the others.
    std::size_t taken = 0;
    float widest = 0;
    float title_h = 0;
    // The test comes before the decrement, so the unsigned index visits `row` first, ends after 0
    // and never wraps inside the body.
    for (std::size_t r = row + 1; r-- > 0;) {
        const auto button = std::dynamic_pointer_cast<vx::Button>(f_row_widget(r));
        if (!button || r >= m_row_kinds.size() || m_row_kinds[r] != E_WIDGET_KIND::e_button)
            break;
        const vx::Size title = button->title_label().content_size();
        const float candidate = std::max(widest, s * title.width + 6 * u1);
        // All columns get the width of the widest, so a long title can end the group. With a panel
        // of 1000, u1 = 20 and scaled titles of 200 and 300, the candidates are 320 and then 420;
        // two need 840 and fit, a third would need 1260 and starts another line. The first button
        // is taken whatever its width.
        if (taken > 0 && static_cast<float>(taken + 1) * candidate > m_panel_size.width)
            break;
        widest = candidate;
        title_h = std::max(title_h, s * title.height);
        ++taken;
        if (!m_bl_button_columns)
            break;
    }
    const std::size_t n = taken;
    const std::size_t first = row + 1 - n;
    row = first;

    float column_w = m_usable_width;
    float gap = 0;
    if (n > 1) {
        column_w = widest;
        // Spare width goes into the gap up to one unit, and beyond that into the columns. With two
        // columns of 420 in 1000 the gap would be 160, so it becomes 20 and the columns 490. It
        // can also come out at zero or less, because the fit was tested against the panel while
        // the usable width may be smaller; then the columns shrink around half a unit.
        gap = (m_usable_width - static_cast<float>(n) * widest) / static_cast<float>(n - 1);
        if (gap > u1) {
            gap = u1;
            column_w = (m_usable_width - static_cast<float>(n - 1) * gap) / static_cast<float>(n);
        } else if (gap <= 0) {
            gap = u1 / 2;
            column_w = (m_usable_width - static_cast<float>(n - 1) * gap) / static_cast<float>(n);
        }
    }

    bool any_shown = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t r = first + k;
        const auto button = std::dynamic_pointer_cast<vx::Button>(f_row_widget(r));
        const int text_nr = m_widget_ids[r];
        const bool player_button = m_screen_nr == 30 && in_range(text_nr, 394, 401);
        const float x = m_first_column_x + static_cast<float>(k) * (column_w + gap);
        // Stored without any lift, so that lift_button_rows can compute positions afresh on each
        // scroll rather than adding up shifts.
        const vx::Vec2 anchor{x - u1, l};
        m_row_anchors[r] = anchor;
        m_lowest_row_y = std::min(m_lowest_row_y, anchor.y);
        // A line holding nothing but the hidden row 157 reports no height, and the rows above
        // close up. Other hidden buttons keep their space.
        if (button->visible() || text_nr != kStart_to_play)
            any_shown = true;

        // The size is given in texture pixels and the scale maps a third of the texture's width to
        // one unit. With third = 30, u1 = 20 and button_w = 450, the content width is 675 and the
        // scale 2/3, which gives 450 again. The title's scale cancels the button's, so the text
        // ends at s.
        const float third = gf_third_of_width(button->normal_texture());
        const float button_w = column_w - 2 * u1 - (player_button ? 9 * u1 : 0);
        if (u1 > 0) {
            button->set_content_size({button_w / u1 * third, (title_h + 2 * u1) / u1 * third});
            button->set_scale(u1 / third);
            button->title_label().set_scale(s * third / u1);
        }
        button->set_position(anchor.x + 2 * u1, anchor.y + 2 * u1);

        if (const auto& frame = m_row_frames[r]) {
            const float f = gf_third_of_width(frame->texture());
            frame->set_visible(!player_button && button->visible());
            // One frame serves the whole line: the first button's spans the usable width, and
            // those of the other buttons are scaled to nothing.
            if (k == 0 && u1 > 0) {
                frame->set_preferred_size({m_usable_width / u1 * f, (title_h + 4 * u1) / u1 * f});
                frame->set_scale(u1 / f);
            } else {
                frame->set_scale(0);
            }
            frame->set_position(m_first_column_x, anchor.y);
        }
        if (player_button)
            place_player_button_extras(r, x + column_w, anchor.y + 2 * u1 + (title_h + 2 * u1) / 2);
    }
    // The frame is the title's height plus 4 units; the fifth unit separates this line from the
    // next one above.
    return any_shown ? title_h + 5 * u1 : 0;
}

// There is one tile per colour, not per row, so showing a colour again moves its tile to the new
// place. Players outside 1 to 8 and colours without a tile are passed over.
void CmyNodeScrollScalePanel::show_colour_tile(int player, vx::Vec2 at, float height)
{
    if (player < 1 || player > 8)
        return;
    // The row already names its player through the editor's order: the colour is that player's.
    const int colour = g__ME.m_players_color[player];
    if (colour < 0 || colour >= static_cast<int>(m_colour_tiles.size()) || !m_colour_tiles[colour])
        return;
    vx::Sprite& tile = *m_colour_tiles[colour];
    scale_to_height(tile, height);
    tile.set_position(at);
    tile.set_visible(true);
}

void CmyNodeScrollScalePanel::place_player_button_extras(std::size_t row, float column_right, float centre_y)
{
    const float u1 = m_unit;
    show_colour_tile(f_player_of_row(row), {column_right - 5 * u1, centre_y}, 3 * u1);
    const auto [up, down] = f_row_arrows(row);
    // From the right edge of the column come the up arrow at 2 units, the colour tile at 5 and the
    // down arrow at 8. They share the 9 units that place_button_group took off the button's width,
    // so the two must change together.
    for (const auto& [arrow, left] : {std::pair{up, 2.0f}, std::pair{down, 8.0f}}) {
        if (!arrow)
            continue;
        arrow->set_anchor({0.5f, 0.5f});
        scale_to_height(*arrow, 2 * u1);
        arrow->set_position(column_right - left * u1, centre_y);
    }
}

// Affects two kinds of row: order rows on screen 20 get arrows and a tile at the left, and rows
// 473 to 480 on screen 21 get an arrow at either edge. Other rows are left alone.
void CmyNodeScrollScalePanel::place_player_caption_extras(std::size_t row, vx::Node& caption, float W)
{
    const float u1 = m_unit;
    const int text_nr = m_widget_ids[row];
    const bool order_row = m_screen_nr == 20 && in_range(text_nr, 418, 425);
    const bool allies_row = m_screen_nr == 21 && in_range(text_nr, 473, 480);
    if (!order_row && !allies_row)
        return;
    // Read after place_slider has raised the caption by 2 units, so in an order row y - 2 * u1 is
    // the line of the slider.
    const float y = caption.position().y;
    const auto [up, down] = f_row_arrows(row);
    vx::Vec2 up_at{W - m_left_margin - 3 * u1, y}, down_at{m_left_margin + 3 * u1, y};
    if (order_row) {
        // The arrows stand one above the other left of the name and the slider below it, the
        // colour tile between the down arrow and the slider: nothing covers the name.
        caption.set_anchor({0, 0.5f});
        caption.set_position(m_left_margin + 4.5f * u1, y);
        up_at = {m_left_margin + 2.5f * u1, y};
        down_at = {m_left_margin + 2.5f * u1, y - 2 * u1};
        show_colour_tile(f_player_of_row(row), {m_left_margin + 5.2f * u1, y - 2 * u1}, 2.2f * u1);
    }
    for (const auto& [arrow, at] : {std::pair{up, up_at}, std::pair{down, down_at}}) {
        if (!arrow)
            continue;
        arrow->set_anchor({0.5f, 0.5f});
        scale_to_height(*arrow, 2 * u1);
        arrow->set_position(at);
    }
}

// Places the caption, then lets the row's kind add its control, and returns the total height used.
// The controls may move the caption, so the player extras, which read its position, come last.
float CmyNodeScrollScalePanel::place_caption_row(std::size_t row, float l, float W, float H)
{
    const float u1 = m_unit;
    const std::shared_ptr<vx::Widget> caption = f_row_widget(row);
    caption->set_scale(m_scale_now);
    const float h = caption->content_size().height * m_scale_now;
    // With l = 100, h = 40, u1 = 20 and a gap factor of 2, the centre is 100 + 20 + 60 = 180 and
    // the caption covers 160 to 200. The row takes 80, so an equal row above starts at 240, two
    // units higher.
    const float y = l + h / 2 + (m_row_gap_factor + 1) * u1;
    float taken = h + m_row_gap_factor * u1;
    const int kind = m_row_kinds[row];
    if (kind == E_WIDGET_KIND::e_label) {
        caption->set_anchor({0.5f, 0.5f});
        caption->set_position(W / 2, y);
    } else {
        caption->set_anchor({0, 0.5f});
        caption->set_position(m_left_margin + 2 * u1, y);
    }
    if (kind == E_WIDGET_KIND::e_check_box)
        place_check_box(row, *caption, y);
    else if (kind == E_WIDGET_KIND::e_slider)
        taken += place_slider(row, *caption, y);
    else if (kind == E_WIDGET_KIND::e_edit_box)
        taken += place_edit_box(row, *caption, y, W, H);
    place_player_caption_extras(row, *caption, W);
    return taken;
}

void CmyNodeScrollScalePanel::place_check_box(std::size_t row, vx::Node& caption, float y)
{
    const auto& box = m_check_boxes[row];
    if (!box)
        return;
    const float u1 = m_unit;
    const vx::Size size = box->content_size();
    const float larger = std::max(size.width, size.height);
    // The larger side becomes 2 units, so a box that is not square keeps its proportions; the
    // caption then moves right to make room.
    if (larger > 0)
        box->set_scale(2 * u1 / larger);
    box->set_position(m_left_margin + 2 * u1, y);
    caption.set_position(caption.position().x + 2.5f * u1, y);
}

// Returns the 2 extra units the row needs because its caption stands above the slider, or 0 when
// there is no slider.
float CmyNodeScrollScalePanel::place_slider(std::size_t row, vx::Node& caption, float y)
{
    const auto& slider = m_sliders[row];
    if (!slider)
        return 0;
    const float u1 = m_unit;
    slider->set_scale9_enabled(true);
    const float target_w = m_widest_row.width - u1 * (m_player_row_columns + 2);
    const float track_h = texture_height(slider->bar_texture());
    const float ball_h = texture_height(slider->ball_texture());
    float scale = 0;
    if (track_h > 0)
        scale = 2 * u1 / track_h;
    // The smaller scale is used so that neither the track nor the ball is higher than 2 units; a
    // texture without height has no say.
    if (ball_h > 0)
        scale = scale > 0 ? std::min(scale, 2 * u1 / ball_h) : 2 * u1 / ball_h;
    if (scale > 0) {
        slider->set_scale(scale);
        slider->set_content_size({target_w / scale, track_h});
    }
    // The slider takes the caption's line; the caption moves up over it.
    slider->set_position(vx::director().window_size().width / 2 + u1 * m_player_row_columns / 2, y);
    caption.set_position(caption.position().x, y + 2 * u1);
    return 2 * u1;
}

// Puts the box beside its caption if both fit in the widest row, otherwise below it, and returns
// the height added. Font, size and position are compared with the values last applied, and the box
// is told only when they differ.
float CmyNodeScrollScalePanel::place_edit_box(std::size_t row, vx::Node& caption, float y, float W, float H)
{
    const auto& box = m_edit_boxes[row];
    if (!box)
        return 0;
    const float u1 = m_unit;
    const float s = m_scale_now;
    if (m_edit_font_size[row] != m_font_size) {
        box->set_font_size(m_font_size);
        m_edit_font_size[row] = m_font_size;
    }
    box->set_scale(s);
    // The sign carries a second meaning: a negative limit is measured with digits, a positive one
    // with "M", and the absolute value is the maximum length. 0 sets no maximum and is measured as
    // one full line.
    const int limit = row < m_edit_max_length.size() ? m_edit_max_length[row] : 0;
    const int length = std::abs(limit);
    if (limit != 0)
        box->set_max_length(length);
    if (row < m_edit_input_mode.size())
        box->set_input_mode(m_edit_input_mode[row]);
    box->set_return_key(length > 40 ? vx::ReturnKey::send : vx::ReturnKey::done);

    const bool portrait = W < H;
    const int per_line = portrait ? 20 : 50;
    const int most_lines = portrait ? 25 : 15;
    // A length of 120 gives 120 / 20 + 1 = 7 lines in portrait and 120 / 50 + 1 = 3 in landscape;
    // the cap stops very long texts from filling the dialog.
    const int lines = length > per_line ? std::min(length / per_line + 1, most_lines) : 1;
    const int shown = length > 0 ? std::min(length, per_line) : per_line;
    const std::string measuring(static_cast<std::size_t>(shown), limit < 0 ? '8' : 'M');
    const vx::Size measured = vx::text_metrics().measure(measuring, box->font_name(), m_font_size);
    // The box itself is scaled by s, so the wanted height in window units is divided by s here.
    vx::Size size{measured.width + measured.height, (static_cast<float>(lines) + 0.5f) * u1 / s};
    const float caption_w = caption.content_size().width * caption.scale_x();

    float grows = 0;
    vx::Vec2 at;
    const bool below = is_name_request_row(m_screen_nr, m_widget_ids[row]);
    if (!below && size.width * s <= m_widest_row.width - u1 - caption_w) {
        box->set_anchor({0, 0.5f});
        at = {m_left_margin + caption_w + 3 * u1, y};
    } else {
        size.width = m_widest_row.width / s;
        box->set_anchor({0.5f, 0});
        // For one line the box is 1.5 units high and begins a quarter unit above the caption's old
        // lower edge, so it ends at 1.75. Raising the caption by 2 units leaves a quarter unit
        // between them.
        grows = (static_cast<float>(lines) + 1) * u1;
        at = {W / 2, y - caption.content_size().height * caption.scale_y() / 2 + 0.25f * u1};
        caption.set_position(caption.position().x, caption.position().y + grows);
    }
    m_edit_size_new[row] = size;
    m_edit_pos_new[row] = at;
    if (m_edit_size_now[row].width != size.width || m_edit_size_now[row].height != size.height) {
        box->set_content_size(size);
        m_edit_size_now[row] = size;
    }
    if (m_edit_pos_now[row].x != at.x || m_edit_pos_now[row].y != at.y) {
        box->set_position(at);
        m_edit_pos_now[row] = at;
    }
    return grows;
}

// `l` is the height of all placed rows. The view is cut to the window while the inner size keeps
// the full content height; the difference is what can be scrolled.
void CmyNodeScrollScalePanel::place_frame_and_sizes(float l, float W, float H)
{
    const float u1 = m_unit;
    const float content_h = l + 4 * u1;
    m_content_height = content_h;
    m_bottom_margin = std::max(0.0f, (H - content_h) / 2);
    if (m_frame && u1 > 0) {
        const float f = gf_third_of_width(m_frame->texture());
        m_frame->set_preferred_size({f * m_usable_width / u1, f * (l / u1 + 2)});
        m_frame->set_scale(u1 / f);
    }
    m_view_size = {std::min(m_panel_size.width, W), std::min(content_h, H)};
    m_inner_size = {std::min(m_panel_size.width, W), content_h};

    if (m_inner_size.width > 0 && m_inner_size.height > 0) {
        // For W = 1280, H = 720, u1 = 20 and content of 1000 x 1500, the view is 1000 x 720, so
        // the maximum is max(1.24, 0.48) = 1.24 and the minimum min(1, 0.48) = 0.48.
        m_zoom_max = std::max(std::max(W - 2 * u1, m_view_size.width) / m_inner_size.width,
                              m_view_size.height / m_inner_size.height);
        m_zoom_min = std::min(m_view_size.width / m_inner_size.width, m_view_size.height / m_inner_size.height);
        m_zoom = std::clamp(m_zoom, std::min(m_zoom_min, m_zoom_max), m_zoom_max);
    }
    // The request is used up on any screen but acts on these three. It is handled before z is read
    // below, so the view's position follows the resulting zoom.
    if (m_bl_zoom_out_asked) {
        m_bl_zoom_out_asked = 0;
        if (m_screen_nr == 20 || m_screen_nr == 21 || m_screen_nr == 30)
            f_zoom_out_max();
    }
    const float z = m_zoom * m_zoom_base;
    if (z > 0.001f)
        m_scroll_view_x = -std::max(W, m_view_size.width) / (2 * z);
    m_scroll_view_y = std::max(0.0f, (H - content_h) / 2) - H / 2;
    if (m_scroll_view)
        m_scroll_view->set_position(m_scroll_view_x, m_scroll_view_y);
    f_resize_scroll_view();
    // Set again because f_resize_scroll_view has moved the inner container; the far-off value
    // makes the next follow_scroll act.
    m_last_scroll_y = 99999;
}

// Fits the scroll view to the current zoom without losing the place. It relies on m_view_size and
// m_inner_size from place_frame_and_sizes; sizes are divided by z because the view is drawn under
// the zoom.
void CmyNodeScrollScalePanel::f_resize_scroll_view()
{
    const float z = m_zoom * m_zoom_base;
    if (!m_scroll_view || z <= 0.001f)
        return;
    const vx::Size window = vx::director().window_size();
    const float w = std::max(window.width, m_view_size.width);
    m_scroll_view_x = -w / (2 * z);
    m_scroll_view->set_position(m_scroll_view_x, m_scroll_view_y);
    // The inner position is kept as the distance scrolled down from the top, so that a dialog
    // shown for the first time starts at its top.
    vx::Vec2 inner = m_scroll_view->inner_container_position();
    // Must be read before the sizes change. With a view of 600, content of 1500 and y = -800 it is
    // 100; in a view of 700 the same place is then 700 - 1500 + 100 = -700.
    const float scrolled_down =
        inner.y - (m_scroll_view->content_size().height - m_scroll_view->inner_container_size().height);
    m_scroll_view->set_content_size({w / z, m_view_size.height / z});
    m_scroll_view->set_inner_container_size(m_inner_size);
    inner.y = m_view_size.height / z - m_inner_size.height + scrolled_down;
    // On screen 22 a position below 0 becomes 0, which shows the lower end of the content instead
    // of its top.
    if (m_screen_nr == 22 && inner.y < 0 && m_view_size.height <= window.height)
        inner.y = 0;
    m_scroll_view->set_inner_container_position(inner);
    if (m_scroll_ratio_to_restore <= 0.99f) {
        // The ratio is a share of the content height: 0.4 of 1500 puts the inner container at
        // -600.
        m_scroll_view->set_inner_container_position({0, -m_scroll_ratio_to_restore * m_inner_size.height});
        m_last_scroll_y = 9999;
    }
    if (m_zoom_node)
        m_zoom_node->set_position(window.width / 2, window.height * z / 2);
}

// Carries the scroll view's offset over to the content, the frame and the button rows. Moves of up
// to half a unit from the last handled offset are ignored, which is why other methods store huge
// values there to force an update.
void CmyNodeScrollScalePanel::follow_scroll()
{
    if (!m_scroll_view || !m_content_node)
        return;
    float offset = m_scroll_view->inner_container_position().y;
    if (std::fabs(offset - m_last_scroll_y) <= 0.5f)
        return;
    m_last_scroll_y = offset;
    const vx::Size window = vx::director().window_size();
    const float W = window.width;
    const float H = window.height;
    // Content lower than the window has nothing to scroll, so it is held at 0 and a new layout is
    // asked for. The unclamped offset is what was remembered above.
    if (m_content_height < H && offset < 0) {
        offset = 0;
        m_relayout_countdown = 2;
    }
    if (m_frame)
        m_frame->set_position(0, std::max(0.0f, (m_scroll_view->inner_container_size().height - H) / 2) + offset);
    m_content_node->set_position(-W / 2, m_bottom_margin + offset - H / 2);
    lift_button_rows(offset);
}

// Keeps buttons in sight by moving them against the scroll. With u1 = 20, a lowest row at 20 and
// an offset of -300, the lift is 20 - 20 + 300 = 300, exactly undoing the scroll; at offset 0 it
// is 0.
void CmyNodeScrollScalePanel::lift_button_rows(float offset)
{
    const float u1 = m_unit;
    // The lowest button never sinks below 3 units above the window's bottom edge.
    const float lift = m_bl_layout_labels ? std::max(0.0f, u1 - m_lowest_row_y - offset) : 0.0f;
    // Lifted, the fixed rows stand over rows that scrolled down: those end at their top.
    if (m_scrolled_node)
        m_scrolled_node->set_region(lift > 0 && m_fixed_rows_top > 0
                                        ? vx::Rect{k_no_cut.x, m_fixed_rows_top + lift, k_no_cut.width, k_no_cut.height}
                                        : k_no_cut);
    const bool last_only = m_screen_nr == 26 || m_screen_nr == 30;
    const std::size_t rows = std::min(m_widget_ids.size(), m_row_anchors.size());
    // On screens 26 and 30 just the last row is lifted. The test for rows > 0 keeps rows - 1 from
    // wrapping round.
    for (std::size_t row = last_only && rows > 0 ? rows - 1 : 0; row < rows; ++row) {
        if (row >= m_row_kinds.size() || m_row_kinds[row] != E_WIDGET_KIND::e_button)
            continue;
        const std::shared_ptr<vx::Widget> button = f_row_widget(row);
        if (!button)
            continue;
        const vx::Vec2 anchor = m_row_anchors[row];
        if (row < m_row_frames.size() && m_row_frames[row])
            m_row_frames[row]->set_position(m_first_column_x, anchor.y + lift);
        // Uses the same offsets from the anchor as place_button_group; if they differed, the
        // buttons would jump at the first scroll.
        button->set_position(anchor.x + 2 * u1, anchor.y + lift + 2 * u1);
    }
}
