#pragma once
// The map renderer: draws the running game's map from the controller's snapshots into fourteen
// layer nodes, keeping per layer and cell the sprite shown and the value it shows, so that a
// redraw makes a sprite only where a value changed. What it shows of the selection, the highlights
// and the reach it reads from the core's marks (core/map_marks.h).
#include "view/game_screen_globals.h"
#include "core/bpt.h"
#include "core/cell_changes.h"
#include "core/countries.h"
#include "core/map.h"
#include "core/map_marks.h"
#include "core/map_view.h"
#include "core/tile_stamps.h"
#include "core/unit_types.h"
#include "platform/engine/label.h"
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The nodes of the overlay shown over the map while a bot thinks or a remote player plays.
struct CWaiting_overlay
{
    vx::NodePtr m_p_root;
    std::shared_ptr<vx::Sprite> m_p_background;
    vx::NodePtr m_p_inner;
    std::shared_ptr<vx::NineSliceSprite> m_p_panel;
    std::shared_ptr<vx::Label> m_p_label;
    uint8_t m_bl_shown = 0;
    int64_t m_shown_since_ms = 0;
    vx::Size m_max_size;
};

class CGameScreen_Map
{
public:
    // The cells of the sea rim around a small map reach past the map's grid.
    static constexpr int k_columns = 225;
    static constexpr int k_rows = 150;
    static constexpr int k_cells = k_columns * k_rows;
    static constexpr int f_index(int x, int y) { return x * k_rows + y; }

    static constexpr int k_layers = 14;
    static constexpr int k_all_layers_mask = (1 << k_layers) - 1;
    // Layer numbers by content; the layers without a name get no sprites.
    enum : int {
        e_layer_borders = 2,
        e_layer_changing_borders = 3,
        e_layer_sea = 4,
        e_layer_land = 5,
        e_layer_highlighted = 6,
        e_layer_target = 7,
        e_layer_units = 8,
        e_layer_units_able = 9,
        e_layer_shadows = 10,
        e_layer_icons = 11,
        e_layer_coins = 13,
    };
    static constexpr int k_tile_sets = 11;
    static constexpr int k_sea_set = 9;
    // Who draws the layers now: nobody (effects, animations, highlights), the rebuild, or the
    // redraw in place.
    enum E_drawing : uint8_t { e_drawing_none, e_drawing_rebuild, e_drawing_in_place };

    CGameScreen_Map();


    // Node tree and pictures (map_layers.cpp). The basis makes what does not exist yet; the
    // clean-up empties what the pending big request rebuilds.
    void f_create_basis();
    void f_clean_map();
    // The per-frame draw: performs the redraw requests, applies the view, hands over to the effects.
    void f_GS_onDraw(int mode);
    // Gives every shown land tile its background from the core's marks: the selected cell on
    // layer 7, marked tiles (all with all_marked) on layer 6, the others on the land layer.
    void f_draw_marks(bool all_marked);
    void f_refresh_myst_matrix_values(int) {}
    void f_refresh_all_myst___also_on_screen() {}

    // Sprite factories (sprite_factories.cpp): a sprite for the cell, reused when the cached one
    // shows the same value; with commit the caches take it. Null for a missing node or picture.
    vx::Sprite* f_create_background_sprite(int x, int y, int layer, int colour_code, bool commit, bool hide_others);
    void f_show_background_sprite_hide_it_on_other_layers(int x, int y, int layer);
    vx::Sprite* f_create_any_sprite(int x, int y, int layer, uint8_t value, bool commit, bool unused, bool clear_other,
                                    bool shadow, CCell_changes_Move_Wave_Extended* wave_cell);
    // A wave's unit picture on layer 8 or 9 that is never the sprite cached at the tile, for a unit
    // that is not on the map yet (a bought one entering past a standing unit of its type). Not
    // cached; a soldier's shadow goes to the wave cell and the standing unit keeps its own.
    vx::Sprite* f_create_arriving_unit_sprite(int x, int y, int layer, uint8_t value,
                                              CCell_changes_Move_Wave_Extended* wave_cell);

    // Layer rebuild (layer_rebuild.cpp): draws the pending layers from one snapshot, in slices.
    void onDraw__create_all_from__Current_Previous__Wave(int refresh_mode);
    // 3-bit border code of (x, y) in an owner layer: edges toward (x, y+1), (x+1, y), (x+1, y-1).
    static int f_border_code(const CMap& owners, int x, int y);
    // 0 inner, 1 inner rim, -1 outer rim, -2 outside.
    static int f_cell_class(int x, int y);
    // The first column of row y the rebuild draws, and the last one of the inner rim (the
    // rebuild draws one column more).
    static int f_row_base(int y);
    static int f_row_last(int y);

