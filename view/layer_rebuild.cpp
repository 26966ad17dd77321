// The layer rebuild: fills the pending layers from one snapshot of the history, in slices.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"

#include <algorithm>

namespace {

constexpr int64_t k_slice_ms = 100;
// Sea tiles are drawn one by one only on maps of at most this many cells with the outer rim.
constexpr int k_sea_tiles_max_cells = 8000;

int row_base(int y) { return CGameScreen_Map::f_row_base(y); }
int row_last(int y) { return CGameScreen_Map::f_row_last(y); }

// The classes of the cells of row y (CGameScreen_Map::f_cell_class), worked out once for the row:
// 0 inner, 1 inner rim, -1 outer rim, -2 outside, each a range of columns (empty outside its rows).
class Row_classes
{
public:
    explicit Row_classes(int y)
    {
        const int base = row_base(y);
        const int bw_in = CMap::m_border_w__in__screen;
        const int bh_in = CMap::m_border_h__in__screen;
        const int bw_out = CMap::m_border_w__out_screen;
        const int bh_out = CMap::m_border_h__out_screen;
        if (y >= bh_in && y < CMap::m_max_1h - bh_in)
            m_range[0] = {base + bw_in, base + bw_in + CMap::m_usable_w - 2};
        if (y >= 0 && y < CMap::m_max_1h)
            m_range[1] = {base, row_last(y)};
        if (y >= -bh_out && y < CMap::m_max_1h + bh_out)
            m_range[2] = {base - bw_out, row_last(y) + bw_out};
    }
    int f_class(int x) const
    {
        for (int c = 0; c < 3; ++c)
            if (x >= m_range[c].first && x <= m_range[c].last)
                return k_classes[c];
        return -2;
    }

private:
    static constexpr int k_classes[3] = {0, 1, -1};
    struct Range
    {
        int first = 1;
        int last = 0;
    };
    Range m_range[3];
};

// Layers drawn over the outer rim as well.
bool reaches_outer_rim(int layer)
{
    return layer == 1 || layer == CGameScreen_Map::e_layer_sea;
}

bool is_valid_snapshot(int index)
{
    return index >= 0 && index < static_cast<int>(g_GS_Changes.m_steps_history.size());
}

// Sets who draws for as long as it lives.
class Drawing_scope
{
public:
    Drawing_scope(CGameScreen_Map::E_drawing& drawing, CGameScreen_Map::E_drawing now) : m_drawing(drawing), m_before(drawing)
    {
        m_drawing = now;
    }
    ~Drawing_scope() { m_drawing = m_before; }
    Drawing_scope(const Drawing_scope&) = delete;
    Drawing_scope& operator=(const Drawing_scope&) = delete;

private:
    CGameScreen_Map::E_drawing& m_drawing;
    CGameScreen_Map::E_drawing m_before;
};

bool is_in_map_grid(int x, int y)
{
    return x >= 0 && y >= 0 && x < CMap::m_w && y < CMap::m_h && x < CMap::k_columns && y < CMap::k_rows;
}

bool sea_tiles_drawn()
{
    const int w = CMap::m_usable_w + 2 * CMap::m_border_w__out_screen;
    const int h = CMap::m_usable_h + 2 * CMap::m_border_h__out_screen;
    return w * h <= k_sea_tiles_max_cells;
}

} // namespace

// The first column of row y: the scan band's start, m_x_shift - ceil(y / 2).
int CGameScreen_Map::f_row_base(int y)
{
    const int half_up = y >= 0 ? (y + 1) / 2 : -(-y / 2);
    return CMap::m_x_shift - half_up;
}

int CGameScreen_Map::f_row_last(int y)
{
    return f_row_base(y) + CMap::m_usable_w + 2 * CMap::m_border_w__in__screen - 1;
}

int CGameScreen_Map::f_cell_class(int x, int y) { return Row_classes(y).f_class(x); }

