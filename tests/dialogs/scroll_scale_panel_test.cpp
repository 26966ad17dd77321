// The dialog of rows: building, known answers of its layout under the headless text measure (a
// character is 0.6 of the font size wide, a line 1.2 high, so the unit "Ă1234y" at 50 is 60
// high), scrolling, dimming and the widget callbacks, driven through the engine.
//
// The test dialog on 1280 x 720: its widest row is the check box "The unit appears only on an
// empty cell" (38 x 30 + 2u = 1260), so the nominal panel is 1260 + 10u = 1860 by 12 x 2 = 24
// units (1440); s = min(720 / 1440, 1280 / 1860) = 0.5 and u' = 30. Usable width min(1220, 930).
#include "dialog_fixture.h"

#include "dialogs/row_caption.h"

namespace {

constexpr float kTol = 0.01f;

std::shared_ptr<vx::Button> registered_button(int text_nr)
{
    return std::dynamic_pointer_cast<vx::Button>(gf_registered_widget(text_nr));
}

} // namespace

TEST_F(DialogTest, BuildsOneWidgetPerRowByKind)
{
    TestDialog d(data);
    enter(d, 31);
    EXPECT_EQ(d.m_build_state, 2);
    EXPECT_EQ(d.m_zoom_node->local_z(), 12);
    EXPECT_EQ(d.m_content_node->local_z(), 17);
    EXPECT_EQ(d.m_scroll_view->local_z(), 16);
    EXPECT_FALSE(d.m_scroll_view->swallows_touches());
    EXPECT_EQ(d.m_frame->local_z(), 13);
    EXPECT_EQ(d.m_background->local_z(), 11);

    // Captions (type 1) for labels and controls, buttons (type 2) with a frame behind them.
    for (int id : {223, 200, 232, 154, 418})
        EXPECT_EQ(g_all_widgets_type__a[id], 1) << id;
    for (int id : {169, 176, 162})
        EXPECT_EQ(g_all_widgets_type__a[id], 2) << id;
    EXPECT_EQ(registered_button(162)->picture(), "png/dialogs/btn/bmsu_purple.png");
    EXPECT_EQ(registered_button(169)->picture(), "png/dialogs/btn/bmsu_purple.png");
    EXPECT_EQ(registered_button(176)->picture(), "png/dialogs/btn/bmsu_purple.png");
    EXPECT_NE(d.m_row_frames[6], nullptr);
    EXPECT_EQ(d.m_row_frames[1], nullptr);
    EXPECT_NE(d.m_check_boxes[TestDialog::kCheck_row], nullptr);
    EXPECT_NE(d.m_sliders[TestDialog::kSlider_row], nullptr);
    EXPECT_NE(d.m_edit_boxes[TestDialog::kEdit_row], nullptr);
    EXPECT_EQ(d.m_edit_boxes[TestDialog::kEdit_row]->local_z(), 18);
    EXPECT_EQ(d.m_row_of_text_nr.at(232), 3);

    // The arrow row (index 5) gets arrows 5 + 425 and 5 + 433 and one hidden marker.
    EXPECT_EQ(g_all_widgets_type__a[430], 2);
    EXPECT_EQ(registered_button(430)->picture(), "png/btn/triange_btn_up.png");
    EXPECT_EQ(registered_button(438)->picture(), "png/btn/triange_btn_down.png");
    ASSERT_EQ(d.m_row_markers.size(), 1u);
    EXPECT_FALSE(d.m_row_markers[0]->visible());

    // A second f_init on a built dialog changes nothing.
    const auto close = registered_button(162);
    d.f_init(31);
    EXPECT_EQ(registered_button(162), close);

    d.f_clean();
    EXPECT_EQ(gf_registered_widget(162), nullptr);
    EXPECT_EQ(gf_registered_widget(430), nullptr);
    EXPECT_EQ(d.m_root_node, nullptr);
}

TEST_F(DialogTest, EditBoxesGetTheDialogsDelegate)
{
    struct Delegate : vx::EditBoxDelegate {
        int began = 0;
        void editing_did_begin(vx::EditBox&) override { ++began; }
    } delegate;
    gf_set_dialogs_edit_box_delegate(&delegate);
    TestDialog d(data);
    enter(d, 31);
    d.m_edit_boxes[TestDialog::kEdit_row]->begin_editing();
    EXPECT_EQ(delegate.began, 1);
}

