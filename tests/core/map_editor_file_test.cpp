// An edited map saved as a game file and loaded back as the start map.
#include "core/pending_input.h"
#include "files_fixture.h"

#include <cstring>

namespace {

class Map_editor_file_test : public Files_test
{
protected:
    static CGame_Step_Full& step() { return g_GS_Changes.m_steps_history[0]; }
};

TEST_F(Map_editor_file_test, PaintedMapSavesAndLoadsAsTheStartMap)
{
    f_make_setup(3, 1);
    g_map_size_scale = 2;
    ASSERT_TRUE(gpGI->create_campaign_game(31234, false, "", false));
    // The brush works only on snapshot 0, so the history is cut to that one entry and made current
    // before the start map is copied into it.
    g_GS_Changes.m_steps_history.resize(1);
    g_change_nr_current_A = 0;
    step().m_step = *gpGI->m_p_GSA_archive[0];
    g__ME.m_edit_mode = 1;
    g_GS_Changes.f_enter_exit_edit_mode();
    ASSERT_EQ(g__ME.m_bl_in_editor, 1);

    // Trees on every empty sea tile next to land: accepted without any land check.
    g__ME.m_brush_owner = 0;
    g__ME.m_brush_unit = EM::e_tree;
    // Refers into the step history, so it is used only up to the copy below and not after the
    // load.
    CGame_Step_Short& s = step().m_step;
    // Both loops check the limit, so painting stops at exactly ten changes, even in the middle of
    // a column. Starting at 1 also keeps clear of coordinate 0, which means no tap.
    for (int x = 1; x < CMap::k_columns && g__ME.m_changes.size() < 10; ++x)
        for (int y = 1; y < CMap::k_rows && g__ME.m_changes.size() < 10; ++y)
            if (CMap::f_is_playable(x, y) && s.m_map_color.f_at(x, y) == E_map_color::e_sea &&
                s.m_map_units.f_at(x, y) == EM::e_empty && s.m_map_color.f_land_presented_Q(CBPT(x, y)) > 0) {
                g_tapped_new_x_get = x;
                g_tapped_new_y_get = y;
                g_GS_Changes.f_paint_map_cell();
            }
    // Ten records mean that enough fitting sea tiles were found and painted, so the comparison
    // after loading really covers edits.
    ASSERT_EQ(g__ME.m_changes.size(), 10u);
    ASSERT_EQ(g__ME.m_tiles_by_unit[EM::e_tree] >= 10, true);
    // A separate copy made before saving, so that the loaded map is compared with what was painted
    // and not with itself.
    CGame_Step_Short painted;
    std::memcpy(painted.m_map_color.m_cells, s.m_map_color.m_cells, sizeof painted.m_map_color.m_cells);
    std::memcpy(painted.m_map_units.m_cells, s.m_map_units.m_cells, sizeof painted.m_map_units.m_cells);

    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_new_name));
    EXPECT_EQ(g__ME.m_bl_map_saved, 1);
    ASSERT_TRUE(g__LS.f___load___current_game(false));
    ASSERT_NE(g_p_GSS_start, nullptr);
    // Counts every playable cell whose owner or unit differs, so a failure shows how much was
    // lost. Cells outside the playable area are left out.
    int differing = 0;
    for (int x = 0; x < CMap::k_columns; ++x)
        for (int y = 0; y < CMap::k_rows; ++y)
            if (CMap::f_is_playable(x, y))
                differing += g_p_GSS_start->m_map_color.f_at(x, y) != painted.m_map_color.f_at(x, y) ||
                             g_p_GSS_start->m_map_units.f_at(x, y) != painted.m_map_units.f_at(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
