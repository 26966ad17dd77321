// The map renderer's node tree, its clean-up and the per-frame draw.
#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/texture_cache.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/main_layer.h"
#include "view/scr_engine.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// f_renew_dim_overlay writes the same 4000 as a plain number, so the two must change together.
constexpr float k_full_screen_scale = 4000;

// One bit per layer number: layers 2 and 3 give 4 + 8 = 12.
int layer_bits(std::initializer_list<int> layers)
{
    int mask = 0;
    for (int layer : layers)
        mask |= 1 << layer;
    return mask;
}

// The game layers a request 2 rebuilds, and those a replay redraws from its own snapshot.
const int k_game_layers_mask = layer_bits({2, 3, 5, 6, 8, 9, 10});
// A layer above 1 that isn't a game layer would make drawable_in_place refuse the redraw in place,
// so every replay step would need a full rebuild.
const int k_replay_layers_mask = layer_bits({0, 1, 2, 3, 5, 6, 8, 9, 10});

// The map and the screens shown over it.
bool is_map_drawn_on_screen(int screen)
{
    // On a screen that isn't listed, f_GS_onDraw returns at once and requests stay pending.
    for (int s : {4, 5, 6, 16, 27, 28, 29, 32, 36})
        if (screen == s)
            return true;
    return false;
}

// Sets below k_sea_set carry a colour number and use the "_h" shape whatever the tile direction:
// set 0, variant 1 gives png/tile/t_h_1_0.png. The sets from k_sea_set on follow the direction and
// end in "w" or "m".
std::string tile_picture_name(int set, int variant)
{
    char name[64];
    if (set < CGameScreen_Map::k_sea_set) {
        const int colour = set == 0 ? 0 : g__ME.m_players_color[set];
        std::snprintf(name, sizeof name, "png/tile/t%s_%d_%d.png", "_h", variant, colour);
    } else {
        const char* turn = CMap::m_bl_tiles_vertically_straight ? "_v" : "_h";
        std::snprintf(name, sizeof name, "png/tile/t%s_%d_%s.png", turn, variant, set == CGameScreen_Map::k_sea_set ? "w" : "m");
    }
    return name;
}

std::string border_picture_name(int code)
{
    return "png/tile/b_" + std::to_string(code) + "_h.png";
}

// Gives null when the sprite can't be made, which callers must check before using it.
std::shared_ptr<vx::Sprite> full_screen_sprite(int picture_nr)
{
    auto sprite = vx::Sprite::create("png/tile/sea_bg" + std::to_string(picture_nr) + ".png");
    if (sprite)
        sprite->set_scale(k_full_screen_scale);
    return sprite;
}

// The table lets go of a picture. The texture cache keeps it: a picture of the same name is the
// same file, so the basis that asks for it again reads no file.
void forget_texture(vx::TexturePtr& texture) { texture.reset(); }

} // namespace

// Makes whatever is missing from the node tree and keeps what exists, so it can run again after
// each request 3. Parents come before their children: bar root, map layer, map root, then the
// ranges and layers.
void CGameScreen_Map::f_create_basis()
{
    // Nothing can be laid out until the map has a usable size; a later call starts again from
    // here.
    if (CMap::m_usable_w <= 0 || CMap::m_usable_h <= 0)
        return;
    vx::NodePtr& bar_root = g_G_Screen_Play.m_root_node;
    if (!bar_root && gf_main_layer()) {
        bar_root = vx::Node::create();
        // A z-order table too short to hold the map screen's entry gives z-order 0 instead of a
        // read past its end.
        const int z = static_cast<int>(g_screens_z_order_v.size()) > kMap_screen ? g_screens_z_order_v[kMap_screen] : 0;
        gf_main_layer()->f_add_screen_root(bar_root, z);
    }
    if (!bar_root)
        return;
    // From here on the marks the core computes have tiles to be drawn on.
    g_p_draw_map_marks = [](bool all_marked) { g_G_Screen_Map.f_draw_marks(all_marked); };
    if (!m_p_map_layer) {
        m_p_map_layer = vx::Node::create();
        bar_root->add_child(m_p_map_layer, 1);
    }
    // Hangs on the bar root beside the map layer, so the zoom and offset given to the map root
    // don't move it.
    if (!m_waiting_overlay.m_p_root)
        f_create_waiting_overlay(*bar_root);
    if (!m_p_map_root) {
        m_p_map_root = vx::Node::create();
        m_p_map_layer->add_child(m_p_map_root, 99);
    }
    // Cascading opacity lets f_show_range_ring fade the rings through their node. The nodes start
    // hidden because no range is applied yet.
    for (vx::NodePtr* range : {&m_p_move_range_node, &m_p_protect_range_node}) {
        if (*range)
            continue;
        *range = vx::Node::create();
        (*range)->set_visible(false);
        (*range)->set_cascade_opacity(true);
        m_p_map_root->add_child(*range, 199);
    }
    // Needs the range nodes made just above, since the rings become their children.
    if (!m_p_move_rings[0] && !m_p_move_rings[1])
        f_create_rings();
    f_create_layer_nodes();
    // Must follow the layer nodes: the overlay is a child of the land layer, and without that node
    // nothing is made.
    if (!m_p_dim_overlay)
        f_create_dim_overlay();
    f_create_sea_sprites();
    if (gpGI)
        f_load_tile_and_border_pictures();
}