TEST_F(DialogTest, NominalHeightIs21UnitsInPortraitAnd24InLandscape)
{
    struct Case {
        vx::Size window;
        float units;
    };
    for (const Case& c : {Case{{720, 1280}, 21}, Case{{1280, 720}, 24}}) {
        SCOPED_TRACE(c.units);
        make_driver(c.window);
        add_dialog_pictures();
        TestDialog d(data);
        enter(d, 31);
        EXPECT_NEAR(d.m_panel_size.height / d.m_unit, c.units, 1e-4f);
        d.f_clean();
    }
}

TEST_F(DialogTest, ClosingButtonsShareOneLineWithTheGapCappedAtAUnit)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d);
    EXPECT_NEAR(d.m_unit, 30, kTol);
    EXPECT_NEAR(d.m_usable_width, 930, kTol);
    // Widest 30 + 6u' ... 90 + 6u' = 270; 3 x 270 <= 930, so one line of three; the gap of 60
    // is capped at u' = 30 and the columns widen to (930 - 60) / 3 = 290.
    const float xs[] = {175 + 30, 495 + 30, 815 + 30};
    const int ids[] = {169, 176, 162};
    for (int k = 0; k < 3; ++k) {
        const auto b = registered_button(ids[k]);
        EXPECT_NEAR(b->position().x, xs[k], kTol) << ids[k];
        EXPECT_NEAR(b->content_size().width * b->scale_x(), 230, kTol);
        EXPECT_NEAR(b->content_size().height * b->scale_y(), 90, kTol);
        EXPECT_NEAR(d.m_row_anchors[6 + k].y, 30, kTol);
    }
    // The first column's frame spans the usable width; the others are scaled away.
    EXPECT_NEAR(d.m_row_frames[6]->preferred_size().width * d.m_row_frames[6]->scale_x(), 930, kTol);
    EXPECT_EQ(d.m_row_frames[7]->scale_x(), 0);
}

// Five buttons beside a long caption on 1920 x 720: the caption's longer line (54 x 30 = 1620)
// makes the panel 1620 + 8u = 2100 wide, s = 0.5, so the panel is 1050; widest button "Previous" 120 + 6u' = 300.
TEST_F(DialogTest, FiveColumnButtonsTakeWhatFitsAndPutTheRestOnALineAbove)
{
    make_driver({1920, 720});
    add_dialog_pictures();
    struct Columns : CmyNodeScrollScalePanel {
        void f_init(int screen_nr) override
        {
            m_image_button = kButton;
            m_image_button_selected = kButton_pressed;
            m_image_row_frame = "png/test/row_frame.png";
            m_bl_button_columns = 1;
            m_bl_layout_labels = 1;
            m_widget_ids = {216, 169, 176, 183, 161, 188};
            m_row_kinds = {1, 2, 2, 2, 2, 2};
            CmyNodeScrollScalePanel::f_init(screen_nr);
        }
    } d;
    enter(d, 33);
    EXPECT_NEAR(d.m_panel_size.width, 1050, kTol);
    // 3 x 300 <= 1050 < 4 x 300: the three lowest rows share the bottom line.
    const float bottom = registered_button(188)->position().y;
    for (int id : {183, 161})
        EXPECT_NEAR(registered_button(id)->position().y, bottom, kTol) << id;
    const float above = registered_button(169)->position().y;
    EXPECT_GT(above, bottom);
    EXPECT_NEAR(registered_button(176)->position().y, above, kTol);
    // Left to right in row order.
    EXPECT_LT(registered_button(183)->position().x, registered_button(161)->position().x);
    EXPECT_LT(registered_button(161)->position().x, registered_button(188)->position().x);
}

