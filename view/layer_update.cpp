// Request 2 drawn in place: instead of emptying the game layers and drawing every cell again,
// only the cells whose look may differ from a rebuild's get their sprites again. Those are the
// cells marked as changed since the layers were last drawn (by animations, the bounce, the
// highlights or any code that took a cached sprite to change it), the cells where the drawn
// snapshots differ from the ones drawn last, and the cells of sprites made outside the drawing.
// New sprites go into their layer at the place a rebuild would give them, so the scene ends
// exactly as a rebuild's.
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cstring>

namespace {

// The redraw in place costs about one unit for a changed cell and a dozen more for a tile whose
// owner changed (its new land and border sprites are inserted into long layers); past this many
// units a rebuild costs no more.
constexpr size_t k_in_place_cost_max = 1000;
constexpr size_t k_owner_change_cost = 12;

bool is_valid_snapshot(int index)
{
    return index >= 0 && index < static_cast<int>(g_GS_Changes.m_steps_history.size());
}

std::array<int, 11> map_geometry()
{
    return {CMap::m_w,
            CMap::m_h,
            CMap::m_max_1h,
            CMap::m_usable_w,
            CMap::m_usable_h,
            CMap::m_x_shift,
            CMap::m_border_w__in__screen,
            CMap::m_border_h__in__screen,
            CMap::m_border_w__out_screen,
            CMap::m_border_h__out_screen,
            CMap::m_bl_tiles_vertically_straight ? 1 : 0};
}

// The part of a layer's bytes the drawing reads: columns below m_w, rows below m_h.
int grid_columns() { return std::clamp(CMap::m_w, 0, CMap::k_columns); }
int grid_rows() { return std::clamp(CMap::m_h, 0, CMap::k_rows); }

const uint8_t* column(const CMap& layer, int x) { return layer.m_cells + x * CMap::k_rows; }

// The layers a request 2 may hold pending: the game layers and the replay's empty layers 0 and 1.
bool drawable_in_place(int mask)
{
    for (int layer = 0; layer < CGameScreen_Map::k_layers; ++layer)
        if ((mask & (1 << layer)) && layer > 1 && !CGameScreen_Map::f_is_game_layer(layer))
            return false;
    return true;
}

} // namespace

bool CGameScreen_Map::f_prepare_redraw_in_place(int snapshot, int refresh_mode)
{
    if (!m_bl_redraw_in_place || !m_shown.m_bl_valid || !gpGI || m_shown.m_game_info != gpGI ||
        m_shown.m_geometry != map_geometry() || !is_valid_snapshot(snapshot) || !is_valid_snapshot(g_change_nr_current_A) ||
        !is_valid_snapshot(g_change_nr_previou) || !is_valid_snapshot(f_units_snapshot(snapshot)) ||
        !drawable_in_place(m_layers_to_rebuild))
        return false;
    for (int layer = 0; layer < k_layers; ++layer)
        if (f_is_game_layer(layer) && !m_p_layer_node[layer])
            return false;
    const size_t owner_changes = f_mark_changes_since_shown(snapshot, refresh_mode);
    return m_changed_cells.size() + m_made_outside.size() + k_owner_change_cost * owner_changes <= k_in_place_cost_max;
}

size_t CGameScreen_Map::f_mark_changes_since_shown(int snapshot, int refresh_mode)
{
    size_t owner_changes = 0;
    const CMap& owners = g_GS_Changes.m_steps_history[snapshot].m_step.m_map_color;
    const CMap& units = g_GS_Changes.m_steps_history[f_units_snapshot(snapshot)].m_step.m_map_units;
    const int rows = grid_rows();
    for (int x = 0; x < grid_columns(); ++x) {
        const uint8_t* owner = column(owners, x);
        const uint8_t* owner_was = column(m_shown.m_owners, x);
        if (std::memcmp(owner, owner_was, static_cast<size_t>(rows)) != 0)
            for (int y = 0; y < rows; ++y)
                if (owner[y] != owner_was[y]) {
                    ++owner_changes;
                    // The tile and the three neighbours whose border pieces draw an edge toward it.
                    f_mark_cell_changed(x, y);
                    f_mark_cell_changed(x, y - 1);
                    f_mark_cell_changed(x - 1, y);
                    f_mark_cell_changed(x - 1, y + 1);
                }
        const uint8_t* unit = column(units, x);
        const uint8_t* unit_was = column(m_shown.m_units, x);
        if (std::memcmp(unit, unit_was, static_cast<size_t>(rows)) != 0)
            for (int y = 0; y < rows; ++y)
                if (unit[y] != unit_was[y])
                    f_mark_cell_changed(x, y);
    }
    // Soldiers able to act stand on layer 9, except in a wave's first drawing.
    const auto& able = g_GS_Changes.m_steps_history[g_change_nr_current_A].m_units_able_to_act;
    const std::vector<CBPT>& able_was = m_shown.m_able;
    const bool all_able = (refresh_mode == E_REFRESH_MODE::e_previous_snapshot) != m_shown.m_bl_previous_mode;
    auto now = able.begin();
    auto was = able_was.begin();
    while (now != able.end() || was != able_was.end()) {
        if (was == able_was.end() || (now != able.end() && now->first < *was)) {
            f_mark_cell_changed(now->first.x, now->first.y);
            ++now;
        } else if (now == able.end() || *was < now->first) {
            f_mark_cell_changed(was->x, was->y);
            ++was;
        } else {
            if (all_able)
                f_mark_cell_changed(was->x, was->y);
            ++now;
            ++was;
        }
    }
    return owner_changes;
}

