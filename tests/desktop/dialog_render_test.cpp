// A dialog of every row kind rendered offscreen through the desktop backend with the stand-in
// pictures, in both orientations: the closing button's picture shows where the layout puts it,
// and a disabled dialog dims its check box.
#include "desktop_fixture.h"

#include "common/screens.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "view/widget_registry.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/file_utils.h"
#include "shell/main_scene.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string res_folder()
{
    // An unset or empty variable falls through to the path worked out from the running binary.
    const char* res_dir = std::getenv("VELONIX_RES_DIR");
    if (res_dir && *res_dir)
        return std::string(res_dir) + "/";
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Two steps up from the binary, then into res: /b/tests/t gives /b/res/.
    return (exe.parent_path().parent_path() / "res").string() + "/";
}

// Describes its rows by filling the base panel's fields. The id and kind lists have one entry per
// row and must keep the same length, so a row added to one needs its partner in the other.
class RowsDialog : public CmyNodeScrollScalePanel
{
public:
    void f_init(int screen_nr) override
    {
        m_image_background = "png/dialogs/bg/bg__0.png";
        m_image_frame = "png/dialogs/panel/pa_vio.png";
        m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
        m_image_button = "png/dialogs/btn/bmsu_gold.png";
        m_image_button_selected = "png/dialogs/btn/bmss_gold.png";
        m_title = "Rows of every kind";
        m_bl_title_row = 1;
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        m_widget_ids = {1, 223, 200, 232, 154, 169, 176, 162};
        m_row_kinds = {1, 4, 5, 6, 1, 2, 2, 2};
        // Sized from the ids so that the override at index 3, the row with id 232 and kind 6,
        // stays in range when rows are added.
        m_edit_max_length.assign(m_widget_ids.size(), 0);
        m_edit_max_length[3] = -4;
        // The base set-up runs last so that it finds the pictures and row lists already filled in.
        CmyNodeScrollScalePanel::f_init(screen_nr);
    }
    void f_dialog_data__limits_and_game_data(bool) override
    {
        // Index 2 exists only once the list has three entries; with a shorter list nothing is
        // changed.
        if (m_slider_max_new.size() > 2)
            m_slider_max_new[2] = 10;
    }
};

// Takes the window size as its parameter, so the same test body runs in landscape and in portrait.
class DialogRenderTest : public ::testing::TestWithParam<vx::Size>
{
protected:
    void SetUp() override
    {
        const vx::Size window = GetParam();
        // The driver is optional because its window size is known only here, through GetParam, and
        // not when the fixture is constructed.
        driver.emplace(window);
        vx::DesktopOptions options;
        options.offscreen = true;
        options.sound = false;
        options.width = static_cast<int>(window.width);
        options.height = static_cast<int>(window.height);
        ASSERT_TRUE(app.open(options)) << app.error();
        vx::install_resource_folders({res_folder()});
        gf_clear_widget_registry();
        main_scene = std::make_shared<HelloWorld>();
        driver->scene().add_child(main_scene);
        // A plain pointer: main_scene keeps the ownership, and TearDown clears the global before
        // the scene goes away.
        gp_this = main_scene.get();
    }
    void TearDown() override
    {
        // The dialog is a member of the fixture, but the globals outlive it. They are cleared here
        // so that the next orientation does not start with pointers to destroyed objects.
        dialog.f_clean();
        gp_this = nullptr;
        g_Scene_now = 0;
        g_game_Screens[31] = nullptr;
    }

    vx::RgbaImage render()
    {
        driver->step();
        vx::RgbaImage frame;
        EXPECT_TRUE(app.renderer().read_frame(frame));
        return frame;
    }

    // Flips y as DesktopTest::at does, so world (2, 2) in a frame 720 high reads row 717. The
    // point has to lie inside the frame, because the index is used without a range check.
    static vxt::Rgba pixel(const vx::RgbaImage& frame, vx::Vec2 world)
    {
        const int x = static_cast<int>(world.x);
        const int y = frame.height - 1 - static_cast<int>(world.y);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
        return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2], frame.pixels[i + 3]};
    }

    // Members are destroyed in reverse order, so the dialog and the scene go before the app and
    // the driver they were built on.
    std::optional<vxt::EngineDriver> driver;
    vx::DesktopApp app;
    std::shared_ptr<HelloWorld> main_scene;
    RowsDialog dialog;
};

TEST_P(DialogRenderTest, RowsShowWhereTheLayoutPutsThem)
{
    // The dialog is initialised and entered as screen 31 in the globals before its first show and
    // timer call, and only then is a frame taken.
    dialog.f_init(31);
    g_Scene_now = 31;
    g_game_Screens[31] = &dialog;
    dialog.f_dialog_data__SET__first_show();
    dialog.f_onTimer();
    const vx::RgbaImage frame = render();
    const vx::Size window = GetParam();
    // Each orientation has its own file name, so the second run does not overwrite the picture of
    // the first.
    const std::string name = window.width > window.height ? "dialog_rows_landscape.png" : "dialog_rows_portrait.png";
    EXPECT_TRUE(vx::write_file(vx::writable_path() + name, vx::encode_png(frame)));

    // The closing button shows its purple picture near its centre; the view's background does not.
    const auto close = gf_registered_widget(162);
    ASSERT_NE(close, nullptr);
    const vx::Size size = close->content_size();
    const vxt::Rgba in_close = pixel(frame, close->convert_to_world({size.width * 0.5f, size.height * 0.15f}));
    const vxt::Rgba background = pixel(frame, {2, 2});
    EXPECT_NE(in_close, background);

    // Disabled, the check box is drawn fainter.
    const auto& box = dialog.m_check_boxes[1];
    const vx::Vec2 box_centre = box->convert_to_world({box->content_size().width / 2, box->content_size().height / 2});
    const vxt::Rgba bright = pixel(frame, box_centre);
    dialog.f_set_enable(false);
    // Needs a second render, since the earlier frame still holds the enabled look; both samples
    // use the same world point.
    const vxt::Rgba dim = pixel(render(), box_centre);
    EXPECT_NE(bright, dim);
}

INSTANTIATE_TEST_SUITE_P(Orientations, DialogRenderTest,
                         ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}));

} // namespace