    // A big request 2 redraws in place when it can (layer_update.cpp): only the cells whose
    // look may differ from what a rebuild would draw get their sprites again, so the scene ends
    // as a rebuild's would. Off, every request 2 empties its layers and rebuilds them.
    bool m_bl_redraw_in_place = true;
    // Called whenever the pending layers have all been drawn (null by default; for checks).
    std::function<void()> m_on_layers_drawn;

    // Cell picking and navigation (cell_picking.cpp).
    // The cell under a world point, as two floats holding whole numbers.
    std::array<float, 2> f_cell_pos_from_screen_pos(float wx, float wy) const;
    void f_show_map_cell_on_screen(int x, int y);
    void f_show__next_prev__jumping__unit_castle(bool next, bool unit);
    void f_show__next_prev__jumping__unit___sort_by_unit_power(bool next, int& x, int& y);
    // World centre of cell (x, y) in the current orientation.
    static std::array<float, 2> f_cell_centre(int x, int y);

    // The map effects (map_effects*.cpp) and the turn animations (turn_animations*.cpp) the
    // per-frame draw hands over to.
    void onDraw__selection_effects();
    void onDraw__icons();
    void onDraw__coins_fly_Animation();
    void onDraw__bounce();
    void onDraw__move_Animation();
    void onDraw__sea_pulse();
    // The text layout of the bar that is on (the editor bar while editing, else the play bar).
    void f_refresh_bar_texts_after_layout();
    // Places the waiting overlay's background, panel and label at the window centre.
    void f_centre_waiting_overlay();
    // Hides the waiting overlay and clears its shown flag, and with forget_start its start time.
    void f_hide_waiting_overlay(bool forget_start = true);
    void f_show_waiting_overlay();
    // The overlay's label shows the text, the overlay fitted to it; false without the overlay.
    bool f_set_waiting_text(const std::string& text);
    // Starts the turn replay once its start position is drawn; waits for the controller's
    // f_Animation_start_next_wave.
    void onDraw__start_turn_replay();

    // Each layer's caches hold the cells row by row, in the order the layers are drawn.
    static constexpr int f_cache_index(int layer, int x, int y) { return layer * k_cells + y * k_columns + x; }
    static constexpr bool f_in_caches(int x, int y) { return x >= 0 && x < k_columns && y >= 0 && y < k_rows; }
    // The layers a big request 2 rebuilds.
    static constexpr bool f_is_game_layer(int layer)
    {
        return layer == e_layer_borders || layer == e_layer_changing_borders || layer == e_layer_land ||
               layer == e_layer_highlighted || layer == e_layer_units || layer == e_layer_units_able ||
               layer == e_layer_shadows;
    }
    // The cached sprite, for the caller to change: outside the layer drawing its cell counts as
    // changed, so that the next request 2 draws it anew.
    vx::Sprite* f_cached_sprite(int layer, int x, int y)
    {
        if (!f_in_caches(x, y) || layer < 0 || layer >= k_layers)
            return nullptr;
        if (m_drawing == e_drawing_none && f_is_game_layer(layer))
            f_mark_cell_changed(x, y);
        return m_sprite_cache[f_cache_index(layer, x, y)];
    }
    uint8_t f_cached_value(int layer, int x, int y) const { return m_value_cache[f_cache_index(layer, x, y)]; }
    // Cell (x, y) may look other than a rebuild would draw it.
    void f_mark_cell_changed(int x, int y)
    {
        if (!f_in_caches(x, y) || m_cell_changed[f_index(x, y)])
            return;
        m_cell_changed[f_index(x, y)] = 1;
        m_changed_cells.push_back(f_index(x, y));
    }


