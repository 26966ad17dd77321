// Turn animations on the fake clock: sprite paths, scales and fades through a wave, a replay's
// final scene, and the coins' flight.
#include "map_renderer_fixture.h"
#include "platform/engine/scene_dump.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Scale of a unit sprite at rest; the scale checks below are written as multiples of it.
constexpr float k_unit = 1.0f / 224;

// A test first paints tiles, then calls two_snapshots to draw the old state and make the new one
// current, start_wave to hand a wave_cell record to the renderer, and frame_at to sample the
// animation at chosen moments. The order matters: the wave begins from the sprites that the draw
// left behind.
class Turn_animations_test : public Map_renderer_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        // Player 1 gets the whole block and player 2 then takes (7,5) and (8,5), so a step from
        // (6,5) to (7,5) crosses a border.
        for (int x = 3; x <= 10; ++x)
            for (int y = 3; y <= 7; ++y)
                if (CMap::f_is_playable(x, y))
                    land(x, y, 1);
        land(7, 5, 2);
        land(8, 5, 2);
        // A factor of 1 on a base of 2000 ms gives the waves that the controller forms the same
        // 2000 ms length that start_wave and frame_at count with.
        g_GS_Changes.m_anim_factor = 1.0f;
        g_GS_Changes.m_anim_base_ms_human = 2000;
        g_GS_Changes.m_anim_base_ms_others = 2000;
    }

    // Snapshot 1 is snapshot 0 after the change `edit` makes; the view shows snapshot 0.
    template <class Edit> void two_snapshots(Edit edit)
    {
        g_GS_Changes.m_steps_history.resize(1);
        g_GS_Changes.m_steps_history.push_back(step());
        edit(g_GS_Changes.m_steps_history[1].m_step);
        g_change_nr_previou = 0;
        g_change_nr_current_A = 0;
        // The draw happens while both indexes are 0, so the sprites show the state before the
        // change. Only then does snapshot 1 become current; in the other order the view would
        // already hold the result.
        draw();
        g_change_nr_current_A = 1;
    }

    // Builds a plain record of a unit going from a to b with no change of owner. Tests overwrite
    // single bytes for the other cases: byte 0 flags a capture and byte 3 then holds the new
    // owner, byte 1 marks a bought unit, and byte 6 is the target's unit before.
    static CCell_changes_Move_Wave_Extended wave_cell(int kind, CBPT a, CBPT b, uint8_t moving, uint8_t after_unit)
    {
        CCell_changes_Move_Wave_Extended c;
        c.m_tiles[0] = uint8_t(a.x);
        c.m_tiles[1] = uint8_t(a.y);
        c.m_tiles[2] = uint8_t(b.x);
        c.m_tiles[3] = uint8_t(b.y);
        c.m_bytes_4_11[2] = 1; // the unit exists at the start
        c.m_bytes_4_11[3] = 127;
        c.m_bytes_4_11[5] = moving;
        c.m_bytes_4_11[7] = after_unit;
        c.m_kind = kind;
        c.m_wave_nr = 1;
        return c;
    }

    // Starts a wave of one cell lasting 2000 ms in animation mode `mode`.
    CCell_changes_Move_Wave_Extended& start_wave(const CCell_changes_Move_Wave_Extended& c, int mode)
    {
        // The returned reference points into m_wave_cells, so it holds only while that list is
        // left alone. The end of a wave may empty the list, so tests read the record before they
        // play fraction 1.0.
        g_GS_Changes.m_animation_mode = mode;
        g_GS_Changes.m_wave_nr = 1;
        g_GS_Changes.m_wave_cells = {c};
        g_GS_Changes.m_wave_end_ms = vx::engine_ms() + 2000;
        g_G_Screen_Map.onDraw__start_Current_Wave();
        return g_GS_Changes.m_wave_cells.front();
    }
    // Moves the clock to `fraction` of the wave (from its start) and plays that frame.
    void frame_at(float fraction)
    {
        // The start is derived from the end time, so a running wave is needed: m_wave_end_ms is 0
        // once it has ended. Fraction 0.4 gives 800 ms after the start. Rounding keeps float error
        // from losing a millisecond.
        const int64_t at = g_GS_Changes.m_wave_end_ms - 2000 + static_cast<int64_t>(std::lround(2000 * fraction));
        // The step is relative to the present clock and may be negative: going from 0.75 to 0.6
        // moves the clock back 300 ms, which some tests use on purpose.
        m_driver->clock().advance(at - vx::engine_ms());
        g_G_Screen_Map.onDraw__move_Animation();
    }
    // Slots as the tests use them: 0 is the tile in its new colour, 1 the mover, 2 its shadow, 3 a
    // second unit picture for a merge or a downgrade. A slot can be null until its sprite is
    // needed.
    static vx::Sprite* sprite(const CCell_changes_Move_Wave_Extended& c, int i) { return static_cast<vx::Sprite*>(c.m_sprites[i]); }
    // Takes map coordinates, fractions included, and compares in world units. A null sprite ends
    // only this helper; the calling test goes on.
    static void expect_at(const vx::Sprite* s, float u, float v)
    {
        ASSERT_NE(s, nullptr);
        const std::array<float, 2> p = CGameScreen_Map::f_world_pos(u, v);
        EXPECT_NEAR(s->position().x, p[0], 1e-3f);
        EXPECT_NEAR(s->position().y, p[1], 1e-3f);
    }
};