void CGameScreen_Map::f_create_waiting_overlay(vx::Node& parent)
{
    CWaiting_overlay& w = m_waiting_overlay;
    const vx::Size screen = vx::director().window_size();
    const vx::Vec2 centre{screen.width / 2, screen.height / 2};
    w.m_p_root = vx::Node::create();
    parent.add_child(w.m_p_root, 9);
    w.m_p_background = vx::Sprite::create("png/dialogs/bg/bg_msg_waiting.png");
    if (w.m_p_background) {
        const vx::Size size = w.m_p_background->content_size();
        const float side = std::min(size.width, size.height);
        // Scales the picture's smaller side to twice the screen's larger side, so a centred
        // picture covers the whole screen: on 1280 x 720, a 256 pixel side gives 2560 / 256 = 10.
        // The test keeps an empty picture from dividing by zero.
        if (side > 0.01f)
            w.m_p_background->set_scale(2 * std::max(screen.width, screen.height) / side);
        w.m_p_background->set_opacity(50);
        w.m_p_background->set_position(centre);
        w.m_p_root->add_child(w.m_p_background);
    }
    w.m_p_root->set_visible(false);
    // Has to agree with the root's visibility, because f_show_waiting_overlay does nothing while
    // the flag is set.
    w.m_bl_shown = 0;
    w.m_p_inner = vx::Node::create();
    w.m_p_root->add_child(w.m_p_inner, 9);
    w.m_p_panel = vx::NineSliceSprite::create("png/dialogs/panel/pa_msg_waiting.png");
    if (w.m_p_panel) {
        w.m_p_panel->set_opacity(150);
        w.m_p_panel->set_position(centre);
        w.m_p_inner->add_child(w.m_p_panel);
    }
    w.m_p_label = vx::Label::create(" 123 ", "", 50);
    w.m_p_label->set_position(centre);
    w.m_p_inner->add_child(w.m_p_label);
}

// Moves the parts to the middle of the present window but leaves their scales as they were.
void CGameScreen_Map::f_centre_waiting_overlay()
{
    const vx::Size screen = vx::director().window_size();
    const vx::Vec2 centre{screen.width / 2, screen.height / 2};
    CWaiting_overlay& w = m_waiting_overlay;
    for (vx::Node* node : {static_cast<vx::Node*>(w.m_p_background.get()), static_cast<vx::Node*>(w.m_p_panel.get()),
                           static_cast<vx::Node*>(w.m_p_label.get())})
        if (node)
            node->set_position(centre);
}

// With forget_start false the start time survives, so an overlay that is hidden and shown again
// keeps counting from its first showing.
void CGameScreen_Map::f_hide_waiting_overlay(bool forget_start)
{
    CWaiting_overlay& w = m_waiting_overlay;
    if (w.m_p_root)
        w.m_p_root->set_visible(false);
    w.m_bl_shown = 0;
    if (forget_start)
        w.m_shown_since_ms = 0;
}

void CGameScreen_Map::f_show_waiting_overlay()
{
    CWaiting_overlay& w = m_waiting_overlay;
    if (!w.m_bl_shown && w.m_p_root) {
        w.m_p_root->set_visible(true);
        w.m_bl_shown = 1;
    }
}