void CGameScreen_Map::f_redraw_in_place(int snapshot, int refresh_mode)
{
    f_take_back_sprites_made_outside();
    if (m_layers_to_rebuild & (1 << e_layer_land))
        f_renew_dim_overlay();
    for (size_t i = 0; i < m_changed_cells.size(); ++i) {
        const int index = m_changed_cells[i];
        f_redraw_cell(index / k_rows, index % k_rows, snapshot, refresh_mode);
    }
    for (int index : m_changed_cells)
        m_cell_changed[index] = 0;
    m_changed_cells.clear();
}

// Sprites made outside the drawing stand last in their layer, or belong to no cell at all (a
// wave's moving unit): they leave, and their cells are drawn again.
void CGameScreen_Map::f_take_back_sprites_made_outside()
{
    for (const CMade_outside& made : m_made_outside) {
        const std::shared_ptr<vx::Sprite> sprite = made.m_sprite.lock();
        if (!sprite || sprite->parent() != m_p_layer_node[made.m_layer].get())
            continue;
        if (f_in_caches(made.m_x, made.m_y)) {
            vx::Sprite*& entry = m_sprite_cache[f_cache_index(made.m_layer, made.m_x, made.m_y)];
            if (entry == sprite.get())
                entry = nullptr;
        }
        f_discard_sprite(sprite.get());
        f_mark_cell_changed(made.m_x, made.m_y);
    }
    m_made_outside.clear();
}

// The cell's game layers as a rebuild leaves them: layers 3 and 6 empty, the others drawn by
// the rebuild's own cell drawing, and emptied where that draws nothing.
void CGameScreen_Map::f_redraw_cell(int x, int y, int snapshot, int refresh_mode)
{
    const int pending = m_layers_to_rebuild;
    const auto is_pending = [pending](int layer) { return (pending & (1 << layer)) != 0; };
    const bool drawn_row = y >= 0 && y < CMap::m_max_1h && x >= f_row_base(y) && x <= f_row_last(y) + 1;
    const int cell_class = drawn_row ? f_cell_class(x, y) : -2;
    for (int layer : {e_layer_changing_borders, e_layer_highlighted})
        if (is_pending(layer))
            f_remove_cached(layer, x, y);
    for (int layer : {e_layer_borders, e_layer_land})
        if (is_pending(layer) && !(drawn_row && f_draw_cell(layer, x, y, cell_class, snapshot, refresh_mode)))
            f_remove_cached(layer, x, y);
    if (is_pending(e_layer_units) && !(drawn_row && f_draw_cell(e_layer_units, x, y, cell_class, snapshot, refresh_mode)))
        for (int layer : {e_layer_units, e_layer_units_able, e_layer_shadows})
            f_remove_cached(layer, x, y);
}

// The dim overlay as the rebuild makes it anew.
void CGameScreen_Map::f_renew_dim_overlay()
{
    if (!m_p_dim_overlay || m_p_dim_overlay->parent() != m_p_layer_node[e_layer_land].get()) {
        if (m_p_dim_overlay)
            m_p_dim_overlay->remove_from_parent();
        f_create_dim_overlay();
        return;
    }
    m_p_dim_overlay->reset_look();
    m_p_dim_overlay->set_scale(4000);
    m_p_dim_overlay->set_visible(g_map_marks.m_bl_highlights_shown != 0);
}

// A sprite new in the drawing goes before the first cached sprite that a rebuild draws after
// it: rows in order, each from its first column.
vx::Sprite* CGameScreen_Map::f_next_cached_in_drawing_order(int layer, int x, int y) const
{
    int column = x + 1;
    for (int row = std::max(y, 0); row < CMap::m_max_1h && row < k_rows; ++row) {
        if (row != y)
            column = f_row_base(row);
        const int last = std::min(f_row_last(row) + 1, k_columns - 1);
        for (column = std::max(column, 0); column <= last; ++column)
            if (vx::Sprite* sprite = m_sprite_cache[f_cache_index(layer, column, row)])
                return sprite;
    }
    return nullptr;
}

void CGameScreen_Map::f_remember_shown(int snapshot, int refresh_mode)
{
    CShown_layers& shown = m_shown;
    shown.m_bl_valid = true;
    shown.m_game_info = gpGI;
    shown.m_geometry = map_geometry();
    const CMap& owners = g_GS_Changes.m_steps_history[snapshot].m_step.m_map_color;
    const CMap& units = g_GS_Changes.m_steps_history[f_units_snapshot(snapshot)].m_step.m_map_units;
    const size_t rows = static_cast<size_t>(grid_rows());
    for (int x = 0; x < grid_columns(); ++x) {
        std::memcpy(shown.m_owners.m_cells + x * CMap::k_rows, column(owners, x), rows);
        std::memcpy(shown.m_units.m_cells + x * CMap::k_rows, column(units, x), rows);
    }
    shown.m_able.clear();
    for (const auto& [tile, moves] : g_GS_Changes.m_steps_history[g_change_nr_current_A].m_units_able_to_act)
        shown.m_able.push_back(tile);
    shown.m_bl_previous_mode = refresh_mode == E_REFRESH_MODE::e_previous_snapshot;
}

void CGameScreen_Map::f_forget_shown(bool layers_emptied)
{
    m_shown.m_bl_valid = false;
    if (!layers_emptied)
        return;
    for (int index : m_changed_cells)
        m_cell_changed[index] = 0;
    m_changed_cells.clear();
    m_made_outside.clear();
}