TEST_F(Turn_animations_test, AMoveToANeighbourSlidesWithoutAJumpAndHidesTheUnitAtRest)
{
    land(5, 5, 1, EM::e_unit1);
    two_snapshots([](CGame_Step_Short& s) { std::swap(s.m_map_units.f_at(5, 5), s.m_map_units.f_at(6, 5)); });
    vx::Sprite* resting = cached(8, 5, 5);
    ASSERT_NE(resting, nullptr);
    CCell_changes_Move_Wave_Extended& c = start_wave(wave_cell(2, {5, 5}, {6, 5}, EM::e_unit1, EM::e_unit1), 3);
    // The resting sprite must be hidden as soon as the wave starts, or the unit would be seen
    // twice, once on its tile and once on its way.
    EXPECT_FALSE(resting->visible());
    ASSERT_NE(sprite(c, 1), nullptr);
    EXPECT_EQ(sprite(c, 1)->picture(), "png/u/unit1_N.png");
    EXPECT_EQ(c.m_view_flags[1], 1) << "the moving sprite is a new one";
    // Stops at 0.99 because 1.0 ends the wave. At 0.5 the unit and its shadow both stand at u =
    // 5.5; a shadow level with its unit and an unchanged scale show that there is no jump.
    for (const float f : {0.0f, 0.5f, 0.99f}) {
        SCOPED_TRACE(f);
        frame_at(f);
        expect_at(sprite(c, 1), 5 + f, 5);
        EXPECT_NEAR(sprite(c, 1)->scale_x(), k_unit, 1e-6f);
        expect_at(sprite(c, 2), 5 + f, 5);
    }
    frame_at(1.0f);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0) << "the wave end hands back to the controller";
}