namespace {

// The overlay fits the widest text seen so far and never shrinks within a game: the label is
// scaled to the window's width, the panel around it three label heights high.
void fit_overlay_to_label(CWaiting_overlay& w)
{
    const vx::Size text = w.m_p_label->content_size();
    const float h = text.height;
    // Leaves one text height free at each side: a 300 x 50 text needs 400.
    float width = text.width + 2 * h;
    vx::Size& most = w.m_max_size;
    // A text that fits the largest size so far changes nothing, so shorter texts don't make the
    // overlay jump.
    if (width <= most.width && h <= most.height)
        return;
    // For the 300 x 50 text this makes the width 400 + 200 = 600.
    if (most.width < 1)
        width += 4 * h; // the first text: room for longer ones to come
    most.width = std::max(most.width, width);
    most.height = std::max(most.height, h);
    // The extra 15 percent is a margin: width 600 gives 690, and a 1380 pixel window then scales
    // the label by 2.
    const float fit_width = most.width * 1.15f;
    if (fit_width == 0 || most.height <= 0)
        return;
    const float window_width = vx::director().window_size().width;
    w.m_p_label->set_scale(window_width / fit_width);
    const float u = w.m_p_panel ? w.m_p_panel->original_size().width / 3 : 0;
    if (u <= 0)
        return;
    // The panel is sized in thirds of its picture's width, u: 600 x 50 gives (12 + 2) * u wide and
    // 3 * u high.
    const float panel_width = u * (most.width / most.height + 2);
    w.m_p_panel->set_preferred_size(vx::Size{panel_width, u * 3});
    // Ends up 1380 * 700 / 690 = 1400 pixels wide in the same example, which makes the height 1400
    // * 3 / 14 = 300, three times the label's scaled 100.
    w.m_p_panel->set_scale(window_width * ((most.width + 2 * most.height) / panel_width / 1.15f) / most.width);
}

} // namespace

// False means there is no label yet, as before f_create_waiting_overlay has run, and the text is
// dropped.
bool CGameScreen_Map::f_set_waiting_text(const std::string& text)
{
    CWaiting_overlay& w = m_waiting_overlay;
    if (!w.m_p_label)
        return false;
    w.m_p_label->set_text(text);
    fit_overlay_to_label(w);
    return true;
}

void CGameScreen_Map::f_create_rings()
{
    for (int i = 0; i < 2; ++i) {
        m_p_move_rings[i] = vx::Sprite::create("png/jump_radius_0.png");
        if (!m_p_move_rings[i])
            continue;
        // The second ring is the first one mirrored, and f_turn_move_rings turns it the opposite
        // way.
        if (i == 1)
            m_p_move_rings[i]->set_scale_x(-1);
        m_p_move_range_node->add_child(m_p_move_rings[i], i);
    }
    m_p_protect_ring = vx::Sprite::create("png/jump_radius_y.png");
    if (m_p_protect_ring)
        m_p_protect_range_node->add_child(m_p_protect_ring, 2);
}

void CGameScreen_Map::f_create_layer_nodes()
{
    for (int layer = 0; layer < k_layers; ++layer) {
        // Existing nodes stay, along with their children; emptying a layer is the work of
        // f_empty_layer.
        if (m_p_layer_node[layer])
            continue;
        m_p_layer_node[layer] = vx::Node::create();
        // The icon show fades this node as a whole, which reaches the icons only through cascading
        // opacity.
        if (layer == e_layer_icons)
            m_p_layer_node[layer]->set_cascade_opacity(true);
        m_p_map_root->add_child(m_p_layer_node[layer], m_layer_z[layer]);
    }
}

void CGameScreen_Map::f_create_dim_overlay()
{
    if (!m_p_layer_node[e_layer_land])
        return;
    // Replaces the pointer without detaching an overlay still in the tree, so the old one must be
    // taken off first, as f_empty_layer and f_renew_dim_overlay do.
    m_p_dim_overlay = full_screen_sprite(0);
    if (!m_p_dim_overlay)
        return;
    m_p_dim_overlay->set_visible(g_map_marks.m_bl_highlights_shown != 0);
    m_p_layer_node[e_layer_land]->add_child(m_p_dim_overlay, 60000);
}

