// Turn animations: the waves of a command, undo, redo and replays. Every position, scale and
// opacity is computed from the clock in each frame, so a dropped frame does not change the path.
#include "common/sine_table.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "core/hex_geometry.h"
#include "core/map.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using GSM = CGameScreen_Map;
// Base scale of the unit sprites in move() and pop(). Their other factors are relative to it, so a
// factor of 1 is the resting size.
constexpr float k_unit_scale = 1.0f / 224;
// The numeric order matters: may_change_owner() tests for the range 2 to 4, and
// onDraw__move_Animation passes kinds 2 to 7 to move().
enum : int { e_in_place = 1, e_move = 2, e_capture = 3, e_close_capture = 4, e_merge = 5, e_downgrade = 6, e_ally = 7 };
// Indexes into a wave cell's m_sprites. A slot keeps its sprite from frame to frame, and a null
// slot means that the sprite has yet to be made or is already gone.
enum : int { e_ground = 0, e_moving = 1, e_shadow = 2, e_second = 3 };

// Sine over a phase q read from the program's table: the entry at q x 1024 is sin(q x pi/2).
float sin_over(float q) { return g_f_a_sin[static_cast<unsigned>(static_cast<int>(q * 1024)) & 4095u]; }

bool is_undo() { return g_GS_Changes.m_animation_mode == 1; }
bool is_replay() { return g_GS_Changes.m_animation_mode == 4 || g_GS_Changes.m_animation_mode == 5; }
bool is_valid_snapshot(int i) { return i >= 0 && i < static_cast<int>(g_GS_Changes.m_steps_history.size()); }
// Does no range check of its own, so callers test the index with is_valid_snapshot() first.
CGame_Step_Short& snapshot(int i) { return g_GS_Changes.m_steps_history[i].m_step; }

// One wave cell as the animations read it, tiles in the direction of play.
struct Cell
{
    // A reference, so a Cell can be passed by value while sprites and flags set through the copy
    // still land in the wave's own cell and last until the next frame.
    CCell_changes_Move_Wave_Extended& c;
    int kind() const { return c.m_kind; }
    CBPT a() const { return CBPT(c.m_tiles[0], c.m_tiles[1]); }
    CBPT b() const { return CBPT(c.m_tiles[2], c.m_tiles[3]); }
    // a() and b() keep the order of the original command, while start() and end() follow the
    // playback. Undoing a move from a to b therefore starts at b and ends at a.
    CBPT start() const { return is_undo() ? b() : a(); }
    CBPT end() const { return is_undo() ? a() : b(); }
    bool owner_changed() const { return c.m_bytes_4_11[0] != 0; }
    bool purchase() const { return c.m_bytes_4_11[1] != 0; }
    bool existed() const { return c.m_bytes_4_11[2] != 0; }
    uint8_t owner_after() const { return c.m_bytes_4_11[3]; }
    // Takes the byte's number within the cell, not the array index: byte 9 is m_bytes_4_11[5].
    uint8_t unit(int byte) const { return c.m_bytes_4_11[byte - 4]; } // bytes 9, 10, 11
    // Returns the slot itself by reference, so that callers such as drop() can set it to null.
    vx::Sprite*& sprite(int i) { return reinterpret_cast<vx::Sprite*&>(c.m_sprites[i]); }
    bool may_change_owner() const { return kind() >= e_move && kind() <= e_close_capture; }
};

