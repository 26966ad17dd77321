// A request 2 drawn in place ends on the scene of a full rebuild: every scenario is played twice,
// once redrawing in place and once emptying and rebuilding the layers, and the map's scene dumps
// must match after every drawing of the layers and after every frame.
#include "touch_play_fixture.h"
#include "platform/engine/scene_dump.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Player 1 (human): rows 3 and 4 from its capital (6,4), soldiers on (7,3), (7,4), (8,4) and
// (9,4), and a second province (9,6)-(10,6) with its capital on (10,6). Player 2 (a bot): row 5
// from its capital (5,5) to (11,5), between player 1's two provinces.
class Redraw_in_place_test : public Touch_play_test
{
protected:
    void set_up_game(int wave_ms)
    {
        for (int x = 6; x <= 9; ++x)
            land(x, 3, 1);
        for (int x = 6; x <= 10; ++x)
            land(x, 4, 1);
        for (int x = 5; x <= 11; ++x)
            land(x, 5, 2);
        land(9, 6, 1);
        land(10, 6, 1);
        step().m_step.m_map_units.f_at(6, 4) = EM::e_capital;
        step().m_step.m_map_units.f_at(10, 6) = EM::e_capital;
        step().m_step.m_map_units.f_at(5, 5) = EM::e_capital;
        for (const CBPT soldier : {CBPT(7, 3), CBPT(7, 4), CBPT(9, 4)}) {
            step().m_step.m_map_units.f_at(soldier.x, soldier.y) = EM::e_unit1;
            can_act(soldier.x, soldier.y, 1, 1);
        }
        step().m_step.m_map_units.f_at(8, 4) = EM::e_unit2;
        can_act(8, 4, 1, 1);
        settle();
        for (auto& [id, province] : step().m_countries_list)
            province.m_money = 500;
        gpGI->m_players.resize(2);
        gpGI->m_players_Q = 2;
        gpGI->m_players[0].m_ally_nr = gpGI->m_players[1].m_ally_nr = 0;
        gpGI->m_players[1].m_bl_human = false;
        gpGI->m_players[1].m_bot_level = 2;
        gpGI->m_p_GSA_archive.push_back(new CGame_Step_Short(step().m_step));
        gpGI->m_max_move_distance = 4;
        g_current_archive_nr = 0;
        g_GS_Changes.m_bl_game_running = 1;
        // The icons shown for a while after each refresh, from the first draw on, as at start-up.
        EGGI::g_button_icon_EYE_mode = 1;
        EGGI::g_button_icon_EYE_mode__old = 0;
        g_GS_Changes.m_anim_factor = wave_ms > 0 ? 1.0f : 0.0f;
        g_GS_Changes.m_anim_base_ms_human = float(wave_ms);
        show_map();
    }

    static std::string map_scene() { return vx::dump_scene(*g_G_Screen_Map.m_p_map_root); }
    // The layers a request 2 draws, for the frames in between.
    static std::string game_layers_scene()
    {
        std::string scene;
        for (int layer = 0; layer < CGameScreen_Map::k_layers; ++layer)
            if (CGameScreen_Map::f_is_game_layer(layer))
                scene += vx::dump_scene(*g_G_Screen_Map.m_p_layer_node[layer]);
        return scene;
    }

    // Frames until the animation is over, the scene kept after each.
    void play_out(std::vector<std::string>& scenes)
    {
        for (int i = 0; i < 24; ++i) {
            frames(1);
            scenes.push_back(game_layers_scene());
        }
    }

    // One scenario played from a fresh game: the scene after every drawing of the layers and
    // after every frame.
    std::vector<std::string> play(const std::vector<std::function<void()>>& steps, int wave_ms, bool in_place)
    {
        SetUp();
        set_up_game(wave_ms);
        g_G_Screen_Map.m_bl_redraw_in_place = in_place;
        std::vector<std::string> scenes;
        g_G_Screen_Map.m_on_layers_drawn = [&scenes] { scenes.push_back(map_scene()); };
        play_out(scenes);
        for (const auto& s : steps) {
            s();
            scenes.push_back(map_scene());
            play_out(scenes);
        }
        g_G_Screen_Map.m_on_layers_drawn = nullptr;
        TearDown();
        return scenes;
    }

public:
    static std::function<void()> command(uint8_t type, CBPT to, CBPT from)
    {
        return [=] { ASSERT_TRUE(g_GS_Changes.f_user_command(type, uint8_t(to.x), uint8_t(to.y), uint8_t(from.x), uint8_t(from.y))); };
    }
    static std::function<void()> buy(uint8_t type, CBPT on) { return command(type, on, gf_is_soldier_type(type) ? CBPT(0, 0) : on); }
    // The undo and redo buttons: an animation still running ends first, as a press does.
    static std::function<void()> history(bool undo)
    {
        return [=] {
            if (g_GS_Changes.m_wave_end_ms != 0)
                g_GS_Changes.f_Animation_end_now();
            g_G_Screen_Map.m_bl_restart_bounce_asked = 1;
            g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
            ASSERT_TRUE(undo ? g_GS_Changes.f_undo_last_command() : g_GS_Changes.f_redo_next_command());
        };
    }
    std::function<void()> tap(CBPT cell)
    {
        return [=, this] { touch_cell(cell.x, cell.y); };
    }
    // The end-turn button; the bot plays its turn until the human's turn is back.
    void run_frames(int n) { frames(n); }
    std::function<void()> turn_round()
    {
        return [this] {
            g_GS_Changes.f_pass_the_turn();
            g_GS_Changes.f_current_Player_Turn__pass(true);
            for (int i = 0; i < 400 && g_current_Player_nr != 1; ++i)
                frames(1);
            ASSERT_EQ(g_current_Player_nr, 1);
        };
    }
};