int CGameScreen_Map::f_border_code(const CMap& owners, int x, int y)
{
    if (!gpGI || y < 1 || x < 1 || y > CMap::k_rows - 2 || x > CMap::k_columns - 2)
        return 0;
    const auto owner = [&](int cx, int cy) { return owners.f_at(cx, cy); };
    const bool right_edge = x + 1 >= CMap::m_w;
    const int sea = E_map_color::e_sea;
    int a = owner(x, y);
    int b = y + 1 >= CMap::m_h ? sea : owner(x, y + 1);
    int c = right_edge ? sea : owner(x + 1, y);
    int d = right_edge ? sea : owner(x + 1, y - 1);
    // Sea, outside and every code above land without owner count as one.
    for (int* code : {&a, &b, &c, &d})
        *code = std::min(*code, 16);
    if (y == CMap::m_max_1h - 1)
        a = b = c = 16;
    return (a != b ? 1 : 0) | (a != c ? 2 : 0) | (a != d ? 4 : 0);
}

void CGameScreen_Map::onDraw__create_all_from__Current_Previous__Wave(int refresh_mode)
{
    const int n = static_cast<int>(g_GS_Changes.m_steps_history.size());
    int snapshot = g_change_nr_current_A;
    if (g_change_nr_previou >= 0 && g_map__small_refresh_mode__asked == E_REFRESH_MODE::e_previous_snapshot)
        snapshot = g_change_nr_previou;
    if (g_GS_Changes.m_animation_mode == 4)
        snapshot = 0;
    else if (g_GS_Changes.m_animation_mode == 5)
        snapshot = std::min(g_GS_Changes.m_replay_from_change, n - 1);
    // A request 2 taken by this draw: its layers are redrawn in place or emptied and rebuilt.
    bool in_place = m_bl_clean_deferred;
    m_bl_clean_deferred = false;
    if (in_place && !f_prepare_redraw_in_place(snapshot, refresh_mode)) {
        f_empty_pending_layers();
        in_place = false;
    }
    // Drawing over layers that were not emptied leaves a scene the redraw in place cannot build on.
    if (!in_place && !m_bl_rebuild_from_clean)
        f_forget_shown(false);
    if (!gpGI) {
        m_bl_rebuild_from_clean = false;
        return;
    }
    const int64_t start_ms = vx::engine_ms();
    if (snapshot >= n || (snapshot < 0 && g_GS_Changes.m_animation_mode != 4)) {
        m_bl_rebuild_from_clean = false;
        return;
    }
    f_mark_units_able_to_act();
    if (in_place) {
        {
            Drawing_scope drawing(m_drawing, e_drawing_in_place);
            f_redraw_in_place(snapshot, refresh_mode);
        }
        // The clock is read as often as the rebuild reads it, so that time around a draw does not
        // depend on the way it drew.
        for (int layer = 0; layer < k_layers; ++layer)
            if (m_layers_to_rebuild & (1 << layer))
                vx::engine_ms();
        m_layers_to_rebuild = 0;
        m_bl_rebuild_from_clean = true;
        f_pending_layers_drawn(snapshot, refresh_mode);
        return;
    }
    for (int layer = 0; layer < k_layers; ++layer) {
        const int bit = 1 << layer;
        if (!(m_layers_to_rebuild & bit) || !is_valid_snapshot(g_change_nr_current_A) ||
            !is_valid_snapshot(g_change_nr_previou))
            continue;
        m_layers_to_rebuild &= ~bit;
        {
            Drawing_scope drawing(m_drawing, e_drawing_rebuild);
            f_draw_layer(layer, snapshot, refresh_mode);
        }
        if (m_layers_to_rebuild == 0)
            f_pending_layers_drawn(snapshot, refresh_mode);
        if (vx::engine_ms() - start_ms > k_slice_ms) {
            // The rest waits for the next frame, when the scene may have changed in between.
            if (m_layers_to_rebuild != 0)
                m_bl_rebuild_from_clean = false;
            return;
        }
    }
}

void CGameScreen_Map::f_pending_layers_drawn(int snapshot, int refresh_mode)
{
    if (m_bl_rebuild_from_clean)
        f_remember_shown(snapshot, refresh_mode);
    m_bl_rebuild_from_clean = false;
    if (m_on_layers_drawn)
        m_on_layers_drawn();
    if (g_GS_Changes.m_animation_mode == 4) {
        // The turn's start position is on screen: its replay can begin.
        g_GS_Changes.m_animation_mode = 0;
        onDraw__start_turn_replay();
    }
}

