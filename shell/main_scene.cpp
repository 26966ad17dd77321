/*
 * Sets up the main scene, measures its frame times and shuts it down. The constructor installs
 * getters that look up gp_this on each call; init() then publishes gp_this, registers the touch
 * listener and the per-frame timer and calls init2(). That second half lays out the overlay, reads
 * the stored language and settings and puts up the starting message. From then on the scheduler
 * calls onTimer(), until menuCloseCallback() takes the registrations back.
 */
#include "shell/main_scene.h"
#include "shell/setup_screens.h"

#include "common/call_trace.h"
#include "library/map_files_show_order.h"
#include "library/map_selection_list.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"
#include "platform/backend/analytics.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "common/analytics_events.h"
#include "shell/button_bars.h"
#include "shell/hint_settings.h"
#include "shell/settings_keys.h"
#include "shell/share_screenshot.h"
#include "shell/library_blocks.h"
#include "shell/navigation.h"
#include "core/shown_message.h"
#include "view/message_panel.h"
#include "shell/online_hand_over.h"
#include "common/screens.h"
#include "common/app_globals.h"
#include "common/sine_table.h"
#include "core/scene_hooks.h"
#include "view/view_settings.h"
#include "shell/window_layout.h"
#include "view/game_screen_map.h"
#include "view/scr_engine.h"

HelloWorld* gp_this = nullptr;

namespace {
// The core reaches the main scene, while one exists, through its scene hooks.
const bool k_hooked_into_core = [] {
    // These lambdas capture nothing and test gp_this when called, so they can be installed during
    // static initialisation, before a scene exists.
    CScene_hooks& h = g_scene_hooks;
    h.m_draw = [](float dt) {
        if (gp_this)
            gp_this->onDraw(dt);
    };
    h.m_hide_hint_arrow = [] {
        if (gp_this && gp_this->m_p_hint_arrow)
            gp_this->m_p_hint_arrow->set_visible(false);
    };
    h.m_count_won_game = [](int game_type_index) {
        if (gp_this)
            gp_this->f_increase_and_set_start_win_statistics(1, game_type_index);
    };
    return true;
}();
} // namespace
int g_bl_exit = 0;

namespace {

constexpr int kStarting_msg = 7;
constexpr float kLargest_zoom = 128;
// 1,800,000 ms is 30 minutes.
constexpr int64_t kAnalytics_session_timeout_ms = 1'800'000;

// The map renderer's animation timing that every game starts from.
void set_map_effects_start_periods()
{
    CGameScreen_Map& map = g_G_Screen_Map;
    map.m_bl_restart_bounce_asked = 1;
    map.m_bounce_start_ms = 0;
    map.m_bounce_period_ms = 800;
    map.m_wobble_period_ms = 1600;
    map.m_AD_icons_fade_in_ms = 1000;
    map.m_AD_icons_hold_ms = 1000;
    map.m_AD_icons_fade_out_ms = 1000;
}

void start_analytics()
{
    // The flag is raised only when the backend app exists and analytics started; the two settings
    // below are made either way.
    if (vx::backend_app_exists() && vx::analytics_start())
        g_bl__A_Init = true;
    vx::analytics_set_collection_enabled(true);
    vx::analytics_set_session_timeout_ms(kAnalytics_session_timeout_ms);
}

// The stored language; without one the languages menu comes first.
void read_language()
{
    mLE.m_CurrentLanguageCode = vx::settings_get_string("lang_code", "");
    if (mLE.m_CurrentLanguageCode.empty()) {
        // Only the screen number is set here; the tick makes the actual switch when it finds
        // g_Scene_now different from g_Scene_old.
        g_Scene_now = kNo_language_screen;
    } else {
        mLE.m_set__m_CurrentLanguageCode_index();
        // The map texts are set up for this language already: picking it again changes nothing.
        g__ATW.m_s_lang_at_start = mLE.m_CurrentLanguageCode;
    }
}

void build_message_panel()
{
    g_Message_panel.f_init(0, {kStarting_msg}, "png/dialogs/empty_327.png", "png/dialogs/panel/pa_dark_blue.png",
                           "png/dialogs/empty_327.png", "png/dialogs/empty_327.png", mLE.getText(kStarting_msg, false),
                           true, 9999);
    // Stores the text and its times and marks the message changed, so the first message tick
    // brings the panel up.
    gf_set_new_Msg(kStarting_msg, false);
}

} // namespace

HelloWorld::HelloWorld()
{
    g_p_shown_message = []() -> CShown_message* { return gp_this; };
    g_p_main_layer = []() -> CMain_layer* { return gp_this; };
    g_p_game_start_requests = []() -> CGame_start_requests* { return gp_this; };
    gf_install_navigation_table();
}

// A listing that found no maps also answers false.
bool HelloWorld::f_local_maps_listed() const { return !g__LW.m_listed_names.empty(); }