void CGameScreen_Map::f_create_sea_sprites()
{
    for (int i = 0; i < 2; ++i) {
        if (m_p_sea_sprite[i])
            continue;
        // Pictures 1 and 2 are the sea's; picture 0 is the dim overlay's.
        m_p_sea_sprite[i] = full_screen_sprite(i + 1);
        if (!m_p_sea_sprite[i])
            continue;
        // A starting value, replaced by onDraw__sea_pulse at the first draw that has a game.
        m_p_sea_sprite[i]->set_opacity(42);
        // Below the map root (z 99), in the order made.
        m_p_map_layer->add_child(m_p_sea_sprite[i], 0);
    }
}

void CGameScreen_Map::f_load_tile_and_border_pictures()
{
    for (int code = 1; code <= 7; ++code)
        m_border_textures[code] = vx::texture_cache().get(border_picture_name(code));
    // Starts again from empty entries, so a picture that fails to load leaves null and not the
    // former game's tile.
    m_tile_textures.assign(k_tile_sets, std::vector<vx::TexturePtr>(2));
    for (int set = 0; set < k_tile_sets; ++set)
        for (int variant = 0; variant < 2; ++variant) {
            vx::TexturePtr& t = m_tile_textures[set][variant];
            t = vx::texture_cache().get(tile_picture_name(set, variant));
            // Player-coloured tiles are pixel art: drawn without smoothing.
            if (t && set < k_sea_set)
                t->set_sampling(vx::Sampling::nearest);
        }
    for (std::vector<vx::TexturePtr>& set : m_unit_textures)
        for (vx::TexturePtr& t : set)
            forget_texture(t);
    // Unit pictures aren't loaded here: the table gets its full size with every entry null.
    m_unit_textures.assign(2, std::vector<vx::TexturePtr>(EM::k_types_Q));
}

// Leaves the tile and unit tables with no entries at all, so f_load_tile_and_border_pictures must
// run before they are indexed again.
void CGameScreen_Map::f_forget_pictures()
{
    for (vx::TexturePtr& t : m_border_textures)
        forget_texture(t);
    for (std::vector<vx::TexturePtr>& set : m_tile_textures)
        for (vx::TexturePtr& t : set)
            forget_texture(t);
    for (std::vector<vx::TexturePtr>& set : m_unit_textures)
        for (vx::TexturePtr& t : set)
            forget_texture(t);
    m_tile_textures.clear();
    m_unit_textures.clear();
}

// The layer's sprites become spare sprites for the rebuild; only the cache entries written
// since the last emptying are cleared.
void CGameScreen_Map::f_empty_layer(int layer)
{
    // Relies on every written cache entry being listed; one left out would keep pointing at a
    // sprite that is no longer in the layer.
    for (int index : m_cache_written[layer]) {
        m_sprite_cache[index] = nullptr;
        m_cache_listed[index] = 0;
    }
    m_cache_written[layer].clear();
    vx::Node* node = m_p_layer_node[layer].get();
    if (!node)
        return;
    // The dim overlay is replaced, not reused: it waits for the end of the frame as removed nodes do.
    if (m_p_dim_overlay && m_p_dim_overlay->parent() == node)
        m_p_dim_overlay->remove_from_parent();
    // Ownership of each child passes to the spares; the cache entries were cleared first, so none
    // still leads to a spare sprite.
    for (vx::NodePtr& child : node->take_all_children())
        f_keep_spare(std::move(child));
}

void CGameScreen_Map::f_empty_pending_layers()
{
    for (int layer = 0; layer < k_layers; ++layer)
        if ((m_layers_to_rebuild & (1 << layer)) && m_p_layer_node[layer])
            f_empty_layer(layer);
    // Emptying layer 5 took the dim overlay with it.
    if (m_layers_to_rebuild & (1 << e_layer_land))
        f_create_dim_overlay();
    // The emptied layers no longer match the remembered snapshot. Forgetting it makes
    // f_prepare_redraw_in_place refuse until a drawing is remembered again, and drops marks for
    // sprites that are gone.
    f_forget_shown(true);
    m_bl_rebuild_from_clean = true;
}