TEST_F(DialogTest, SixtyCharacterEditBoxTakesTwoLinesBelowItsCaptionInLandscape)
{
    TestDialog d(data);
    enter(d, 31);
    const auto& box = d.m_edit_boxes[TestDialog::kEdit_row];
    // 50 "M" measure 1500 + 60: 780 on screen does not fit beside the caption (630 - 30 - 465).
    EXPECT_NEAR(box->content_size().width * box->scale_x(), 630, kTol);
    EXPECT_NEAR(box->content_size().height * box->scale_y(), (2 + 0.5f) * 30, kTol);
    EXPECT_EQ(box->anchor().x, 0.5f);
    EXPECT_EQ(box->anchor().y, 0.0f);
    EXPECT_NEAR(box->position().x, 640, kTol);
    const auto caption = gf_registered_widget(232);
    EXPECT_GT(caption->position().y - caption->content_size().height * caption->scale_y() / 2,
              box->position().y + box->content_size().height * box->scale_y());
    EXPECT_EQ(box->max_length(), 60);
    EXPECT_EQ(box->return_key(), vx::ReturnKey::send);
    EXPECT_EQ(box->font_size(), 50);
}

TEST_F(DialogTest, ShortDigitBoxSitsBesideItsCaption)
{
    struct Digits : TestDialog {
        using TestDialog::TestDialog;
        void f_init(int screen_nr) override
        {
            TestDialog::f_init(screen_nr);
            m_edit_max_length[kEdit_row] = -4;
        }
    } d(data);
    enter(d, 31);
    const auto& box = d.m_edit_boxes[TestDialog::kEdit_row];
    // "8888" measures 120 + 60: 90 on screen beside a caption of 465.
    EXPECT_NEAR(box->content_size().width * box->scale_x(), 90, kTol);
    EXPECT_NEAR(box->content_size().height * box->scale_y(), 1.5f * 30, kTol);
    EXPECT_EQ(box->anchor().x, 0.0f);
    EXPECT_NEAR(box->position().x, 175 + 465 + 90, kTol);
    EXPECT_EQ(box->return_key(), vx::ReturnKey::done);
}

TEST_F(DialogTest, ClosingRowStaysThreeUnitsAboveTheBottomWhileScrolled)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d);
    const auto close = registered_button(162);
    // Content 1020 high in a 720 window: shown from the top, 300 pixels of it below the window.
    EXPECT_NEAR(d.m_scroll_view->inner_container_position().y, -300, kTol);
    EXPECT_NEAR(world_bottom(*close), 90, kTol);
    EXPECT_NEAR(world_bottom(*gf_registered_widget(223)), 825 - 15 - 300, kTol);

    // A finger on the free left margin drags the list 200 pixels up.
    driver->touch_down(1, 50, 360);
    driver->touch_move(1, 50, 160);
    driver->touch_up(1, 50, 160);
    tick(d);
    EXPECT_NEAR(d.m_scroll_view->inner_container_position().y, -100, kTol);
    EXPECT_NEAR(world_bottom(*close), 90, kTol);
    EXPECT_NEAR(world_bottom(*gf_registered_widget(223)), 825 - 100 - 15, kTol);

    // At the bottom the row rests at its own place, also 3u' up.
    driver->touch_down(1, 50, 360);
    driver->touch_move(1, 50, 60);
    driver->touch_up(1, 50, 60);
    tick(d);
    EXPECT_NEAR(d.m_scroll_view->inner_container_position().y, 0, kTol);
    EXPECT_NEAR(world_bottom(*close), 90, kTol);
}

TEST_F(DialogTest, DisabledDialogDimsItsControlsButTheLastButtonStillPresses)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d);
    d.f_set_enable(false);
    EXPECT_EQ(d.m_check_boxes[TestDialog::kCheck_row]->opacity(), 100);
    EXPECT_EQ(d.m_sliders[TestDialog::kSlider_row]->opacity(), 100);
    EXPECT_EQ(d.m_edit_boxes[TestDialog::kEdit_row]->opacity(), 100);
    // Controls are dimmed only: they still take touches.
    EXPECT_TRUE(d.m_check_boxes[TestDialog::kCheck_row]->enabled());

    tap_node(*registered_button(169));
    EXPECT_EQ(g_pSender_for_react.lock(), nullptr);
    EXPECT_EQ(registered_button(169)->opacity(), 100);

    tap_node(*registered_button(162));
    EXPECT_EQ(g_pSender_for_react.lock(), registered_button(162));
    EXPECT_EQ(registered_button(162)->opacity(), 255);

    d.f_set_enable(true);
    EXPECT_EQ(d.m_check_boxes[TestDialog::kCheck_row]->opacity(), 255);
    EXPECT_TRUE(registered_button(169)->enabled());
}