TEST_F(Turn_animations_test, AMoveOverTwoTilesJumpsHigherForARowDifference)
{
    // The target and the height of the jump in tiles: (5,4) to (7,4) stays in its row and rises 1,
    // (5,4) to (6,6) crosses two rows and rises 2.
    struct Case
    {
        CBPT to;
        float height;
    };
    for (const Case& k : {Case{{7, 4}, 1.0f}, Case{{6, 6}, 2.0f}}) {
        SCOPED_TRACE(k.to.x);
        // Each case builds the scene anew, because the wave of the case before is left unfinished
        // at 0.99. The framework has already called SetUp once and will call TearDown once more,
        // so both must bear being run twice in a row.
        SetUp();
        land(5, 4, 1, EM::e_unit1);
        two_snapshots([](CGame_Step_Short&) {});
        CCell_changes_Move_Wave_Extended& c = start_wave(wave_cell(2, {5, 4}, k.to, EM::e_unit1, EM::e_unit1), 3);
        frame_at(0.3f); // the top of the jump
        // The ground position is linear in time and the height comes on top. For (7,4) that is u =
        // 3.5 + 2.1 = 5.6 and v = 4, so the sprite is expected at v = 5.
        const float u = 5 * 0.7f + k.to.x * 0.3f;
        const float v = 4 * 0.7f + k.to.y * 0.3f;
        expect_at(sprite(c, 1), u, v + k.height);
        EXPECT_NEAR(sprite(c, 1)->scale_x(), (1 + 1 / 1.5f) * k_unit, 1e-4f);
        // The shadow stays on the ground line and pales while the unit is up: 255 * (1 - 0.6333)
        // is about 93.5.
        EXPECT_NEAR(sprite(c, 2)->opacity(), 255 * (1 - 0.95f / 1.5f), 1.0f);
        frame_at(0.99f);
        EXPECT_LT(sprite(c, 1)->scale_x(), 1.1f * k_unit);
        TearDown();
    }
}

TEST_F(Turn_animations_test, ABoughtUnitPopsUpAndSettles)
{
    two_snapshots([](CGame_Step_Short& s) { s.m_map_units.f_at(5, 5) = EM::e_tree; });
    // A bought unit that is put straight on its tile has kind 1 and the same start and target, so
    // the animation is in the scale alone.
    CCell_changes_Move_Wave_Extended c0 = wave_cell(1, {5, 5}, {5, 5}, EM::e_tree, EM::e_tree);
    c0.m_bytes_4_11[1] = 1;
    CCell_changes_Move_Wave_Extended& c = start_wave(c0, 3);
    ASSERT_NE(sprite(c, 1), nullptr);
    // Checked before any frame is played: a sprite created at full size would flash for one frame.
    EXPECT_EQ(sprite(c, 1)->scale_x(), 0.0f);
    // The scale grows from 0, overshoots to 1.3 at 0.8125 of the wave (1625 ms) and is back at 1
    // by the end.
    const struct
    {
        float at, scale;
    } cases[] = {{0.0f, 0}, {0.8125f, 1.3f}, {0.999f, 1.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.at);
        frame_at(k.at);
        EXPECT_NEAR(sprite(c, 1)->scale_x() / k_unit, k.scale, 0.01f);
    }
}

// The purchase enters from (5,5), where a soldier of the same type already stands. The renderer
// must not take that soldier's sprite or shadow for the mover, or the standing unit would slide
// away.
TEST_F(Turn_animations_test, ABoughtSoldierEntersPastOneOfItsTypeWithASpriteOfItsOwn)
{
    land(5, 5, 1, EM::e_unit1);
    can_act(5, 5, 1, 1);
    two_snapshots([](CGame_Step_Short& s) { s.m_map_units.f_at(6, 5) = EM::e_unit1; });
    vx::Sprite* standing = cached(CGameScreen_Map::e_layer_units_able, 5, 5);
    vx::Sprite* standing_shadow = cached(CGameScreen_Map::e_layer_shadows, 5, 5);
    ASSERT_TRUE(standing && standing_shadow);
    CCell_changes_Move_Wave_Extended c0 = wave_cell(2, {5, 5}, {6, 5}, EM::e_unit1, 0);
    c0.m_bytes_4_11[1] = 1; // bought
    c0.m_bytes_4_11[2] = 0; // not on the map before
    CCell_changes_Move_Wave_Extended& c = start_wave(c0, 3);
    ASSERT_NE(sprite(c, 1), nullptr);
    EXPECT_NE(sprite(c, 1), standing);
    EXPECT_NE(sprite(c, 2), standing_shadow);
    for (const float f : {0.3f, 0.7f, 0.999f}) {
        SCOPED_TRACE(f);
        frame_at(f);
        EXPECT_TRUE(standing->visible());
        EXPECT_EQ(standing->parent(), &layer(CGameScreen_Map::e_layer_units_able));
        expect_at(standing, 5, 5);
        EXPECT_TRUE(standing_shadow->visible());
        expect_at(standing_shadow, 5, 5);
    }
    expect_at(sprite(c, 1), 6, 5);
}