vx::Sprite* cached(int layer, CBPT t) { return g_G_Screen_Map.f_cached_sprite(layer, t.x, t.y); }
void hide(vx::Sprite* s)
{
    if (s)
        s->set_visible(false);
}
// Accepts a null sprite. The clamp comes before the cast because converting a float outside the
// range of uint8_t is undefined.
void set_opacity(vx::Sprite* s, float value)
{
    if (s)
        s->set_opacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

// Removes the cached sprite of a layer and tile, clearing its entry.
void remove_cached(int layer, CBPT t)
{
    if (!GSM::f_in_caches(t.x, t.y))
        return;
    vx::Sprite*& entry = g_G_Screen_Map.m_sprite_cache[GSM::f_cache_index(layer, t.x, t.y)];
    if (entry)
        entry->remove_from_parent();
    // Cleared together with the removal, otherwise cached() would go on returning a sprite that is
    // no longer in the scene.
    entry = nullptr;
}

// A wave's own sprite is removed; one that is also a cached sprite of the layer stays, hidden.
void drop(vx::Sprite*& s, int layer, CBPT t)
{
    if (!s)
        return;
    // A cached sprite still belongs to its cache entry, so it is only hidden. The caller's slot is
    // set to null in both cases.
    if (s == cached(layer, t))
        s->set_visible(false);
    else
        s->remove_from_parent();
    s = nullptr;
}

vx::Sprite* unit_sprite(CBPT t, int layer, uint8_t type, bool commit, CCell_changes_Move_Wave_Extended* cell)
{
    return g_G_Screen_Map.f_create_any_sprite(t.x, t.y, layer, type, commit, false, false, true, cell);
}

// A passing picture of a soldier that fades out or in on its tile: no shadow of its own, which no
// wave cell would own and remove.
vx::Sprite* fading_unit_sprite(CBPT t, uint8_t type)
{
    return g_G_Screen_Map.f_create_any_sprite(t.x, t.y, GSM::e_layer_units_able, type, false, false, false, false, nullptr);
}

// The unit a merge leaves on its target: byte 11, or the snapshot's unit there when that is 1.
uint8_t merged_unit(const Cell& cell, CGame_Step_Short& now)
{
    const CBPT end = cell.end();
    return cell.unit(11) == 1 ? now.m_map_units.f_at(end.x, end.y) : cell.unit(11);
}

vx::Sprite* border_piece(CBPT t, int layer, uint8_t code)
{
    return g_G_Screen_Map.f_create_any_sprite(t.x, t.y, layer, code, true, false, false, false, nullptr);
}

// The tile and its three neighbours whose border edges point at it: (x, y-1) by bit 0,
// (x-1, y) by bit 1, (x-1, y+1) by bit 2.
struct Border_tile
{
    CBPT t;
    int edge_bits;
};
// For (5, 5) this gives (5, 5) with mask 7, (5, 4) with 1, (4, 5) with 2 and (4, 6) with 4. The
// mask selects the bits of a border code that concern the edges of t.
std::array<Border_tile, 4> border_tiles(CBPT t)
{
    return {{{t, 7}, {CBPT(t.x, t.y - 1), 1}, {CBPT(t.x - 1, t.y), 2}, {CBPT(t.x - 1, t.y + 1), 4}}};
}

// Records the tiles around this one whose border code differs between the two maps. Neighbouring
// wave tiles share border tiles, and emplace keeps the entry that was stored first.
void add_border_changes(CBPT tile, const CMap& before, const CMap& after)
{
    for (const Border_tile& bt : border_tiles(tile)) {
        const int was = GSM::f_border_code(before, bt.t.x, bt.t.y);
        const int will = GSM::f_border_code(after, bt.t.x, bt.t.y);
        if (was == will)
            continue;
        // The code before is always the one on screen now: undo plays the change backwards.
        CMap_marks::CBorder_change change{uint8_t(is_undo() ? will : was), uint8_t(is_undo() ? was : will), 0};
        g_map_marks.m_changing_borders.emplace(bt.t, change);
    }
}

void take_unit_off_view(CBPT t)
{
    hide(cached(GSM::e_layer_units, t));
    remove_cached(GSM::e_layer_units_able, t);
}

// Prepares one cell before its first frame: takes resting sprites off the view, creates the
// travelling ones and records the borders that will change. The order counts, since later steps
// show or replace what earlier ones hid.
void start_cell(Cell cell, CGame_Step_Short& now, CGame_Step_Short& before)
{
    const bool undo = is_undo();
    const int kind = cell.kind();
    const CBPT start = cell.start();
    const CBPT end = cell.end();
    if (undo && (kind == e_in_place || kind == e_move)) {
        take_unit_off_view(start);
        remove_cached(GSM::e_layer_shadows, start);
    }
    const bool bump = kind == e_close_capture || kind == e_downgrade;
    // After a bump, end_cell() leaves the unit on a in the able layer. Undo has a as its end tile,
    // so that resting picture is hidden here while the moving sprite stands in for it.
    if (undo && bump && (cell.existed() || cell.purchase())) {
        hide(cached(GSM::e_layer_units_able, end));
        hide(cached(GSM::e_layer_shadows, end));
    }
    if (cell.existed()) {
        // When a bump is undone, start is the tile that was struck and not the one the unit stands
        // on, so the sprites there must stay.
        if (!(undo && bump))
            take_unit_off_view(start);
        hide(cached(GSM::e_layer_shadows, start));
    }
    if (undo && (kind == e_capture || kind == e_ally)) {
        const CBPT b = cell.b();
        // Recreates the unit that stands on b once the move is undone. It starts transparent, and
        // move() fades it in as the mover leaves. This has to follow take_unit_off_view(), which
        // hides the same layer and tile.
        if (vx::Sprite* s = unit_sprite(start, GSM::e_layer_units, now.m_map_units.f_at(b.x, b.y), true, nullptr)) {
            s->set_opacity(0);
            s->set_visible(true);
        }
    }
    uint8_t moving = cell.unit(9);
    if (bump && undo) {
        moving = before.m_map_units.f_at(end.x, end.y);
        hide(cached(GSM::e_layer_units, end));
    }
    if (undo && kind == e_merge)
        cell.sprite(e_second) = unit_sprite(cell.b(), GSM::e_layer_units_able, cell.unit(11), false, nullptr);
    // For a unit value outside 2 to 34 no moving sprite is made, and onDraw__move_Animation skips
    // a cell whose slot is empty.
    if (moving >= 2 && moving <= 34) {
        const int layer = kind == e_in_place ? GSM::e_layer_units : GSM::e_layer_units_able;
        CCell_changes_Move_Wave_Extended* shadow_owner = layer == GSM::e_layer_units_able ? &cell.c : nullptr;
        // A unit not on the map yet never borrows the sprite of one standing on its way in.
        vx::Sprite* s = cell.existed() ? unit_sprite(start, layer, moving, false, shadow_owner)
                                       : g_G_Screen_Map.f_create_arriving_unit_sprite(start.x, start.y, layer, moving, shadow_owner);
        cell.sprite(e_moving) = s;
        if (s && kind == e_in_place)
            s->set_scale(0);
        // Marks a sprite that belongs to the wave and not to the cache. end_cell() drops the
        // moving sprite only when this flag is set.
        if (s && s != cached(layer, start))
            cell.c.m_view_flags[1] = 1;
    }
    if (cell.may_change_owner()) {
        // Replays compare two owner maps of their own instead of the snapshots.
        // onDraw__end_Previous__Wave brings the lagging one up to date after each wave.
        const bool replay = is_replay();
        const CMap& was = replay ? g_map_marks.m_replay_owners_lagging : before.m_map_color;
        const CMap& will = replay ? g_map_marks.m_replay_owners_leading : now.m_map_color;
        add_border_changes(start, was, will);
        add_border_changes(end, was, will);
    }
}

// The progress of one frame: r remaining, p elapsed, s in the direction of play.
struct Progress
{
    // r falls from 1 to 0 and p is 1 - r. s equals p in forward play and r in undo, so a formula
    // written in s runs backwards by itself. h1 is 0 for the first half, then falls from 1 to 0.
    float r = 0, p = 0, s = 0, h1 = 0;
};

float lerp(float from, float to, float m) { return from * (1 - m) + to * m; }

struct Motion
{
    // u and v are the position in fractional tiles, l is the height of the hop from 0 to 1, and k
    // is a growth factor for the scale.
    float u = 0, v = 0, l = 0, k = 1;
};

// Kinds 5 and 6 travel during 66 % of the wave; the rest of it is the fade at the target.
constexpr float k_travel = 0.66f;

// Cross-fades the mover and the unit at the target into the merged unit. g5 runs from 0 to 1: at
// 0.25 the merged sprite has opacity 63 and the other two have 191. In undo the same values are
// passed in reverse.
void merge_after_arrival(Cell cell, float g5, int d, CGame_Step_Short& now)
{
    const bool undo = is_undo();
    const CBPT start = cell.start();
    const CBPT end = cell.end();
    const CBPT b = cell.b();
    // The empty slot makes this happen once per wave. The mover's shadow is dropped first because
    // the merged sprite is created for the same cell.
    if (!undo && !cell.sprite(e_second)) {
        drop(cell.sprite(e_shadow), GSM::e_layer_shadows, start);
        cell.sprite(e_second) = unit_sprite(end, GSM::e_layer_units_able, merged_unit(cell, now), false, &cell.c);
    }
    if (!cell.sprite(e_second))
        return;
    set_opacity(cell.sprite(e_second), 255 * g5);
    if (d != 0 && !cached(GSM::e_layer_units, b))
        unit_sprite(b, GSM::e_layer_units, now.m_map_units.f_at(start.x, start.y), true, nullptr);
    vx::Sprite* at_b = cached(GSM::e_layer_units, b);
    const bool only_able_at_b = !at_b && cached(GSM::e_layer_units_able, b);
    if (!at_b)
        at_b = cached(GSM::e_layer_units_able, b);
    if (!(d == 0 && undo && only_able_at_b))
        set_opacity(at_b, 255 * (1 - g5));
    set_opacity(cell.sprite(e_moving), 255 * (1 - g5));
}

void downgrade_after_arrival(Cell cell)
{
    const CBPT b = cell.b();
    // The filled e_second slot also serves as the mark that the swap is done, so the later frames
    // of the wave return here.
    if (is_undo() || cell.sprite(e_second) || !cached(GSM::e_layer_units, b))
        return;
    // The old unit becomes a passing picture while the new one takes over the resting layer.
    // downgrade_fades() then blends the two: at p = 0.75, h1 is 0.5 and both have opacity 127.
    cell.sprite(e_second) = fading_unit_sprite(b, cell.unit(10));
    unit_sprite(b, GSM::e_layer_units, cell.unit(11), true, nullptr);
}

void fade_able_sprite_without_resting_one(CBPT b, float g5)
{
    if (!cached(GSM::e_layer_units, b))
        set_opacity(cached(GSM::e_layer_units_able, b), 255 * (1 - g5));
}

void downgrade_fades(Cell cell, const Progress& pr, bool arrived)
{
    const CBPT b = cell.b();
    if (!is_undo()) {
        if (arrived) {
            set_opacity(cell.sprite(e_second), 255 * pr.h1);
            set_opacity(cached(GSM::e_layer_units, b), 255 * (1 - pr.h1));
        }
        return;
    }
    // Created once p has passed 0.34, but g6 stays 0 until p = 0.5, so the picture is transparent
    // at first and then fades in up to the end of the wave.
    if (!cell.sprite(e_second) && pr.s < k_travel)
        cell.sprite(e_second) = fading_unit_sprite(cell.start(), cell.unit(10));
    const float g6 = pr.p > 0.5f ? 2 * pr.p - 1 : 0;
    set_opacity(cell.sprite(e_second), 255 * g6);
    set_opacity(cached(GSM::e_layer_shadows, cell.start()), 255 * g6);
    set_opacity(cached(GSM::e_layer_units, b), 255 * (1 - g6));
}

void cross_fade_borders(CBPT b, float f)
{
    for (const Border_tile& bt : border_tiles(b)) {
        auto it = g_map_marks.m_changing_borders.find(bt.t);
        if (it == g_map_marks.m_changing_borders.end())
            continue;
        CMap_marks::CBorder_change& change = it->second;
        // Skips a tile whose changed edges do not touch b. With codes 1 and 3 only bit 1 differs,
        // so the tile fades only if its mask contains 2.
        if (((change.m_before ^ change.m_after) & bt.edge_bits) == 0)
            continue;
        // The stored opacity never falls during a wave. A border tile can be reached from several
        // cells, and a bump moves away from b again; without the maximum the border would flicker
        // back.
        const int o = std::max(static_cast<int>(255 * f), int(change.m_opacity));
        change.m_opacity = static_cast<uint8_t>(std::min(o, 255));
        const int shown = is_undo() ? 255 - change.m_opacity : change.m_opacity;
        set_opacity(border_piece(bt.t, GSM::e_layer_borders, change.m_before), 255 - shown);
        set_opacity(border_piece(bt.t, GSM::e_layer_changing_borders, change.m_after), shown);
    }
}

void change_owner(Cell cell, const Motion& m)
{
    const CBPT b = cell.b();
    // Distance to b on the larger axis, doubled and capped at 1, so the change happens within the
    // last half tile. In forward play a unit 0.25 tiles away gives near = 0.5 and f = 0.5.
    const float near = std::min(2 * std::max(std::fabs(m.u - b.x), std::fabs(m.v - b.y)), 1.0f);
    const float f = is_undo() ? near : 1 - near;
    // An owner value of 127 gets no coloured ground, but the borders are still faded below.
    if (cell.owner_changed() && cell.owner_after() != 127) {
        if (!cell.sprite(e_ground))
            cell.sprite(e_ground) =
                g_G_Screen_Map.f_create_background_sprite(b.x, b.y, GSM::e_layer_highlighted, cell.owner_after(), false, false);
        set_opacity(cell.sprite(e_ground), std::min(255 * f, 255.0f));
    }
    cross_fade_borders(b, f);
}

void place(vx::Sprite* s, float u, float v)
{
    const std::array<float, 2> p = GSM::f_world_pos(u, v);
    s->set_position(p[0], p[1]);
}

void pop(Cell cell, float q)
{
    // Grows past the final size and settles back: the factor is 0 at q = 0, 1.3 at q = 0.8125 and
    // 1 at q = 1. Both halves give 1.3 where they meet, so there is no jump.
    const float w = q <= 0.8125f ? 1.3f * sin_over(q / 0.8125f) : 1 + 0.3f * sin_over(1 + (q - 0.8125f) / 0.1875f);
    cell.sprite(e_moving)->set_scale(w * k_unit_scale);
    if (vx::Sprite* shadow = cell.sprite(e_shadow))
        shadow->set_scale(w * g_G_Screen_Map.m_shadow_scale);
}

// Places and scales the moving sprite and its shadow for one frame, then drives the fades that
// depend on the position. Expects a filled e_moving slot, which the caller checks.
void move(Cell cell, const Progress& pr, CGame_Step_Short& now)
{
    const bool undo = is_undo();
    const int kind = cell.kind();
    const float s = pr.s;
    const CBPT start = cell.start();
    const CBPT end = cell.end();
    const CBPT b = cell.b();
    const int d = gf_distance_simple(start.x, start.y, end.x, end.y);
    Motion m;
    bool arrived = false;
    if (kind == e_merge || kind == e_downgrade) {
        // With no distance to cover, the unit counts as arrived from the first frame, and the
        // whole wave is used for the fade.
        const float q5 = d == 0 ? 1 : s / k_travel;
        const float t = std::min(q5, 1.0f);
        // Both branches describe the path from a to b, because start and end are swapped in undo
        // while s runs from 1 to 0. An undone merge therefore rests on b until s falls below 0.66.
        m.u = undo ? lerp(end.x, start.x, t) : lerp(start.x, end.x, t);
        m.v = undo ? lerp(end.y, start.y, t) : lerp(start.y, end.y, t);
        if (undo && kind == e_merge && q5 < 1)
            cell.c.m_view_flags[0] = 1;
        arrived = q5 >= 1;
        if (arrived) {
            // Stretches the part after the journey to 0 to 1 for a merge over a distance: s = 0.83
            // gives 0.5.
            const float g5 = d == 0 || kind == e_downgrade ? s : (s - k_travel) / (1 - k_travel);
            if (kind == e_merge)
                merge_after_arrival(cell, g5, d, now);
            else {
                downgrade_after_arrival(cell);
                fade_able_sprite_without_resting_one(b, g5);
            }
        } else if (kind == e_downgrade && undo) {
            fade_able_sprite_without_resting_one(b, s);
        }
    } else {
        // Uses r and p instead of s, since start and end already follow the direction of play.
        m.u = start.x * pr.r + end.x * pr.p;
        m.v = start.y * pr.r + end.y * pr.p;
    }
    // Moves of two tiles or more hop: l rises to 1 at s = 0.3 and sinks to 0 at s = 1. Shorter
    // moves stay flat.
    if (d >= 2)
        m.l = s <= 0.3f ? sin_over(s / 0.3f) : sin_over(1 + (s - 0.3f) / 0.7f);
    // Longer hops across rows go higher: with four rows between the tiles the peak is 3 units of
    // v, within one row it is 1.
    const float j = (std::abs(start.y - end.y) * 0.5f + 1) * m.l;
    float t = 1;
    if (!cell.existed() && s < 0.5f)
        t = kind == e_merge ? s : 2 * s;
    // A purchase grows from 0.2 to 0.8 of the resting size on its way. Other units that did not
    // exist before use t, and those that did keep a factor of 1.
    m.k = d == 0 ? 1 : cell.purchase() ? std::min(0.6f * s + 0.2f, 1.0f) : t;
    vx::Sprite* unit = cell.sprite(e_moving);
    unit->set_scale((1 + m.l / 1.5f) * m.k * k_unit_scale);
    place(unit, m.u, m.v + j);
    // The unit on b fades over the last tile of the approach: at half a tile's distance its
    // opacity is 127. In undo it returns the same way as the mover leaves.
    if (kind == e_capture || kind == e_ally)
        set_opacity(cached(GSM::e_layer_units, b), 255 * std::min(std::max(std::fabs(m.u - b.x), std::fabs(m.v - b.y)), 1.0f));
    if (kind == e_close_capture || kind == e_downgrade) {
        // A bump: towards the target by at most 65 % of the way and back.
        const CBPT a = cell.a();
        const float z = s;
        // Replaces the position and scale set above. f is 0 at both ends and 0.65 at z = 0.5, so
        // the path is the same in undo.
        const float f = 1.3f * (z <= 0.5f ? z : 1 - z);
        m.u = lerp(a.x, b.x, f);
        m.v = lerp(a.y, b.y, f);
        place(unit, m.u, m.v);
        unit->set_scale(cell.purchase() && z < 0.5f ? 2 * z * k_unit_scale : k_unit_scale);
    }
    if (vx::Sprite* shadow = cell.sprite(e_shadow)) {
        shadow->set_scale((1 + m.l) * m.k * k_unit_scale);
        set_opacity(shadow, 255 * (1 - 0.95f * m.l / 1.5f));
        // The shadow stays under the unit until that has its full size, then shifts with the
        // height of the hop, by half as much for a move within one row.
        float o = m.k < 0.999f ? 0 : m.k * m.l;
        if (start.y == end.y)
            o /= 2;
        place(shadow, m.u, m.v + o);
    }
    // Has to follow the bump, because the colour change depends on the final m.u and m.v of this
    // frame.
    if (cell.may_change_owner())
        change_owner(cell, m);
    if (kind == e_downgrade)
        downgrade_fades(cell, pr, arrived);
}

// The controller's wave duration: its base for a human's or for another player's turn.
float wave_duration_ms()
{
    // Without a game or a current player, the base for the others is used.
    const CPlayer_Info* p = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    const CGame_Step_Changes& g = g_GS_Changes;
    return static_cast<float>(static_cast<int>((p && p->m_bl_human ? g.m_anim_base_ms_human : g.m_anim_base_ms_others) * g.m_anim_factor));
}

// Leaves out column 0 and row 0. The end of a wave skips a cell if either of its tiles fails this
// test.
bool inside_grid(CBPT t) { return t.x >= 1 && t.x <= CMap::m_w - 1 && t.y >= 1 && t.y <= CMap::m_h - 1; }

// Replaces the travelling sprites of one cell with the resting state. The wave's own sprites go
// first, then the final unit is drawn from the snapshot or, in a turn replay, from the cell.
void end_cell(Cell cell, CGame_Step_Short& now)
{
    const bool turn_replay = g_GS_Changes.m_animation_mode == 4;
    const int kind = cell.kind();
    const CBPT a = cell.a();
    const CBPT b = cell.b();
    if (cell.may_change_owner()) {
        const CBPT owner_from = is_undo() ? a : b;
        g_G_Screen_Map.f_create_background_sprite(b.x, b.y, GSM::e_layer_land, now.m_map_color.f_at(owner_from.x, owner_from.y),
                                                  true, true);
        drop(cell.sprite(e_ground), GSM::e_layer_highlighted, b);
    }
    if (kind == e_merge)
        drop(cell.sprite(e_second), GSM::e_layer_units_able, b);
    // drop() compares with the able layer only. Without the flag, an in-place sprite cached in the
    // units layer would be removed while its cache entry still pointed to it.
    if (cell.c.m_view_flags[1])
        drop(cell.sprite(e_moving), GSM::e_layer_units_able, cell.start());
    cell.sprite(e_moving) = nullptr;
    drop(cell.sprite(e_shadow), GSM::e_layer_shadows, cell.start());
    if (turn_replay && (kind == e_merge || kind == e_downgrade) && cell.sprite(e_second) != cached(GSM::e_layer_units, b))
        drop(cell.sprite(e_second), GSM::e_layer_units_able, b);
    cell.sprite(e_second) = nullptr;
    if (turn_replay && (kind == e_move || kind == e_capture || kind == e_ally) && !cell.purchase()) {
        // Before the final unit is drawn: the replaced unit there was faded out.
        remove_cached(GSM::e_layer_units, cell.end());
        remove_cached(GSM::e_layer_units_able, a);
        remove_cached(GSM::e_layer_units_able, b);
    }
    const bool bump = kind == e_close_capture || kind == e_downgrade;
    // After a bump the unit is back on a. In the other kinds the tile to redraw is b.
    const CBPT at = bump ? a : b;
    // A merge's moving unit is gone: the merged one stays.
    const uint8_t replayed = kind == e_merge ? merged_unit(cell, now) : cell.unit(9);
    const uint8_t unit = turn_replay ? replayed : now.m_map_units.f_at(at.x, at.y);
    const int layer = bump && !turn_replay ? GSM::e_layer_units_able : GSM::e_layer_units;
    g_G_Screen_Map.f_create_any_sprite(at.x, at.y, layer, unit, true, false, true, true, nullptr);
    // Carries the result forward in the unit map of snapshot 0. Bumps are left out because their
    // unit has not changed tiles.
    if (turn_replay && !bump)
        snapshot(0).m_map_units.f_at(b.x, b.y) = unit;
}

} // namespace