    int m_gesture_touches_Q = 0;
    int m_layer_z[k_layers] = {2222, 1111, 11, 12, 1, 1, 3, 8, 31, 32, 22, 51, 44, 333};
    int m_layers_to_rebuild = 0;
    uint8_t m_bl_AD_icons_wanted = 0;
    uint8_t m_bl_AD_icons_shown = 0;
    uint8_t m_bl_restart_bounce_asked = 0;
    int64_t m_bounce_start_ms = 0;
    int m_bounce_period_ms = 0;
    int m_wobble_period_ms = 0;
    CBPT m_jump_cell;
    uint8_t m_bl_portrait = 1;
    uint8_t m_bl_layout_changed = 1;
    int m_window_margins[4] = {0, 0, 0, 0}; // top, bottom, left, right
    vx::NodePtr m_p_map_layer;
    vx::NodePtr m_p_map_root;
    vx::NodePtr m_p_move_range_node;
    vx::NodePtr m_p_protect_range_node;
    vx::NodePtr m_p_layer_node[k_layers];
    vx::TexturePtr m_p_coin_texture;
    std::vector<std::vector<vx::TexturePtr>> m_tile_textures;
    vx::TexturePtr m_icon_textures[5][10];
    std::vector<std::vector<vx::TexturePtr>> m_unit_textures;
    vx::TexturePtr m_border_textures[8];
    // Raw handles: a cached sprite is owned by its layer node, and every removal clears its entry.
    std::vector<vx::Sprite*> m_sprite_cache;
    std::vector<uint8_t> m_value_cache;
    // Per layer the cache entries written since the layer was last emptied (and a mark per
    // entry), so that emptying clears only those.
    std::vector<int> m_cache_written[k_layers];
    std::vector<uint8_t> m_cache_listed;
    std::shared_ptr<vx::Sprite> m_p_dim_overlay;
    std::shared_ptr<vx::Sprite> m_p_sea_sprite[2];
    std::shared_ptr<vx::Sprite> m_p_move_rings[2];
    std::shared_ptr<vx::Sprite> m_p_protect_ring;
    CWaiting_overlay m_waiting_overlay;
    float m_shadow_scale = 1.0f / 224;
    int64_t m_AD_icons_show_start_ms = 0;
    uint8_t m_bl_AD_icons_hold_reached = 0;
    int m_AD_icons_fade_in_ms = 0;
    int m_AD_icons_hold_ms = 0;
    int m_AD_icons_fade_out_ms = 0;

    // What the redraw in place works from (layer_update.cpp): the cells changed since the game
    // layers were last drawn whole, the sprites made outside the drawing, the inputs of that
    // drawing, and the sprites that clean-ups gave back.
    struct CMade_outside
    {
        std::weak_ptr<vx::Sprite> m_sprite;
        int m_layer = 0;
        int m_x = 0;
        int m_y = 0;
    };
    struct CShown_layers
    {
        bool m_bl_valid = false;
        CMap m_owners;
        CMap m_units;
        std::vector<CBPT> m_able;
        bool m_bl_previous_mode = false; // drawn for a wave's start: every unit at rest
        std::array<int, 11> m_geometry{};
        const void* m_game_info = nullptr;
    };
    E_drawing m_drawing = e_drawing_none;
    bool m_bl_clean_deferred = false;   // request 2 taken: the rebuild empties or redraws in place
    bool m_bl_rebuild_from_clean = false; // the running rebuild started from emptied layers
    std::vector<uint8_t> m_cell_changed;
    std::vector<int> m_changed_cells;
    // The tiles of the units able to act, marked once for each drawing of the layers.
    CTile_stamps m_able_to_act;
    std::vector<CMade_outside> m_made_outside;
    // Taken in the order given back, from m_spare_next on: a rebuild then walks its sprites in
    // the order the clean-up walked them.
    std::vector<std::shared_ptr<vx::Sprite>> m_spare_sprites;
    size_t m_spare_next = 0;
    CShown_layers m_shown;