TEST_F(DialogTest, SliderEventInsideItsCallbackIsIgnored)
{
    TestDialog d(data);
    enter(d, 31);
    tick(d, 3);
    vx::Slider& slider = *d.m_sliders[TestDialog::kSlider_row];
    bool nested = false;
    d.on_check = [&] {
        if (!nested) {
            nested = true;
            d.f_sliderCallback(slider, vx::SliderEvent::percent_changed);
        }
    };
    const int before = d.checks;
    d.f_sliderCallback(slider, vx::SliderEvent::percent_changed);
    EXPECT_EQ(d.checks, before + 1);
    EXPECT_TRUE(nested);
    // A ball pressed down is no change.
    d.f_sliderCallback(slider, vx::SliderEvent::ball_down);
    EXPECT_EQ(d.checks, before + 1);
}

TEST_F(DialogTest, ArrowIdsFollowTheScreenAndPlayerRowArrowsSitAtTheEdges)
{
    struct Players : CmyNodeScrollScalePanel {
        explicit Players(std::vector<int> ids) { m_widget_ids = std::move(ids); }
        void f_init(int screen_nr) override
        {
            m_image_button = kButton;
            m_image_button_selected = kButton_pressed;
            m_bl_layout_labels = 1;
            // Page buttons and the closing row are buttons, the rest labels.
            for (int id : m_widget_ids)
                m_row_kinds.push_back((id >= 497 && id <= 500) || id == 162 ? 2 : 1);
            CmyNodeScrollScalePanel::f_init(screen_nr);
        }
    };
    struct Case {
        int screen;
        int row_id;
        int up, down;
    };
    // The arrow row is row 1.
    for (const Case& c : {Case{20, 418, 426, 434}, Case{21, 473, 481, 489}, Case{30, 394, 402, 410},
                          Case{26, 442, 449, 457}}) {
        SCOPED_TRACE(c.screen);
        Players d({1, c.row_id, 162});
        enter(d, c.screen);
        EXPECT_EQ(g_all_widgets_type__a[c.up], 2);
        EXPECT_EQ(registered_button(c.up)->picture(), "png/btn/triange_btn_up.png");
        EXPECT_EQ(registered_button(c.down)->picture(), "png/btn/triange_btn_down.png");
        if (c.screen == 20) {
            tick(d);
            const float u1 = d.m_unit;
            EXPECT_NEAR(registered_button(c.down)->content_size().height * registered_button(c.down)->scale_y(),
                        2 * u1, kTol);
            // The arrows, player 1's colour tile and the caption lie side by side, none over another.
            ASSERT_TRUE(d.m_colour_tiles[1]->visible());
            const vx::Node* parts[] = {registered_button(c.up).get(), registered_button(c.down).get(),
                                       d.m_colour_tiles[1].get(), gf_registered_widget(c.row_id).get()};
            const auto box = [](const vx::Node& n) {
                const vx::Size size = n.content_size();
                const vx::Vec2 a = n.convert_to_world({0, 0}), b = n.convert_to_world({size.width, size.height});
                return vx::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            };
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t j = i + 1; j < 4; ++j) {
                    const vx::Rect p = box(*parts[i]), q = box(*parts[j]);
                    const bool apart = p.x + p.width <= q.x + kTol || q.x + q.width <= p.x + kTol
                                       || p.y + p.height <= q.y + kTol || q.y + q.height <= p.y + kTol;
                    EXPECT_TRUE(apart) << i << " over " << j;
                }
        }
        d.f_clean();
    }

    // On the map list the page buttons are arrows themselves.
    Players list({1, 499, 500, 162});
    enter(list, 25);
    EXPECT_EQ(registered_button(499)->picture(), "png/btn/triange_btn_up.png");
    EXPECT_EQ(registered_button(500)->picture(), "png/btn/triange_btn_down.png");
}