std::array<float, 2> CGameScreen_Map::f_world_pos(float u, float v)
{
    // Each row is shifted by half a tile and lies 0.857 further across. With a shift of 0, (2, 3)
    // gives along = 3.5 and across = 2.571; vertical tiles swap the two axes.
    const float along = (u - static_cast<float>(CMap::m_x_shift)) + 0.5f * v;
    const float across = 0.857f * v;
    if (CMap::m_bl_tiles_vertically_straight)
        return {across, along};
    return {along, across};
}

void CGameScreen_Map::onDraw__start_Current_Wave()
{
    // Cleared before the early return, so that no border change of an earlier wave is left even
    // when there is nothing to start.
    g_map_marks.m_changing_borders.clear();
    CGame_Step_Changes& g = g_GS_Changes;
    if (g.m_wave_cells.empty() || !is_valid_snapshot(g_change_nr_current_A) || !is_valid_snapshot(g_change_nr_previou))
        return;
    // A wave changes sprites only on its two tiles and their border neighbours: they are drawn
    // again at the next request 2.
    for (CCell_changes_Move_Wave_Extended& c : g.m_wave_cells) {
        Cell cell{c};
        for (const CBPT tile : {cell.a(), cell.b()})
            for (const Border_tile& bt : border_tiles(tile))
                f_mark_cell_changed(bt.t.x, bt.t.y);
    }
    for (CCell_changes_Move_Wave_Extended& c : g.m_wave_cells)
        start_cell(Cell{c}, snapshot(g_change_nr_current_A), snapshot(g_change_nr_previou));
}