TEST_F(Turn_animations_test, UndoPlaysTheMoveBackwards)
{
    land(6, 5, 1, EM::e_unit1);
    // Undo: the view shows the later snapshot; the current one is the state before the move.
    g_GS_Changes.m_steps_history.resize(1);
    // The copy keeps the soldier on (6,5) as the later state; the swap then puts it back on (5,5)
    // in snapshot 0, the state that the undo returns to.
    g_GS_Changes.m_steps_history.push_back(step());
    std::swap(step().m_step.m_map_units.f_at(5, 5), step().m_step.m_map_units.f_at(6, 5));
    g_change_nr_current_A = 1;
    g_change_nr_previou = 1;
    draw();
    g_change_nr_current_A = 0;
    // The record still reads (5,5) to (6,5) as in the forward move; mode 1 reverses it, so
    // fraction 0.75 gives 6 - 0.75 = 5.25.
    CCell_changes_Move_Wave_Extended& c = start_wave(wave_cell(2, {5, 5}, {6, 5}, EM::e_unit1, EM::e_unit1), 1);
    EXPECT_EQ(cached(9, 6, 5), nullptr);
    frame_at(0.0f);
    expect_at(sprite(c, 1), 6, 5);
    frame_at(0.75f);
    expect_at(sprite(c, 1), 5.25f, 5);
}

TEST_F(Turn_animations_test, ACaptureShowsTheNewColourAndBordersInTheLastHalfTile)
{
    land(6, 5, 1, EM::e_unit1);
    two_snapshots([](CGame_Step_Short& s) {
        std::swap(s.m_map_units.f_at(6, 5), s.m_map_units.f_at(7, 5));
        s.m_map_color.f_at(7, 5) = 1;
    });
    CCell_changes_Move_Wave_Extended c0 = wave_cell(3, {6, 5}, {7, 5}, EM::e_unit1, EM::e_unit1);
    // Byte 0 flags the change of owner and byte 3 names player 1 as the new one.
    c0.m_bytes_4_11[0] = 1;
    c0.m_bytes_4_11[3] = 1;
    CCell_changes_Move_Wave_Extended& c = start_wave(c0, 3);
    auto& borders = g_map_marks.m_changing_borders;
    ASSERT_FALSE(borders.empty());
    // The start of the wave must already have stored the border codes of both snapshots for the
    // captured tile. The entry is read again after later frames, so it has to stay in the map
    // while the wave runs.
    const auto entry = borders.find(CBPT(7, 5));
    ASSERT_NE(entry, borders.end());
    EXPECT_EQ(entry->second.m_before, CGameScreen_Map::f_border_code(step().m_step.m_map_color, 7, 5));
    EXPECT_EQ(entry->second.m_after,
              CGameScreen_Map::f_border_code(g_GS_Changes.m_steps_history[1].m_step.m_map_color, 7, 5));
    frame_at(0.4f); // 0.6 tiles away: no change yet
    ASSERT_NE(sprite(c, 0), nullptr);
    EXPECT_EQ(sprite(c, 0)->opacity(), 0);
    // The opacity follows the distance d still to go, as 255 * (0.5 - d) / 0.5 below half a tile:
    // d = 0.25 gives 127.
    frame_at(0.75f); // a quarter tile away: half way through the change
    EXPECT_NEAR(sprite(c, 0)->opacity(), 127, 1);
    // The clock goes back here. From the distance alone, 0.4 tiles, the opacity would be 51, so a
    // value of 127 or more shows that the highest one reached is kept.
    frame_at(0.6f); // the border fade never goes back
    EXPECT_GE(entry->second.m_opacity, 127);
    frame_at(0.999f);
    EXPECT_GE(sprite(c, 0)->opacity(), 253);
}

