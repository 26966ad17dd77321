// The selection display and the attack and defence icons in the map draw, at chosen instants.
#include "core/map_edit_wrapper.h"
#include "map_effects_fixture.h"
#include "view/game_screen_play.h"

namespace {

class Map_selection_effects_test : public Map_effects_test
{
protected:
    // An own province of a soldier and a capital, a foreign tile and land without owner.
    void paint_and_draw()
    {
        land(6, 4, 1, EM::e_unit1);
        land(6, 5, 1, EM::e_capital);
        land(7, 4, 2);
        land(8, 4, E_map_color::e_no_owner);
        can_act(6, 4, 1, 1);
        settle();
        draw();
    }
    static void select(int x, int y, int move_range, int protect_range)
    {
        CMap_marks& m = g_map_marks;
        m.m_selected_cell[0] = x;
        m.m_selected_cell[1] = y;
        // The applied values differ, so that the next draw takes the ranges.
        m.m_selected_ranges[0] = move_range;
        m.m_selected_ranges[1] = !move_range;
        m.m_selected_ranges[2] = protect_range;
        m.m_selected_ranges[3] = !protect_range;
    }
    static vx::Node& move_node() { return *g_G_Screen_Map.m_p_move_range_node; }
    static vx::Node& protect_node() { return *g_G_Screen_Map.m_p_protect_range_node; }
    static float ring_angle(int i) { return g_G_Screen_Map.m_p_move_rings[i]->rotation(); }
};

TEST_F(Map_selection_effects_test, TargetTilePulsesUnlessAUnitIsTheTarget)
{
    paint_and_draw();
    vx::Sprite* target = g_G_Screen_Map.f_create_background_sprite(7, 4, 7, 2, true, false);
    ASSERT_TRUE(target);
    select(7, 4, 0, 0);
    draw_at(6000);
    EXPECT_EQ(target->opacity(), 191);
    draw_at(6500);
    EXPECT_EQ(target->opacity(), 236);
    draw_at(7000);
    EXPECT_EQ(target->opacity(), 255);

    g_map_marks.m_selected_TO_unit = 1;
    draw_at(8000);
    EXPECT_EQ(target->opacity(), 255);
    // A selected tile without a layer 7 sprite is passed over.
    g_map_marks.m_selected_TO_unit = 0;
    select(8, 4, 0, 0);
    draw_at(9000);
    EXPECT_EQ(target->opacity(), 255);
}

TEST_F(Map_selection_effects_test, MoveRingsSpanTheRangeAndTurnAgainstEachOther)
{
    paint_and_draw();
    g_GS_Changes.m_tap_state = 3;
    select(6, 4, 2, 0);
    draw_at(24321 + 24321 / 4);
    EXPECT_TRUE(move_node().visible());
    EXPECT_FLOAT_EQ(move_node().scale_x(), 5.0f / 256);
    EXPECT_EQ(move_node().opacity(), 70);
    EXPECT_AT(move_node().position(), centre(6, 4).x, centre(6, 4).y);
    EXPECT_NEAR(ring_angle(0), 90, 0.01);
    EXPECT_NEAR(ring_angle(1), -90, 0.01);
    EXPECT_EQ(g_map_marks.m_selected_ranges[1], 2);
    EXPECT_FALSE(protect_node().visible());

    // A negative distance: the same size, turning the other way at twice the speed.
    select(6, 4, -2, 0);
    draw_at(12160 * 3 + 3040);
    EXPECT_FLOAT_EQ(move_node().scale_x(), 5.0f / 256);
    EXPECT_NEAR(ring_angle(0), -90, 0.01);
    EXPECT_NEAR(ring_angle(1), 90, 0.01);

    // Distance and applied value both 0: the ring is left as it is.
    g_map_marks.m_selected_ranges[0] = g_map_marks.m_selected_ranges[1] = 0;
    move_node().set_opacity(5);
    draw_at(50000);
    EXPECT_EQ(move_node().opacity(), 5);
    EXPECT_TRUE(move_node().visible());
}

TEST_F(Map_selection_effects_test, MoveRingShowsOnOwnTilesOrWhileChoosingATarget)
{
    paint_and_draw();
    const struct {
        int x, tap_state, in_editor, paint_mode;
        bool visible, turning;
    } cases[] = {
        {6, 0, 0, 1, true, true},   // own tile, the unit can move
        {7, 0, 0, 1, false, true},  // foreign tile: hidden, turning for the unit that can move
        {7, 3, 0, 1, true, true},   // foreign tile while choosing a target
        {7, 0, 1, 0, true, false},  // the editor with painting off: shown, still
        {7, 0, 1, 1, false, false}, // the editor while painting
    };
    for (const auto& c : cases) {
        g_GS_Changes.m_tap_state = c.tap_state;
        g__ME.m_bl_in_editor = static_cast<unsigned char>(c.in_editor);
        g__ME.m_paint_switch = c.paint_mode;
        g_map_marks.m_selected_unit_cell = {EM::e_unit1, 6, 4};
        g_G_Screen_Map.m_p_move_rings[0]->set_rotation(1);
        select(c.x, 4, 3, 0);
        draw_at(24321 * 2 + 24321 / 2);
        EXPECT_EQ(move_node().visible(), c.visible) << c.x << " " << c.tap_state << " " << c.in_editor;
        EXPECT_EQ(ring_angle(0) != 1, c.turning) << c.x << " " << c.tap_state << " " << c.in_editor;
    }
}

TEST_F(Map_selection_effects_test, ProtectRingOnlyInTheEditorWithPaintingOff)
{
    paint_and_draw();
    g__ME.m_bl_in_editor = 1;
    g__ME.m_paint_switch = 0;
    select(6, 4, 0, 3);
    draw_at(5000);
    EXPECT_TRUE(protect_node().visible());
    EXPECT_FLOAT_EQ(protect_node().scale_x(), 7.0f / 256);
    EXPECT_EQ(protect_node().opacity(), 140);
    EXPECT_AT(protect_node().position(), centre(6, 4).x, centre(6, 4).y);
    EXPECT_EQ(g_G_Screen_Map.m_p_protect_ring->rotation(), 0);

    g__ME.m_bl_in_editor = 0;
    select(6, 4, 0, 2);
    draw_at(6000);
    EXPECT_FALSE(protect_node().visible());
    EXPECT_EQ(g_map_marks.m_selected_ranges[3], 2);
}

class Map_icons_test : public Map_selection_effects_test
{
protected:
    // Protection 2 on the own soldier's tile, reach 5 on the foreign tile, nothing elsewhere.
    void set_influence()
    {
        CInfluence_maps& maps = g_GS_Changes.m_influence_maps;
        std::fill(std::begin(maps.m_protection), std::end(maps.m_protection), 0);
        std::fill(std::begin(maps.m_threat), std::end(maps.m_threat), 0);
        std::fill(std::begin(maps.m_reach), std::end(maps.m_reach), 0);
        maps.m_protection[CInfluence_maps::f_index(6, 4)] = 2;
        maps.m_reach[CInfluence_maps::f_index(6, 4)] = 3;
        maps.m_reach[CInfluence_maps::f_index(7, 4)] = 5;
        g_map_marks.m_bl_influence_fresh = 1;
        // Forces the next draw to apply the icons again.
        g_G_Screen_Map.m_bl_AD_icons_shown = !g_G_Screen_Map.m_bl_AD_icons_wanted;
    }
    static vx::Node& icons() { return layer(CGameScreen_Map::e_layer_icons); }
};

TEST_F(Map_icons_test, EyeModeTwoShowsTheIconsOfProtectionAndDanger)
{
    paint_and_draw();
    ASSERT_TRUE(g_G_Screen_Map.m_bl_AD_icons_wanted);
    set_influence();
    icons().set_opacity(0);
    draw();
    EXPECT_TRUE(icons().visible());
    EXPECT_EQ(icons().opacity(), 255);
    EXPECT_EQ(picture_of(11, 6, 4), "png/ad/ad_0_2_1.png");
    EXPECT_EQ(picture_of(11, 7, 4), "png/ad/ad_4_0_0.png");
    EXPECT_EQ(picture_of(11, 6, 5), "none");
    EXPECT_EQ(picture_of(11, 8, 4), "none");

    // Without the protection the own tile's icon hides; the foreign one stays.
    g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(6, 4)] = 0;
    g_G_Screen_Map.m_bl_AD_icons_shown = 0;
    draw();
    ASSERT_TRUE(cached(11, 6, 4));
    EXPECT_FALSE(cached(11, 6, 4)->visible());
    EXPECT_TRUE(cached(11, 7, 4)->visible());
    // Protection again: the hidden icon is shown again.
    g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(6, 4)] = 2;
    g_G_Screen_Map.m_bl_AD_icons_shown = 0;
    draw();
    EXPECT_TRUE(cached(11, 6, 4)->visible());

    // Eye mode 0: the change is seen by the next draw and the layer hides.
    EGGI::g_button_icon_EYE_mode = 0;
    draw();
    EXPECT_FALSE(g_G_Screen_Map.m_bl_AD_icons_wanted);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode__old, 0);
    EXPECT_FALSE(icons().visible());
}