void CGameScreen_Map::onDraw__move_Animation()
{
    CGame_Step_Changes& g = g_GS_Changes;
    // An end time of 0 means that no wave is running.
    if (g.m_wave_end_ms == 0 || !is_valid_snapshot(g_change_nr_current_A))
        return;
    // At least 1 ms, because the remaining time is divided by it.
    const float duration = std::max(1.0f, wave_duration_ms());
    Progress pr;
    // For a wave of 400 ms with 100 ms left, r = 0.25, p = 0.75 and h1 = 0.5; s is 0.75 in forward
    // play and 0.25 in undo.
    pr.r = std::clamp(static_cast<float>(g.m_wave_end_ms - vx::engine_ms()) / duration, 0.0f, 1.0f);
    pr.p = 1 - pr.r;
    pr.s = is_undo() ? pr.r : pr.p;
    pr.h1 = pr.p > 0.5f ? 2 * pr.r : 0;
    for (CCell_changes_Move_Wave_Extended& c : g.m_wave_cells) {
        Cell cell{c};
        if (!cell.sprite(e_moving))
            continue;
        // pop() comes first: for a purchase that also travels, move() sets the scale again in the
        // same frame, and that value is the one drawn.
        if (cell.kind() == e_in_place || cell.purchase())
            pop(cell, pr.s);
        if (cell.kind() >= e_move && cell.kind() <= e_ally)
            move(cell, pr, snapshot(g_change_nr_current_A));
    }
    // Checked after the loop, so every cell with a moving sprite has been drawn at its final
    // progress before the next wave starts.
    if (pr.r <= 0) {
        ++g.m_wave_nr;
        g.f_Animation_start_next_wave(0);
    }
}