TEST_F(Turn_animations_test, AMergeFadesTheMoverAndTargetOutAndTheMergedUnitIn)
{
    land(5, 5, 1, EM::e_unit1);
    land(6, 5, 1, EM::e_unit1);
    two_snapshots([](CGame_Step_Short& s) {
        s.m_map_units.f_at(5, 5) = EM::e_empty;
        s.m_map_units.f_at(6, 5) = EM::e_unit2;
    });
    vx::Sprite* target = cached(8, 6, 5);
    CCell_changes_Move_Wave_Extended& c = start_wave(wave_cell(5, {5, 5}, {6, 5}, EM::e_unit1, EM::e_unit2), 3);
    // The trip takes about the first 0.66 of the wave, so 0.33 is half way. The merged unit has no
    // sprite until the fade begins.
    frame_at(0.33f);
    expect_at(sprite(c, 1), 5.5f, 5);
    EXPECT_EQ(sprite(c, 3), nullptr);
    // The rest of the wave is a cross-fade: (0.83 - 0.66) / 0.34 = 0.5, so the merged unit and the
    // old target are both near 127.
    frame_at(0.83f);
    ASSERT_NE(sprite(c, 3), nullptr);
    EXPECT_EQ(sprite(c, 3)->picture(), "png/u/unit2_N.png");
    EXPECT_NEAR(sprite(c, 3)->opacity(), 127, 2);
    EXPECT_NEAR(target->opacity(), 127, 2);
    frame_at(0.999f);
    EXPECT_GE(sprite(c, 3)->opacity(), 253);
    EXPECT_LE(sprite(c, 1)->opacity(), 2);
    expect_at(sprite(c, 1), 6, 5);
}

// In both kinds the attacker ends on its own tile. Its offset is 1.3 * f up to half time and 1.3 *
// (1 - f) after it, so it peaks at 0.65 tiles.
TEST_F(Turn_animations_test, CloseCapturesAndDowngradesBumpTowardsTheTargetAndBack)
{
    for (const int kind : {4, 6}) {
        SCOPED_TRACE(kind);
        SetUp();
        land(5, 5, 1, EM::e_unit3);
        land(6, 5, 2, EM::e_unit2);
        two_snapshots([](CGame_Step_Short& s) { s.m_map_units.f_at(6, 5) = EM::e_unit1; });
        vx::Sprite* target = cached(8, 6, 5);
        CCell_changes_Move_Wave_Extended c0 = wave_cell(kind, {5, 5}, {6, 5}, EM::e_unit3, EM::e_unit1);
        c0.m_bytes_4_11[6] = EM::e_unit2; // the target's unit before
        CCell_changes_Move_Wave_Extended& c = start_wave(c0, 3);
        frame_at(0.25f);
        expect_at(sprite(c, 1), 5 + 1.3f * 0.25f, 5);
        frame_at(0.5f);
        expect_at(sprite(c, 1), 5.65f, 5);
        frame_at(0.999f);
        expect_at(sprite(c, 1), 5 + 1.3f * 0.001f, 5);
        EXPECT_NEAR(sprite(c, 1)->scale_x(), k_unit, 1e-6f);
        if (kind == 6) {
            // The soldier before the downgrade fades out over the one after it.
            ASSERT_NE(sprite(c, 3), nullptr);
            EXPECT_EQ(sprite(c, 3)->picture(), "png/u/unit2_N.png");
            EXPECT_EQ(picture_of(8, 6, 5), "png/u/unit1.png");
            // Goes back from 0.999 to the middle of the second half, where the old soldier has
            // lost half of its opacity and the new one has gained half.
            frame_at(0.75f);
            EXPECT_NEAR(sprite(c, 3)->opacity(), 127, 1);
            EXPECT_NEAR(cached(8, 6, 5)->opacity(), 128, 1);
        } else {
            // A close capture leaves the target's unit alone, so the tile must still hold the very
            // same sprite object.
            EXPECT_EQ(cached(8, 6, 5), target);
        }
        TearDown();
    }
}