using T = Redraw_in_place_test;
using Steps = std::vector<std::function<void()>>;

struct Scenario
{
    const char* name;
    Steps (*steps)(T&);
    int wave_ms; // 0: no animation
};

void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name << (c.wave_ms ? ", animated" : ", without animation"); }

Steps move_undo_redo(T& t) { return {t.tap({8, 4}), t.tap({8, 3}), T::history(true), T::history(false), T::history(true)}; }
Steps capture_splitting_a_province(T&) { return {T::command(EM::e_unit2, {8, 5}, {8, 4}), T::history(true), T::history(false)}; }
Steps capture_joining_own_provinces(T&) { return {T::command(EM::e_unit1, {9, 5}, {9, 4}), T::history(true), T::history(false)}; }
Steps soldiers_merged(T&) { return {T::command(EM::e_unit1, {7, 4}, {7, 3}), T::history(true)}; }
// A soldier on own land, a farm, a soldier taking enemy land; the last two undone.
Steps purchases(T&)
{
    return {T::buy(EM::e_unit1, {8, 3}), T::buy(EM::e_farm, {6, 3}), T::buy(EM::e_unit1, {7, 5}), T::history(true), T::history(true)};
}
// Each command cuts the last one's wave.
Steps commands_in_a_row(T&)
{
    return {[] {
                T::command(EM::e_unit2, {8, 5}, {8, 4})();
                T::command(EM::e_unit1, {7, 5}, {7, 4})();
            },
            [] {
                T::command(EM::e_unit1, {7, 4}, {7, 3})();
                T::history(true)();
                T::history(true)();
            }};
}
Steps bots_turn(T& t) { return {T::command(EM::e_unit1, {9, 5}, {9, 4}), t.turn_round()}; }
Steps turn_replayed_from_its_start(T& t)
{
    return {T::command(EM::e_unit2, {8, 5}, {8, 4}), T::command(EM::e_unit1, {7, 5}, {7, 4}), [&t] {
                g_GS_Changes.f_got_a_moves(true);
                t.run_frames(30);
            }};
}
Steps soldier_selected_let_go_moved(T& t) { return {t.tap({9, 4}), t.tap({9, 4}), t.tap({9, 4}), t.tap({9, 5})}; }

class Redraw_in_place_scenario : public Redraw_in_place_test, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(Redraw_in_place_scenario, EndsOnTheSceneOfAFullRebuild)
{
    const Scenario& scenario = GetParam();
    const std::vector<std::string> rebuilt = play(scenario.steps(*this), scenario.wave_ms, false);
    const std::vector<std::string> in_place = play(scenario.steps(*this), scenario.wave_ms, true);
    ASSERT_EQ(in_place.size(), rebuilt.size());
    for (size_t i = 0; i < rebuilt.size(); ++i)
        ASSERT_EQ(in_place[i], rebuilt[i]) << "scene " << i;
    SetUp(); // for the fixture's own TearDown
}

std::vector<Scenario> scenarios()
{
    const std::pair<const char*, Steps (*)(T&)> table[] = {
        {"a move, its undo and redo, by taps", move_undo_redo},
        {"a capture that splits the enemy's province, undone and redone", capture_splitting_a_province},
        {"a capture that joins two own provinces", capture_joining_own_provinces},
        {"two soldiers merged", soldiers_merged},
        {"purchases, undone", purchases},
        {"commands in a row", commands_in_a_row},
        {"the turn passes to the bot and comes back", bots_turn},
        {"a turn's commands replayed from its start", turn_replayed_from_its_start},
        {"a soldier selected and let go, then moved", soldier_selected_let_go_moved},
    };
    std::vector<Scenario> all;
    for (const auto& [name, steps] : table)
        for (const int wave_ms : {200, 0})
            all.push_back({name, steps, wave_ms});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Redraw_in_place_scenario, ::testing::ValuesIn(scenarios()));

TEST_F(Redraw_in_place_test, ACommandAndItsUndoKeepTheSpritesOfTilesTheyDoNotChange)
{
    set_up_game(200);
    vx::Sprite* far_land = cached(CGameScreen_Map::e_layer_land, 10, 6);
    vx::Sprite* far_border = cached(CGameScreen_Map::e_layer_borders, 6, 3);
    vx::Sprite* far_unit = cached(CGameScreen_Map::e_layer_units, 5, 5);
    ASSERT_TRUE(far_land && far_border && far_unit);
    const std::string before = picture_of(CGameScreen_Map::e_layer_land, 8, 5);
    command(EM::e_unit2, {8, 5}, {8, 4})();
    frames(24);
    EXPECT_NE(picture_of(CGameScreen_Map::e_layer_land, 8, 5), before);
    history(true)();
    frames(24);
    ASSERT_EQ(g_change_nr_current_A, 0);
    EXPECT_EQ(picture_of(CGameScreen_Map::e_layer_land, 8, 5), before);
    EXPECT_EQ(cached(CGameScreen_Map::e_layer_land, 10, 6), far_land);
    EXPECT_EQ(cached(CGameScreen_Map::e_layer_borders, 6, 3), far_border);
    EXPECT_EQ(cached(CGameScreen_Map::e_layer_units, 5, 5), far_unit);
}

} // namespace