// Request 3 empties every layer at once; request 2 leaves its layers to the rebuild, which
// empties them or, when it can, redraws them in place.
void CGameScreen_Map::f_clean_map()
{
    CMap::m_old__max_1w = CMap::m_max_1w;
    CMap::m_old__max_1h = CMap::m_max_1h;
    g_GS_Changes.f_cells_View_changes_Micro_arr___wave_current_____clean();
    // Request 3 also drops the pictures and the full-screen sprites, so f_create_basis has to
    // follow; f_take_big_request calls it right after.
    if (CMap_marks::m_map__big_redraw_mode__asked == 3) {
        f_forget_pictures();
        for (std::shared_ptr<vx::Sprite>* s : {&m_p_dim_overlay, &m_p_sea_sprite[0], &m_p_sea_sprite[1]}) {
            if (*s)
                (*s)->remove_from_parent();
            // The null pointer is what tells f_create_basis and f_create_sea_sprites to make the
            // sprite anew.
            s->reset();
        }
        for (int layer = 0; layer < k_layers; ++layer)
            f_empty_layer(layer);
        f_forget_shown(true);
        m_bl_clean_deferred = false;
        m_bl_rebuild_from_clean = true;
    } else if (CMap_marks::m_map__big_redraw_mode__asked == 2) {
        m_bl_clean_deferred = true;
    }
}

void CGameScreen_Map::f_adopt_layout()
{
    if (!m_bl_layout_changed)
        return;
    m_bl_layout_changed = 0;
    // Without gpSE the margins are skipped, but the bar texts are still laid out.
    if (gpSE)
        f_adopt_window_margins();
    f_refresh_bar_texts_after_layout();
}

// The bar that is on lays its texts out again for the new map window.
void CGameScreen_Map::f_refresh_bar_texts_after_layout()
{
    if (g__ME.m_edit_mode >= 1)
        g_G_Screen_Edit.f_refresh_buttons_texts_pos_size(false);
    else
        g_G_Screen_Play.f_refresh_buttons_texts_pos_size(false);
}

void CGameScreen_Map::f_adopt_window_margins()
{
    const vx::Size screen = vx::director().window_size();
    // Margins 2 and 0 give the near edges as they are; 3 and 1 are taken off the screen's width
    // and height to give the far ones.
    gpSE->reset__m_viewRectWnd(m_window_margins[2], m_window_margins[0],
                               gf_trunc_px(screen.width - m_window_margins[3]),
                               gf_trunc_px(screen.height - m_window_margins[1]));
    gpSE->refresh__m_viewRectWnd();
    const int smaller_side = gf_trunc_px(std::min(screen.width, screen.height));
    // A sixth of the smaller side when the screen is taller than wide, otherwise a twelfth: 720 x
    // 1280 gives 120 pixels, 1280 x 720 gives 60.
    gpSE->m_drag_threshold_px = smaller_side / (screen.width < screen.height ? 6 : 12);
}

void CGameScreen_Map::f_apply_view()
{
    if (!gpSE)
        return;
    // Comes before the zoom and offset are compared, so any change it makes to them shows in the
    // same draw.
    gpSE->fixViewport();
    // Leaves before the shown values are recorded; otherwise a map root made later would miss the
    // current zoom and offset.
    if (!m_p_map_root)
        return;
    if (gpSE->m_zoom_shown != gpSE->m_zoom) {
        gpSE->m_zoom_shown = gpSE->m_zoom;
        m_p_map_root->set_scale(gpSE->m_zoom);
    }
    if (gpSE->m_offset_shown != gpSE->m_offset) {
        gpSE->m_offset_shown = gpSE->m_offset;
        m_p_map_root->set_position(static_cast<float>(gpSE->m_offset[0]), static_cast<float>(gpSE->m_offset[1]));
    }
}

void CGameScreen_Map::f_apply_dim_overlay()
{
    // While there is no overlay the drawn flag isn't updated, so the change is applied once one
    // exists.
    if (g_map_marks.m_bl_highlights_shown_drawn == g_map_marks.m_bl_highlights_shown || !m_p_dim_overlay)
        return;
    g_map_marks.m_bl_highlights_shown_drawn = g_map_marks.m_bl_highlights_shown;
    m_p_dim_overlay->set_visible(g_map_marks.m_bl_highlights_shown != 0);
    m_p_dim_overlay->set_opacity(255);
    m_p_dim_overlay->set_scale(k_full_screen_scale);
}