TEST_F(Map_icons_test, IconsAreWantedOnlyForALocalHumanOutsideWavesAndTheEditor)
{
    paint_and_draw();
    const auto wanted = [] {
        g_G_Screen_Map.f_ask_for__refresh_attack_defence_icons_visibility();
        return g_G_Screen_Map.m_bl_AD_icons_wanted != 0;
    };
    EXPECT_TRUE(wanted());
    gpGI->m_players[0].m_bl_local = false;
    EXPECT_FALSE(wanted());
    gpGI->m_players[0].m_bl_local = true;
    g_current_Player_nr = 2; // a bot
    EXPECT_FALSE(wanted());
    g_current_Player_nr = 9;
    EXPECT_FALSE(wanted());
    g_current_Player_nr = 1;
    g_GS_Changes.m_wave_end_ms = 5000;
    EXPECT_FALSE(wanted());
    g_GS_Changes.m_wave_end_ms = 0;
    g__ME.m_edit_mode = 1;
    EXPECT_FALSE(wanted());
    g__ME.m_edit_mode = -2;
    EXPECT_TRUE(wanted());
    EGGI::g_button_icon_EYE_mode = 0;
    EXPECT_FALSE(wanted());
}

TEST_F(Map_icons_test, TimedShowSetsTheHoldOpacityOnceAndEnds)
{
    EGGI::g_button_icon_EYE_mode = 1;
    paint_and_draw();
    set_influence();
    draw();
    ASSERT_TRUE(icons().visible());
    CGameScreen_Map& m = g_G_Screen_Map;
    m.m_AD_icons_show_start_ms = 10000;
    m.m_bl_AD_icons_hold_reached = 0;

    draw_at(10500);
    EXPECT_EQ(icons().opacity(), 127);
    draw_at(11000);
    EXPECT_EQ(icons().opacity(), 255);
    EXPECT_FALSE(m.m_bl_AD_icons_hold_reached);
    draw_at(11001);
    EXPECT_TRUE(m.m_bl_AD_icons_hold_reached);
    icons().set_opacity(9);
    draw_at(11900);
    EXPECT_EQ(icons().opacity(), 9);
    draw_at(12500);
    EXPECT_EQ(icons().opacity(), 128);
    draw_at(13001);
    EXPECT_EQ(icons().opacity(), 0);
    EXPECT_EQ(m.m_AD_icons_show_start_ms, 0);
    icons().set_opacity(40);
    draw_at(13500);
    EXPECT_EQ(icons().opacity(), 40);
}

} // namespace