void CGameScreen_Map::f_draw_layer(int layer, int snapshot, int refresh_mode)
{
    if (layer != e_layer_borders && layer != e_layer_sea && layer != e_layer_land && layer != e_layer_units)
        return;
    if (layer == e_layer_sea && !sea_tiles_drawn())
        return;
    const bool rim = reaches_outer_rim(layer);
    const int bw_out = rim ? CMap::m_border_w__out_screen : 0;
    const int bh_out = rim ? CMap::m_border_h__out_screen : 0;
    // The dim overlay stands over the land tiles: it waits outside their layer while they arrive,
    // so that each tile joins the layer at its end.
    vx::Node* node = m_p_layer_node[layer].get();
    vx::NodePtr overlay = layer == e_layer_land && m_p_dim_overlay && node && m_p_dim_overlay->parent() == node
                              ? m_p_dim_overlay->take_from_parent()
                              : nullptr;
    const int overlay_z = overlay ? overlay->local_z() : 0;
    for (int y = -bh_out; y < CMap::m_max_1h + bh_out; ++y) {
        const Row_classes classes(y);
        for (int x = row_base(y) - bw_out; x <= row_last(y) + 1 + bw_out; ++x)
            f_draw_cell(layer, x, y, classes.f_class(x), snapshot, refresh_mode);
    }
    if (overlay)
        node->add_child(std::move(overlay), overlay_z);
}

bool CGameScreen_Map::f_draw_cell(int layer, int x, int y, int cell_class, int snapshot, int refresh_mode)
{
    const CGame_Step_Full& drawn = g_GS_Changes.m_steps_history[snapshot];
    const bool in_grid = is_in_map_grid(x, y);
    switch (layer) {
    case e_layer_sea:
        if (cell_class == -1 ||
            (cell_class >= 0 && in_grid &&
             (drawn.m_step.m_map_color.f_at(x, y) > 124 || g__ME.m_edit_mode >= 1))) {
            f_create_background_sprite(x, y, layer, E_map_color::e_outside, false, false);
            return true;
        }
        return false;
    case e_layer_land:
        if (cell_class == 0 && in_grid && drawn.m_step.m_map_color.f_at(x, y) <= 124) {
            f_create_background_sprite(x, y, layer, drawn.m_step.m_map_color.f_at(x, y), true, true);
            return true;
        }
        return false;
    case e_layer_borders:
        if (cell_class >= 0 && in_grid && x <= row_base(y) + CMap::m_usable_w + CMap::m_border_w__in__screen) {
            const int code = f_border_code(drawn.m_step.m_map_color, x, y);
            // A cell without borders that shows none stays as it is.
            if (code != 0 || m_sprite_cache[f_cache_index(layer, x, y)])
                f_create_any_sprite(x, y, layer, static_cast<uint8_t>(code), true, false, true, true, nullptr);
            return true;
        }
        return false;
    case e_layer_units: {
        if (cell_class != 0 || !in_grid)
            return false;
        const int units_from = f_units_snapshot(snapshot);
        if (!is_valid_snapshot(units_from))
            return false;
        const int type = g_GS_Changes.m_steps_history[units_from].m_step.m_map_units.f_at(x, y);
        if (type < 2 || type > 34)
            return false;
        const bool shows_able = refresh_mode != E_REFRESH_MODE::e_previous_snapshot && gf_is_soldier_type(type) &&
                                m_able_to_act.f_marked(x, y);
        f_create_any_sprite(x, y, shows_able ? e_layer_units_able : e_layer_units, static_cast<uint8_t>(type), true,
                            false, true, true, nullptr);
        return true;
    }
    default:
        return false;
    }
}

void CGameScreen_Map::f_mark_units_able_to_act()
{
    m_able_to_act.f_begin();
    if (!is_valid_snapshot(g_change_nr_current_A))
        return;
    // The ordered container holds a tile by its order key: each key marks the one tile of the grid
    // it stands for.
    for (const auto& entry : g_GS_Changes.m_steps_history[g_change_nr_current_A].m_units_able_to_act) {
        const int key = entry.first.f_order_key();
        const int x = key / CBPT::k_order_rows, y = key % CBPT::k_order_rows;
        if (x < CCountries_id_map::k_columns)
            m_able_to_act.f_mark(x, y);
    }
}

int CGameScreen_Map::f_units_snapshot(int snapshot)
{
    const int n = static_cast<int>(g_GS_Changes.m_steps_history.size());
    if (g_GS_Changes.m_animation_mode == 5)
        return std::min(g_GS_Changes.m_replay_from_change, n - 1);
    if (g_GS_Changes.m_animation_mode == 1)
        return g_change_nr_current_A;
    return snapshot;
}