HelloWorld::~HelloWorld()
{
    // Another scene may have taken over gp_this or the delegate since, so each is cleared only
    // while it still points here.
    if (gp_this == this)
        gp_this = nullptr;
    if (gf_dialogs_edit_box_delegate() == this)
        gf_set_dialogs_edit_box_delegate(nullptr);
}

vx::NodePtr HelloWorld::f_create_scene()
{
    vx::NodePtr scene = vx::Node::create();
    auto layer = std::make_shared<HelloWorld>();
    if (layer->init())
        scene->add_child(layer);
    return scene;
}

bool HelloWorld::init()
{
    m_onDraw_count = 0;
    m_last_onDraw_ms = vx::engine_ms();
    g_s_WritablePath = vx::writable_path();
    // Must precede init2(): gf_set_new_Msg() returns without storing anything while gp_this is
    // null, and the starting message would be lost.
    gp_this = this;
    gf_set_dialogs_edit_box_delegate(this);
    gf_call_trace_start();
    start_analytics();
    gf_create_online_controller();
    gf_bind_online_story_callbacks();
    // The engine layer of this platform has no set-up of its own that could fail.
    mLE.init();
    if (!gpSE)
        gpSE = new CScrEngine();
    set_map_effects_start_periods();
    gpSE->m_zoom_max = kLargest_zoom;
    gf_fill_sine_table();
    // Taken again so that the first measured frame leaves out the set-up steps above.
    m_last_onDraw_ms = vx::engine_ms();

    vx::TouchListener touches;
    touches.began = [this](const std::vector<vx::Touch>& t) { onTouchesBegan(t); };
    touches.moved = [this](const std::vector<vx::Touch>& t) { onTouchesMoved(t); };
    touches.ended = [this](const std::vector<vx::Touch>& t) { onTouchesEnded(t); };
    touches.cancelled = [this](const std::vector<vx::Touch>& t) { onTouchesCancelled(t); };
    // The listener's lambdas hold a bare pointer to this scene; the id is kept so that
    // menuCloseCallback() can remove them.
    m_touch_listener_id = vx::director().input().add_touch_listener(1, std::move(touches));
    vx::director().scheduler().schedule_every_frame(this, [this](float dt) { onTimer(dt); });
    gf_fill_screens_z_order();
    init2();
    f_tips_sprites__init();
    return true;
}

bool HelloWorld::init2()
{
    f_on_applicationScreenSizeChanged();
    gf_load_view_settings();
    // The language comes before the message panel, whose text is fetched from mLE as the panel is
    // built.
    read_language();
    build_message_panel();
    gf_read_app_switches();
    gf_read_tutorial_step();
    gf_read_start_win_statistics(m_games_started, m_games_won);
    gf_restore_stat_try_counters();
    gf_load_settings__mfsop();
    gf_install_library_shell_hooks();
    // The overlay layout at the top of this method has to come first, as it makes the busy
    // indicator's nodes.
    f_progress_bar__count_Ratio_from_Step__Start(true, false);
    m_key_listener_id = vx::director().input().add_key_listener([this](vx::Key key) { onKeyReleased(key); });
    // Every new window size lays the screens out again, whoever launched the scene.
    vx::AppListener resize;
    resize.window_resized = [](vx::Size size) { gf_on_window_size_changed(int(size.width), int(size.height)); };
    m_app_listener_id = vx::director().add_app_listener(std::move(resize));
    gf_build_button_bars();
    f_create_share_listener();
    return true;
}

void HelloWorld::onDraw(float)
{
    const int64_t now = vx::engine_ms();
    // The difference is narrowed to 32 bits, ample for a frame time in ms.
    const int d = int(int32_t(now - m_last_onDraw_ms));
    m_last_onDraw_ms = now;
    int& slot = m_ticks_diff_buff[size_t(m_ticks_diff_buff_pos)];
    // Keeps the sum of the 60 slots without adding them all up: if the slot held 16 and this frame
    // took 20, the total rises by 4. Slots not yet used hold 0, so early totals cover only the
    // frames so far.
    m_ticks_diff_total += d - slot;
    slot = d;
    // The position runs from 0 to 59 and then wraps, so the next slot to be overwritten is the
    // oldest one.
    m_ticks_diff_buff_pos = m_ticks_diff_buff_pos >= 59 ? 0 : m_ticks_diff_buff_pos + 1;
    m_onDraw_count = m_onDraw_count >= 1000 ? 0 : m_onDraw_count + 1;
}

void HelloWorld::menuCloseCallback()
{
    vx::Director& director = vx::director();
    // The callbacks go first because they point at this scene; the engine is ended last, since the
    // steps before it still use the director.
    director.scheduler().unschedule_all(this);
    director.input().remove_touch_listener(m_touch_listener_id);
    director.input().remove_key_listener(m_key_listener_id);
    director.remove_app_listener(m_app_listener_id);
    director.stop_frame_loop();
    remove_all_children();
    director.end();
}