    // Turn animations (turn_animations*.cpp): a wave's sprites are prepared at its start, moved
    // from the clock in every frame and put in their final place when a replay's wave ends.
    void onDraw__start_Current_Wave();
    void onDraw__end_Previous__Wave();
    // World position of a possibly fractional tile position (u, v).
    static std::array<float, 2> f_world_pos(float u, float v);

private:
    // map_layers.cpp
    void f_create_waiting_overlay(vx::Node& parent);
    void f_create_rings();
    void f_create_layer_nodes();
    void f_create_dim_overlay();
    void f_create_sea_sprites();
    void f_load_tile_and_border_pictures();
    void f_forget_pictures();
    void f_empty_layer(int layer);
    void f_empty_pending_layers();
    void f_adopt_layout();
    void f_adopt_window_margins();
    void f_apply_view();
    void f_apply_dim_overlay();
    void f_take_big_request(int effective_mode);
    // sprite_factories.cpp
    // The picture of a unit type on layer 8 or 9, loaded once; the reference lasts until the
    // pictures are loaded anew.
    const vx::TexturePtr& f_unit_texture(int layer, int type);
    // A new sprite of the picture, from the sprites a clean-up gave back when there are any.
    std::shared_ptr<vx::Sprite> f_new_sprite(const vx::TexturePtr& texture);
    // Adds a new sprite to the layer: in place, before the next cached sprite in drawing order;
    // otherwise last, and outside the drawing it is remembered for the next request 2.
    void f_add_to_layer(std::shared_ptr<vx::Sprite> sprite, int layer, int x, int y);
    // Takes a sprite off the map: while drawing it goes back to the spare sprites.
    void f_discard_sprite(vx::Sprite* sprite);
    // A sprite taken off its layer joins the spare sprites.
    void f_keep_spare(vx::NodePtr node);
    void f_cache_put(int layer, int x, int y, vx::Sprite* sprite);
    vx::TexturePtr f_icon_texture(int k, int l, int own);
    void f_remove_cached(int layer, int x, int y);
    // The new or reused sprite at the cell centre; a new one goes onto the layer's node.
    vx::Sprite* f_place_sprite(vx::Sprite* reused, const vx::TexturePtr& texture, int layer, int x, int y);
    vx::Sprite* f_make_unit_sprite(int x, int y, int layer, uint8_t value, bool commit, bool clear_other, bool shadow,
                                   CCell_changes_Move_Wave_Extended* wave_cell, bool reuse = true);
    void f_make_shadow(int x, int y, bool commit, CCell_changes_Move_Wave_Extended* wave_cell, bool hide_resting = true);
    vx::Sprite* f_make_border_sprite(int x, int y, int layer, uint8_t value);
    vx::Sprite* f_make_icon_sprite(int x, int y, uint8_t value);
    vx::Sprite* f_make_coin_sprite(int x, int y);
    // layer_rebuild.cpp
    void f_draw_layer(int layer, int snapshot, int refresh_mode);
    // True when the cell's layer got a factory call (that may also have cleared it).
    bool f_draw_cell(int layer, int x, int y, int cell_class, int snapshot, int refresh_mode);
    // m_able_to_act := the tiles of the current snapshot's units able to act.
    void f_mark_units_able_to_act();
    // The snapshot whose units layer 8 draws when the owners come from `snapshot`.
    static int f_units_snapshot(int snapshot);
    // The pending layers are drawn: the inputs are remembered, the hook runs, a turn replay starts.
    void f_pending_layers_drawn(int snapshot, int refresh_mode);
    // layer_update.cpp
    // Whether request 2 can be drawn in place: what was drawn is known, the map and its history
    // allow a drawing, and few cells changed (they are marked).
    bool f_prepare_redraw_in_place(int snapshot, int refresh_mode);
    // Draws the pending layers at the changed cells, as a rebuild would draw them.
    void f_redraw_in_place(int snapshot, int refresh_mode);
    void f_take_back_sprites_made_outside();
    // Marks the cells where the drawn snapshots differ from the ones drawn last; the number of
    // tiles whose owner changed.
    size_t f_mark_changes_since_shown(int snapshot, int refresh_mode);
    void f_redraw_cell(int x, int y, int snapshot, int refresh_mode);
    void f_renew_dim_overlay();
    void f_remember_shown(int snapshot, int refresh_mode);
    // What was drawn is no longer known; when the layers were emptied no cell is changed either.
    void f_forget_shown(bool layers_emptied);
    vx::Sprite* f_next_cached_in_drawing_order(int layer, int x, int y) const;
    // cell_picking.cpp
    CBPT f_next_prev_capital(bool next) const;

    // Map effects (map_effects*.cpp).
public:
    // m_bl_AD_icons_wanted := whether a local human plays with the eye on, outside waves and the editor.
    void f_ask_for__refresh_attack_defence_icons_visibility();
    // Applies m_bl_AD_icons_wanted to the icon layer.
    void f_refresh_attack_defence_icons_visibility();
    // One step of the timed icon show of eye mode 1.
    void f_refresh_attack_defence_icons_opacity();

private:
    // The selected cell's ring holder: size, place, opacity and, on a change of the range, visibility.
    void f_show_range_ring(int range_slot, vx::Node* node, const vx::Sprite* ring, uint8_t opacity, bool visible_rule);
    bool f_move_ring_visible_rule() const;
    void f_turn_move_rings(int64_t now_ms);
    void f_pulse_target_tile(int64_t now_ms);
    void f_bounce_unit(int x, int y, uint8_t type, bool attacks_left, float sine, float wobble);
};

extern CGameScreen_Map g_G_Screen_Map;



// Milliseconds spent in map draws.
extern int64_t g_ticks_sum_for_map_simple_show;