// New requests add their layers to those still pending from an interrupted rebuild: replacing
// the mask would leave those layers empty until the next full rebuild.
void CGameScreen_Map::f_take_big_request(int effective_mode)
{
    const int big = CMap_marks::m_map__big_redraw_mode__asked;
    // Without a big request, two refresh modes still go on: the previous snapshot and after setup.
    // Any other mode leaves the pending layers as they are.
    if (big != 2 && big != 3 && effective_mode != E_REFRESH_MODE::e_previous_snapshot &&
        effective_mode != E_REFRESH_MODE::e_after_setup)
        return;
    if (g_GS_Changes.m_animation_mode == 4 || g_GS_Changes.m_animation_mode == 5)
        m_layers_to_rebuild |= k_replay_layers_mask;
    if (big == 2 || big == 3) {
        m_layers_to_rebuild |= big == 2 ? k_game_layers_mask : k_all_layers_mask;
        // f_clean_map reads the asked mode, so the request may be cleared only after it. The basis
        // comes next, because the clean-up of request 3 has dropped its sprites and pictures.
        f_clean_map();
        if (big == 3)
            f_create_basis();
    }
    CMap_marks::m_map__big_redraw_mode__asked = 0;
}

void CGameScreen_Map::f_GS_onDraw(int mode)
{
    // The idle flag bars a nested call: a draw started from within this one returns here. Every
    // path past this line must reach the end, where the flag is set again.
    if (!is_map_drawn_on_screen(g_Scene_now) || !g_map_draws.m_bl_idle)
        return;
    g_map_draws.m_bl_idle = 0;
    const int64_t start_ms = vx::engine_ms();
    int effective_mode = mode;
    // A pending draw takes the mode asked for earlier; any other mode is recorded as the last one
    // done, which the rebuild below receives.
    if (mode == E_REFRESH_MODE::e_pending)
        effective_mode = g_map__small_refresh_mode__asked;
    else
        g_map__small_refresh_mode___done = mode;
    // Margins are adopted before the view is applied, so the viewport is worked out for the new
    // window in the same draw.
    f_adopt_layout();
    f_apply_view();
    f_apply_dim_overlay();
    ++g_map_draws.m_count;
    // While a bot thinks or an automatic move is asked, the requests wait.
    if (!g_GS_Changes.m_bl_bot_thinking && g_GS_Changes.m_auto_move_kind_asked == 0) {
        onDraw__selection_effects();
        f_take_big_request(effective_mode);
        // Tests the mask and not the request, so layers left from an interrupted rebuild are taken
        // up again without being asked for.
        if (m_layers_to_rebuild != 0) {
            g_map__small_refresh_mode__asked = effective_mode;
            onDraw__create_all_from__Current_Previous__Wave(g_map__small_refresh_mode___done);
        }
        g_map__small_refresh_mode__asked = 0;
        // onDraw__icons changes icons only while the influence maps are fresh, so the refresh has
        // to come first.
        if (!g_map_marks.m_bl_influence_fresh)
            g_GS_Changes.CInfluence_on_cells_map__f_refresh();
        onDraw__icons();
        // A set m_wave_end_ms means a wave is running, and its moves are drawn instead of the
        // bounce, unless a restart of the bounce was asked.
        if (g_GS_Changes.m_wave_end_ms == 0 || m_bl_restart_bounce_asked) {
            if (g_GS_Changes.m_coins_phase[0] != 0 || g_GS_Changes.m_coins_phase[1] != 0)
                onDraw__coins_fly_Animation();
            onDraw__bounce();
        } else {
            // The icons were handled above, so this takes effect at the next draw, which hides
            // them.
            m_bl_AD_icons_wanted = 0;
            onDraw__move_Animation();
        }
    }
    // Stands outside the bot test, so the sea keeps pulsing while the other drawing waits.
    if (gpGI)
        onDraw__sea_pulse();
    g_ticks_sum_for_map_simple_show += vx::engine_ms() - start_ms;
    g_map_draws.m_bl_idle = 1;
}