TEST_F(Turn_animations_test, TheUnitReplacedByACaptureOrAnAllysMoveVanishesAsTheMoverArrives)
{
    for (const int kind : {3, 7}) {
        SCOPED_TRACE(kind);
        SetUp();
        land(5, 5, 1, EM::e_unit2);
        // Kind 3 takes an enemy's tile; kind 7 enters one of player 3, who stands for the ally.
        // The fade must be the same for both.
        land(6, 5, kind == 3 ? 2 : 3, EM::e_tree);
        two_snapshots([](CGame_Step_Short&) {});
        vx::Sprite* replaced = cached(8, 6, 5);
        ASSERT_NE(replaced, nullptr);
        start_wave(wave_cell(kind, {5, 5}, {6, 5}, EM::e_unit2, EM::e_unit2), 3);
        frame_at(0.0f);
        EXPECT_EQ(replaced->opacity(), 255);
        // The opacity falls evenly over the whole wave, 255 * (1 - f), which is about 127 at half
        // time.
        frame_at(0.5f);
        EXPECT_NEAR(replaced->opacity(), 127, 1);
        frame_at(0.999f);
        EXPECT_LE(replaced->opacity(), 1);
        TearDown();
    }
}

// The visible sprites of the map, one line each, in a fixed order.
std::string visible_map_lines()
{
    std::istringstream in(vx::dump_scene(*g_G_Screen_Map.m_p_map_root));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find(" hidden") == std::string::npos && line.find(" pic=") != std::string::npos)
            lines.push_back(line); // what is drawn: empty holder nodes show nothing
    // Sorting makes the result independent of the order in which sprites were added, which differs
    // between a replay and a rebuild. Drawing order is therefore not compared.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + '\n';
    return out;
}

// One command of another player's turn replayed: the units before and after on two tiles.
struct Replay_case
{
    const char* name;
    // 2 is a move, 3 a capture, 4 a close capture, 5 a merge and 6 a downgrade.
    int kind;
    CBPT from, to;
    uint8_t from_before, to_before; // units
    uint8_t from_after, to_after;
    uint8_t moving, target_before, target_after; // the record's unit bytes
    int to_owner; // player 2 replays; player 1 is the enemy
};

// GoogleTest finds this by name and prints the case's name in failure messages instead of its raw
// bytes.
void PrintTo(const Replay_case& c, std::ostream* os) { *os << c.name; }

class Replay_end_test : public Turn_animations_test, public ::testing::WithParamInterface<Replay_case>
{
};

// Shadows and unit pictures of one tile as the view holds them.
std::string tile_units(int x, int y)
{
    // Walks the layer nodes instead of the sprite cache, so a visible sprite that a wave left
    // behind on the tile is counted too. A sprite 0.3 world units or more from the centre on
    // either axis is left out.
    const std::array<float, 2> centre = CGameScreen_Map::f_cell_centre(x, y);
    std::string out;
    for (int layer : {CGameScreen_Map::e_layer_units, CGameScreen_Map::e_layer_units_able, CGameScreen_Map::e_layer_shadows})
        for (const vx::NodePtr& child : g_G_Screen_Map.m_p_layer_node[layer]->children()) {
            const auto* sprite = dynamic_cast<const vx::Sprite*>(child.get());
            if (sprite && sprite->visible() && std::fabs(sprite->position().x - centre[0]) < 0.3f &&
                std::fabs(sprite->position().y - centre[1]) < 0.3f)
                out += std::to_string(layer) + ":" + sprite->picture() + " ";
        }
    return out;
}