void CGameScreen_Map::onDraw__end_Previous__Wave()
{
    CGame_Step_Changes& g = g_GS_Changes;
    if (!is_valid_snapshot(g_change_nr_current_A))
        return;
    for (CCell_changes_Move_Wave_Extended& c : g.m_wave_cells) {
        Cell cell{c};
        if (inside_grid(cell.a()) && inside_grid(cell.b()))
            end_cell(cell, snapshot(g_change_nr_current_A));
    }
    for (const auto& [tile, change] : g_map_marks.m_changing_borders) {
        border_piece(tile, e_layer_borders, change.m_after);
        hide(cached(e_layer_changing_borders, tile));
    }
    // Done after all cells have ended, so the next start_cell() finds in the lagging map the
    // owners this wave has changed, and its comparison no longer reports them.
    if (is_replay() && g.m_steps_history.size() >= 2)
        for (CCell_changes_Move_Wave_Extended& c : g.m_wave_cells) {
            Cell cell{c};
            if (cell.owner_changed() && inside_grid(cell.b()))
                g_map_marks.m_replay_owners_lagging.f_at(cell.b().x, cell.b().y) = cell.owner_after();
        }
    // Comes last, since the loop above still needs the list to finish the borders.
    g_map_marks.m_changing_borders.clear();
}

void CGameScreen_Map::onDraw__start_turn_replay() { g_GS_Changes.f_Animation_start_next_wave(4); }
