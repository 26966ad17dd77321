// The bounce, the wobble, the breathing capitals and the sea pulse in the map draw, at chosen instants.
#include "map_effects_fixture.h"
#include "view/game_screen_play.h"

namespace {

constexpr float k_unit_scale = 1.0f / 224;

class Map_motion_effects_test : public Map_effects_test
{
protected:
    // A soldier with an attack left (selected), one without, and a capital that can buy.
    void paint_and_draw()
    {
        land(6, 4, 1, EM::e_unit1);
        land(6, 5, 1, EM::e_unit2);
        land(7, 4, 1, EM::e_capital);
        can_act(6, 4, 1, 1);
        can_act(6, 5, 0, 1);
        step().m_capitals_able_to_buy.insert(CBPT(7, 4));
        settle();
        draw();
        g_map_marks.m_selected_unit_cell = {EM::e_unit1, 6, 4};
        g_G_Screen_Map.m_bl_restart_bounce_asked = 0;
        g_G_Screen_Map.m_bounce_start_ms = 0;
    }
    // Where the bounce puts cell (x, y)'s sprite: `along` the row and `up` rows away from its centre.
    static vx::Vec2 moved(int x, int y, float along, float up)
    {
        const vx::Vec2 c = centre(x, y);
        if (CMap::m_bl_tiles_vertically_straight)
            return {c.x + 0.857f * along, c.y + up};
        return {c.x + along, c.y + 0.857f * up};
    }
};

TEST_F(Map_motion_effects_test, UnitsHopByTheirAttacksLeftWithTheirShadows)
{
    paint_and_draw();
    // 1200 ms: the top of a hop (S = 1), the wobble through the middle.
    draw_at(1200);
    const vx::Vec2 hop4 = moved(6, 4, 0, 0.25f);
    EXPECT_AT(cached(9, 6, 4)->position(), hop4.x, hop4.y);
    const vx::Vec2 hop16 = moved(6, 5, 0, 1.0f / 16);
    EXPECT_AT(cached(9, 6, 5)->position(), hop16.x, hop16.y);
    vx::Sprite* shadow = cached(10, 6, 4);
    ASSERT_TRUE(shadow);
    EXPECT_FLOAT_EQ(shadow->scale_x(), 1.25f * k_unit_scale);
    EXPECT_EQ(shadow->opacity(), 127);
    const vx::Vec2 low = moved(6, 4, 0, 0.25f / 4);
    EXPECT_AT(shadow->position(), low.x, low.y);
    EXPECT_FLOAT_EQ(cached(8, 7, 4)->scale_x(), k_unit_scale);
    EXPECT_FLOAT_EQ(cached(9, 6, 4)->scale_x(), k_unit_scale);

    // 1600 ms: at rest, the selected unit wobbled fully to one side; the capital at its widest.
    draw_at(1600);
    const vx::Vec2 left = moved(6, 4, -0.125f, 0);
    EXPECT_AT(cached(9, 6, 4)->position(), left.x, left.y);
    EXPECT_AT(cached(10, 6, 4)->position(), left.x, left.y);
    EXPECT_AT(cached(9, 6, 5)->position(), centre(6, 5).x, centre(6, 5).y);
    EXPECT_FLOAT_EQ(cached(10, 6, 4)->scale_x(), k_unit_scale);
    EXPECT_EQ(cached(10, 6, 4)->opacity(), 255);
    EXPECT_FLOAT_EQ(cached(8, 7, 4)->scale_x(), 1.1f * k_unit_scale);
}

TEST_F(Map_motion_effects_test, VerticalTilesHopAlongTheOtherAxis)
{
    CMap::m_bl_tiles_vertically_straight = true;
    paint_and_draw();
    draw_at(2000); // e = 400, u = 400: the top of the hop, wobble 0
    const vx::Vec2 hop = moved(6, 4, 0, 0.25f);
    EXPECT_AT(cached(9, 6, 4)->position(), hop.x, hop.y);
    draw_at(2400); // e = 0, u = 800: at rest, the wobble at its other side
    const vx::Vec2 right = moved(6, 4, 0.125f, 0);
    EXPECT_AT(cached(9, 6, 4)->position(), right.x, right.y);
}

TEST_F(Map_motion_effects_test, RestartWhileOffGivesOnePassAtRest)
{
    paint_and_draw();
    CGameScreen_Map& m = g_G_Screen_Map;
    g_G_Screen_Play.m_visual_settings.m_bl_units_bounce = 0;
    m.m_bl_restart_bounce_asked = 1;
    cached(9, 6, 5)->set_position(0, 0);
    draw_at(5300);
    EXPECT_FALSE(m.m_bl_restart_bounce_asked);
    EXPECT_EQ(m.m_bounce_start_ms, 5300);
    EXPECT_AT(cached(9, 6, 5)->position(), centre(6, 5).x, centre(6, 5).y);
    const vx::Vec2 left = moved(6, 4, -0.125f, 0);
    EXPECT_AT(cached(9, 6, 4)->position(), left.x, left.y);
    EXPECT_EQ(cached(10, 6, 5)->opacity(), 255);
    EXPECT_FLOAT_EQ(cached(10, 6, 5)->scale_x(), k_unit_scale);

    cached(9, 6, 5)->set_position(0, 0);
    draw_at(5700);
    EXPECT_AT(cached(9, 6, 5)->position(), 0, 0);
}

TEST_F(Map_motion_effects_test, NoBounceDuringAnAnimationOrForABot)
{
    paint_and_draw();
    cached(9, 6, 5)->set_position(0, 0);
    g_GS_Changes.m_animation_mode = 3;
    draw_at(1200);
    EXPECT_AT(cached(9, 6, 5)->position(), 0, 0);
    g_GS_Changes.m_animation_mode = 0;
    gpGI->m_players[0].m_bl_human = false;
    draw_at(1300);
    EXPECT_AT(cached(9, 6, 5)->position(), 0, 0);
}

TEST_F(Map_motion_effects_test, UnitThatChangedGetsANewSpriteAndShadow)
{
    paint_and_draw();
    step().m_step.m_map_units.f_at(6, 5) = EM::e_unit3;
    draw_at(1200);
    EXPECT_EQ(picture_of(9, 6, 5), "png/u/unit3_N.png");
    EXPECT_EQ(picture_of(10, 6, 5), "png/shadow.png");
    const vx::Vec2 hop = moved(6, 5, 0, 1.0f / 16);
    EXPECT_AT(cached(9, 6, 5)->position(), hop.x, hop.y);
}

TEST_F(Map_motion_effects_test, SeaSpritesPulseOrShowTheColourValues)
{
    paint_and_draw();
    const auto& sea = g_G_Screen_Map.m_p_sea_sprite;
    ASSERT_TRUE(sea[0] && sea[1]);
    draw_at(20000);
    EXPECT_EQ(sea[0]->opacity(), 191);
    EXPECT_EQ(sea[1]->opacity(), 64);

    g_G_Screen_Play.m_visual_settings = {};
    g_G_Screen_Play.m_visual_settings.m_bl_sea_changes = 0;
    g_G_Screen_Play.m_visual_settings.m_sea_0 = 255;
    g_G_Screen_Play.m_visual_settings.m_sea_1 = 255;
    // The sea also changes while a bot thinks.
    g_GS_Changes.m_bl_bot_thinking = 1;
    draw_at(21000);
    EXPECT_EQ(sea[0]->opacity(), 190);
    EXPECT_EQ(sea[1]->opacity(), 127);
    g_GS_Changes.m_bl_bot_thinking = 0;
}

} // namespace