// Plays one recorded move to its end, stores what is visible, then rebuilds the view from the end
// snapshot and expects the same. A stray sprite, a wrong picture or an unfinished fade that shows
// in the dump would make the two differ.
TEST_P(Replay_end_test, EndsOnTheSceneOfAFreshRebuild)
{
    const Replay_case& c = GetParam();
    land(c.from.x, c.from.y, 2, c.from_before);
    const bool captures = c.kind == 3 || c.kind == 4;
    land(c.to.x, c.to.y, c.to_owner, c.to_before);
    g_current_Player_nr = 2;
    g_GS_Changes.m_steps_history.resize(1);
    g_GS_Changes.m_steps_history.push_back(step());
    CGame_Step_Short& end = g_GS_Changes.m_steps_history[1].m_step;
    end.m_map_units.f_at(c.from.x, c.from.y) = c.from_after;
    end.m_map_units.f_at(c.to.x, c.to.y) = c.to_after;
    if (captures)
        end.m_map_color.f_at(c.to.x, c.to.y) = 2;
    g_change_nr_previou = 0;
    g_change_nr_current_A = 1;
    CMap_marks& map = g_map_marks;
    // The two owner layers start apart: lagging holds the colours before the move and leading
    // those after it. Lagging must have caught up when the wave is over.
    map.m_replay_owners_lagging = step().m_step.m_map_color;
    map.m_replay_owners_leading = end.m_map_color;
    CCell_changes_Move_Wave move;
    move.m_from_x = int8_t(c.from.x);
    move.m_from_y = int8_t(c.from.y);
    move.m_to_x = int8_t(c.to.x);
    move.m_to_y = int8_t(c.to.y);
    move.m_bl_owner_changed = captures;
    move.m_bl_not_purchase = 1;
    move.m_owner_after = end.m_map_color.f_at(c.to.x, c.to.y);
    move.m_unit_types[0] = c.moving;
    move.m_unit_types[1] = c.target_before;
    move.m_unit_types[2] = c.target_after;
    move.m_kind = c.kind;
    move.m_wave_nr = 1;
    g_GS_Changes.m_moves_list = {move};
    g_GS_Changes.m_animation_mode = 4;
    draw(); // the turn's start position; then the controller forms the first wave and starts it
    ASSERT_EQ(g_GS_Changes.m_animation_mode, 4);
    ASSERT_EQ(g_GS_Changes.m_wave_cells.size(), 1u);
    for (const float f : {0.1f, 0.5f, 0.7f, 0.9f, 1.0f})
        frame_at(f); // the last one ends the wave
    ASSERT_TRUE(g_GS_Changes.m_wave_cells.empty());
    if (c.kind != 4 && c.kind != 6) { // after a bump the replay draws the attacker, on its own tile
        EXPECT_EQ(step().m_step.m_map_units.f_at(c.to.x, c.to.y), c.to_after) << "snapshot 0 follows the replay";
    }
    EXPECT_EQ(map.m_replay_owners_lagging.f_at(c.to.x, c.to.y), captures ? 2 : c.to_owner);
    EXPECT_TRUE(map.m_changing_borders.empty());
    // The replay's result is stored as text because the reset and the draw below replace the scene
    // it came from.
    const std::string replayed = visible_map_lines();
    const std::string replayed_from = tile_units(c.from.x, c.from.y);
    const std::string replayed_to = tile_units(c.to.x, c.to.y);

    // With the mode, the end time and the cells cleared, the next draw shows snapshot 1 at rest
    // and starts no wave.
    g_GS_Changes.m_animation_mode = 0;
    g_GS_Changes.m_wave_end_ms = 0;
    g_GS_Changes.m_wave_cells.clear();
    gf_reset_map_renderer();
    draw();
    EXPECT_EQ(replayed_from, tile_units(c.from.x, c.from.y));
    EXPECT_EQ(replayed_to, tile_units(c.to.x, c.to.y));
    EXPECT_EQ(replayed, visible_map_lines());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Replay_end_test,
    ::testing::Values(
        // The captured soldier fades out as the mover arrives.
        Replay_case{"capture", 3, CBPT(6, 5), CBPT(7, 5), EM::e_unit2, EM::e_unit1, EM::e_empty, EM::e_unit2, EM::e_unit2,
                    EM::e_unit1, EM::e_unit2, 1},
        Replay_case{"merge", 5, CBPT(6, 5), CBPT(7, 5), EM::e_unit1, EM::e_unit1, EM::e_empty, EM::e_unit2, EM::e_unit1,
                    EM::e_unit1, EM::e_unit2, 2},
        Replay_case{"move", 2, CBPT(6, 5), CBPT(6, 6), EM::e_unit1, EM::e_empty, EM::e_empty, EM::e_unit1, EM::e_unit1, 0, 0,
                    2},
        // The attacker bumps and stays; the tile changes owner and keeps its farm.
        Replay_case{"close capture", 4, CBPT(6, 5), CBPT(7, 5), EM::e_unit2, EM::e_farm, EM::e_unit2, EM::e_farm, EM::e_unit2,
                    EM::e_farm, EM::e_farm, 1},
        // The attacker bumps and stays; the enemy soldier loses a grade.
        Replay_case{"downgrade", 6, CBPT(6, 5), CBPT(7, 5), EM::e_unit3, EM::e_unit2, EM::e_unit3, EM::e_unit1, EM::e_unit3,
                    EM::e_unit2, EM::e_unit1, 1}),
    [](const ::testing::TestParamInfo<Replay_case>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "close
        // capture" becomes "close_capture".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

class Coins_fly_test : public Turn_animations_test
{
protected:
    // The start tile goes into the low 16 bits and the target into the high 16, so a packed tile
    // must fit 16 bits or it would spill into the other.
    static CCoin_fly coin(CBPT from, CBPT to) { return CCoin_fly{uint32_t(from.f_packed()) | (uint32_t(to.f_packed()) << 16), 1.0f}; }
};

// Times from the first call: at 250 ms the first coin is half way, at 750 ms the second is, and at
// 1050 ms both are done. Each flight thus takes 500 ms, and the second begins when the first ends.
TEST_F(Coins_fly_test, TheSecondListWaitsForTheFirstAndAllAreDroppedAtTheEnd)
{
    draw();
    CGameScreen_Map& map = g_G_Screen_Map;
    // The first sprite stands on its coin's start tile, the second on its coin's target tile,
    // where it is expected to stay while it waits.
    vx::Sprite* first = map.f_create_any_sprite(5, 5, 13, 0, true, false, false, false, nullptr);
    vx::Sprite* second = map.f_create_any_sprite(8, 6, 13, 0, true, false, false, false, nullptr);
    ASSERT_TRUE(first && second);
    g_GS_Changes.m_coins_from = {coin({5, 5}, {7, 5})};
    g_GS_Changes.m_coins_to = {coin({6, 6}, {8, 6})};
    g_GS_Changes.m_coins_phase[0] = g_GS_Changes.m_coins_phase[1] = 1;
    map.onDraw__coins_fly_Animation();
    EXPECT_TRUE(first->visible());
    expect_at(first, 5, 5);
    m_driver->clock().advance(250);
    map.onDraw__coins_fly_Animation();
    expect_at(first, 6, 5);
    expect_at(second, 8, 6); // still waiting
    m_driver->clock().advance(500);
    map.onDraw__coins_fly_Animation();
    expect_at(second, 7, 6);
    m_driver->clock().advance(300);
    map.onDraw__coins_fly_Animation();
    // The sprites are hidden but still read through these pointers, so dropping the coins must not
    // destroy them.
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(second->visible());
    EXPECT_EQ(g_GS_Changes.m_coins_phase[0], 0);
    EXPECT_TRUE(g_GS_Changes.m_coins_from.empty() && g_GS_Changes.m_coins_to.empty());
}

TEST_F(Coins_fly_test, TheEndTurnButtonDropsTheCoinsAtOnce)
{
    draw();
    vx::Sprite* first = g_G_Screen_Map.f_create_any_sprite(5, 5, 13, 0, true, false, false, false, nullptr);
    g_GS_Changes.m_coins_from = {coin({5, 5}, {7, 5})};
    g_GS_Changes.m_coins_phase[0] = 1;
    g_G_Screen_Map.onDraw__coins_fly_Animation();
    ASSERT_TRUE(first->visible());
    // Phase 2 asks for the drop. The clock is not moved before the next call, so the coin must go
    // in mid-flight.
    g_GS_Changes.m_coins_phase[0] = g_GS_Changes.m_coins_phase[1] = 2;
    g_G_Screen_Map.onDraw__coins_fly_Animation();
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(g_GS_Changes.m_coins_from.empty());
}

} // namespace
