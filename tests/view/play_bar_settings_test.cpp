// The view settings: start-up reading with bounds, writing back, and the unit movement speed.
#include "play_bar_fixture.h"

#include "common/app_globals.h"
#include "platform/engine/settings_store.h"
#include "view/view_settings.h"

namespace {

// Loading and saving work on the global play bar's settings, so TearDown puts the default block
// back for the tests that follow.
class Play_bar_settings_test : public Play_bar_test
{
protected:
    void SetUp() override
    {
        Play_bar_test::SetUp();
        vx::settings_store_open_in_memory();
    }
    void TearDown() override
    {
        vx::settings_store_close();
        g_G_Screen_Play.m_visual_settings = CVisual_settings();
        Play_bar_test::TearDown();
    }
    static CVisual_settings& block() { return g_G_Screen_Play.m_visual_settings; }
};

} // namespace

TEST_F(Play_bar_settings_test, EmptyStoreGivesTheDefaults)
{
    gf_load_view_settings();
    EXPECT_EQ(block().m_unit_movement_speed_idx, 3);
    EXPECT_EQ(block().m_sea_0, 128);
    EXPECT_EQ(block().m_bl_show_auto_move_b, 1);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme, 1);
    // The built theme differs from the chosen one, and the old eye mode from the new, so the first
    // refresh after loading sees a change and sets the pictures.
    EXPECT_EQ(g_G_Screen_Play.m_button_theme_built, 0);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 1);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode__old, 0);
    EXPECT_EQ(EGGI::g_button_Twist_mode, 0);
    // Index 3 is 250 ms of the slowest 2000.
    EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_factor_setting, 0.125f);
}

// Values out of range go to the nearest bound: 0 to 7 for the theme, 0 to 2 for the eye mode and 0
// to 255 for the sea colours. A stored 12 therefore gives theme 7 and eye mode 2 but stays 12 for
// the sea.
TEST_F(Play_bar_settings_test, StoredValuesThatIndexATableAreBounded)
{
    struct Case
    {
        int stored;
        int theme, eye, sea;
    };
    for (const Case c : {Case{-3, 0, 0, 0}, Case{12, 7, 2, 12}, Case{400, 7, 2, 255}, Case{5, 5, 2, 5}}) {
        SCOPED_TRACE(c.stored);
        vx::settings_set_integer("visual_settings__button_color", c.stored);
        vx::settings_set_integer("visual_settings__AD_mode", c.stored);
        vx::settings_set_integer("visual_settings__sea_0", c.stored);
        vx::settings_set_integer("visual_settings__sea_1", c.stored);
        gf_load_view_settings();
        EXPECT_EQ(g_G_Screen_Play.m_button_theme, c.theme);
        EXPECT_EQ(EGGI::g_button_icon_EYE_mode, c.eye);
        EXPECT_EQ(block().m_sea_0, c.sea);
        EXPECT_EQ(block().m_sea_1, c.sea);
        // Must hold for theme 0 as well, which the stored -3 gives, so a fixed 0 for the built
        // theme would not do.
        EXPECT_NE(g_G_Screen_Play.m_button_theme_built, g_G_Screen_Play.m_button_theme);
    }
}

TEST_F(Play_bar_settings_test, SavedSettingsReadBackUnchanged)
{
    block() = {5, 0, 1, 10, 20, 0, 1, 0, 1};
    g_G_Screen_Play.m_button_theme = 6;
    EGGI::g_button_Twist_mode = 1;
    EGGI::g_button_icon_EYE_mode = 2;
    gf_save_view_settings();
    // The block and both modes are wiped, so the values checked below can only come from the
    // store.
    block() = CVisual_settings();
    EGGI::g_button_Twist_mode = EGGI::g_button_icon_EYE_mode = 0;
    gf_load_view_settings();
    EXPECT_EQ(block().m_unit_movement_speed_idx, 5);
    EXPECT_EQ(block().m_bl_units_bounce, 0);
    EXPECT_EQ(block().m_sea_1, 20);
    EXPECT_EQ(block().m_bl_show_nxt_p_b, 0);
    EXPECT_EQ(g_G_Screen_Play.m_button_theme, 6);
    EXPECT_EQ(EGGI::g_button_Twist_mode, 1);
    EXPECT_EQ(EGGI::g_button_icon_EYE_mode, 2);
}

// The factor is the step's duration divided by 2000 ms. Index 9 is taken as the slowest, factor 1,
// and -1 as the fastest, 0. Online, indexes above 4 count as 4: index 6 gives 500 / 2000 = 0.25,
// while 2 keeps its 125 / 2000 = 0.0625.
TEST_F(Play_bar_settings_test, SpeedIndexIsClampedAndCappedOnline)
{
    struct Case
    {
        int index;
        bool online;
        float factor;
    };
    for (const Case c : {Case{9, false, 1}, Case{-1, false, 0}, Case{3, false, 0.125f}, Case{6, true, 0.25f},
                         Case{4, true, 0.25f}, Case{2, true, 0.0625f}}) {
        SCOPED_TRACE(c.index);
        g_new_game_asked_network = c.online;
        block().m_unit_movement_speed_idx = c.index;
        // Values that cannot be right, so the check shows that both base durations are written
        // again on every call.
        g_GS_Changes.m_anim_base_ms_others = g_GS_Changes.m_anim_base_ms_human = 1;
        gf_aplay_Unit_movement_speed();
        EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_factor, c.factor);
        EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_base_ms_others, 2000);
        EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_base_ms_human, 2000);
    }
    g_new_game_asked_network = 0;
}

TEST_F(Play_bar_settings_test, RulesResetAppliesTheSpeedSetting)
{
    block().m_unit_movement_speed_idx = 4;
    // A factor of 0 would stop the animation, so the 0.25 of index 4 must come from the reset
    // itself.
    g_GS_Changes.m_anim_factor = 0;
    g_GS_Changes.m_anim_base_ms_others = 1000; // halved by a touch on the map
    g_Game_Rules__current.f_data_reset();
    EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_factor, 0.25f);
    EXPECT_FLOAT_EQ(g_GS_Changes.m_anim_base_ms_others, 2000);
}
