// A player of online games for the end-to-end tests: the game's own start-up in the offscreen
// window, its writable folder and store from the environment (VELONIX_DATA_DIR,
// VELONIX_DATABASE), driven by a script of steps that click the real widgets at their centres.
// It prints what a watcher needs, one line each: "screen N", "turn T player P owners DIGEST
// [out N...]" (the players out of the game), "message TEXT", at a game's end "ended WINNERS
// TEXT" and "digest HEX" (the map layers), then "done", or "fail WHY" with exit status 1.
//
//   velonix_online_player --steps "screen=1,tap=23,screen=2,tap=32,screen=22,png=connecting"
//
// Steps: screen=N waits until screen N is shown (screen=N|M: either); tap=N clicks the widget of
// text number N; check=N clicks the check box of the current dialog's row N; slide=N:V clicks
// the slider of the current dialog's row N where it takes the value V; press=N clicks widget N
// every 3 s until another screen shows;
// play=TURNS plays to the game-ended screen (each automatic-move button shown, then End turn, on
// each own turn) and fails after TURNS game turns; turns=N plays until game turn N;
// autos=KINDS sets the automatic-move kinds pressed on each own turn, in order, a kind given
// twice pressed twice (each press when its button is shown; default 35412);
// png=NAME writes the next frame to --png-dir/NAME.png and prints "picture NAME written";
// wait=MS runs frames for MS milliseconds; digest prints the map layers' digest; hold runs
// frames until the process is ended from outside.
#include "app/launch.h"
#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_step_changes.h"
#include "dialogs/my_node_scroll_scale_panel.h"
#include "view/widget_registry.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/backend/backend_app.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/resource_folders.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "platform/engine/input_dispatcher.h"
#include "platform/engine/screen_capture.h"
#include "platform/engine/settings_store.h"
#include "shell/main_scene.h"
#include "core/program_init.h"
#include "view/game_screen_play.h"

#include "../desktop/synthetic_mouse.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Step {
    std::string verb;
    std::string arg;
    int number() const { return std::atoi(arg.c_str()); }
};

struct Options {
    std::vector<Step> steps;
    std::string png_dir = ".";
    int width = 640, height = 400;
    int step_timeout_s = 90;
    // --png-at-turn T:NAME: the map at the start of game turn T, once, into NAME.png.
    int png_turn = 0;
    std::string png_turn_name;
};

// What a failure message adds: the controller's room and the set-up values of both seats.
std::string online_state()
{
    std::string text;
    if (const NMPE2* c = g_p_nmpe_2)
        text += "state " + std::to_string(c->m_state) + " seat " + std::to_string(c->m_my_seat) + " active " +
                std::to_string(c->m_active_players_Q);
    text += " | player " + std::to_string(g_current_Player_nr) + " index " +
            std::to_string(g_p_nmpe_2 ? g_p_nmpe_2->m_my_player_index : -9) + " running " +
            std::to_string(int(g_GS_Changes.m_bl_game_running)) + " start pending " +
            std::to_string(int(g_GS_Changes.m_bl_game_start_pending)) + " wave " + std::to_string(g_GS_Changes.m_wave_end_ms) +
            " auto " + std::to_string(g_GS_Changes.m_auto_move_kind_running) + " pass " +
            std::to_string(int(g_GS_Changes.m_bl_pass_asked)) + " deadline in " +
            std::to_string(g__SW.m_ms_turn_deadline - vx::engine_ms()) + " message '" + (gp_this ? gp_this->m_s_Msg : "") + "'";
    if (gpGI)
        for (const CPlayer_Info& p : gpGI->m_players)
            text += " [" + p.m_name + (p.m_bl_human ? " human" : " bot") + (p.m_bl_local ? " local" : " remote") +
                    (p.m_bl_in_game ? "" : " out") + " seat " + std::to_string(p.m_participant_index) + "]";
    for (std::size_t row = 1; row < g__TD_start_panels_v_v_v.size() && row <= 4; ++row)
        for (std::size_t seat = 1; seat < g__TD_start_panels_v_v_v[row].size() && seat <= 2; ++seat) {
            text += " | panel " + std::to_string(row) + " seat " + std::to_string(seat) + ":";
            for (uint8_t v : g__TD_start_panels_v_v_v[row][seat])
                text += " " + std::to_string(v);
        }
    return text;
}

[[noreturn]] void fail(const std::string& why)
{
    std::printf("fail %s (screen %d; %s)\n", why.c_str(), g_Scene_now, online_state().c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

std::vector<Step> parse_steps(const std::string& text)
{
    std::vector<Step> steps;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.empty())
            continue;
        const std::size_t eq = item.find('=');
        steps.push_back({item.substr(0, eq), eq == std::string::npos ? std::string() : item.substr(eq + 1)});
    }
    return steps;
}

Options parse_options(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--steps")
            o.steps = parse_steps(value);
        else if (arg == "--png-dir")
            o.png_dir = value;
        else if (arg == "--size" && std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) == 2)
            continue;
        else if (arg == "--step-timeout")
            o.step_timeout_s = std::atoi(value.c_str());
        else if (arg == "--png-at-turn" && value.find(':') != std::string::npos) {
            o.png_turn = std::atoi(value.c_str());
            o.png_turn_name = value.substr(value.find(':') + 1);
        }
        else
            fail("usage: --steps STEPS [--png-dir DIR] [--size WxH] [--step-timeout S] [--png-at-turn T:NAME]");
    }
    return o;
}

// The control of the current dialog's row `text_nr` in one of its per-row tables (check boxes,
// sliders); null when the row has none.
template <class Control>
std::shared_ptr<Control> row_control(int text_nr, std::vector<std::shared_ptr<Control>> CmyNodeScrollScalePanel::*table)
{
    auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
    if (dialog == nullptr || dialog->m_row_of_text_nr.count(text_nr) == 0)
        return nullptr;
    const std::size_t row = std::size_t(dialog->m_row_of_text_nr[text_nr]);
    const auto& controls = dialog->*table;
    return row < controls.size() ? controls[row] : nullptr;
}

// A fresh writable folder plays as a returning player: language stored, tutorial done.
void store_returning_player()
{
    vx::settings_store_open();
    if (vx::settings_get_string("lang_code", "").empty()) {
        vx::settings_set_string("lang_code", "en");
        vx::settings_set_integer("tutorial_shown", 1);
        vx::settings_set_integer("exchange_data_with_Server_asked_1", 1);
    }
}

bool shown_and_usable(const vx::Widget& widget)
{
    if (!widget.enabled())
        return false;
    for (const vx::Node* n = &widget; n != nullptr; n = n->parent())
        if (!n->visible())
            return false;
    return true;
}

// FNV-1a over the owner layer and, with `units`, the unit layer of the current snapshot.
uint32_t layers_digest(bool units = true)
{
    const CGame_Step_Full* s = g_GS_Changes.f_current_step();
    if (s == nullptr)
        return 0;
    uint32_t h = 2166136261u;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y) {
            h = (h ^ s->m_step.m_map_color.f_at(x, y)) * 16777619u;
            if (units)
                h = (h ^ s->m_step.m_map_units.f_at(x, y)) * 16777619u;
        }
    return h;
}

// The text's lines joined by " / ", empty lines left out.
std::string one_line(const std::string& text)
{
    std::string out, line;
    std::stringstream in(text);
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" ") == std::string::npos)
            continue;
        out += (out.empty() ? "" : " / ") + line;
    }
    return out;
}

// " out N M ...": the players out of the game, by number; empty when everyone is in.
std::string players_out_of_the_game()
{
    std::string text;
    if (gpGI != nullptr)
        for (std::size_t i = 0; i < gpGI->m_players.size(); ++i)
            if (!gpGI->m_players[i].m_bl_in_game)
                text += (text.empty() ? " out " : " ") + std::to_string(i + 1);
    return text;
}

// "N" or "N|M|...": the screen shown now is one of them.
bool shown_screen_is_one_of(const std::string& screens)
{
    if (g_Scene_old != g_Scene_now)
        return false;
    std::stringstream in(screens);
    std::string screen;
    while (std::getline(in, screen, '|'))
        if (std::atoi(screen.c_str()) == g_Scene_now)
            return true;
    return false;
}

class Player
{
public:
    Player(vx::DesktopApp& app, Options options) : m_app(app), m_options(std::move(options)) {}

    void run()
    {
        for (std::size_t i = 0; i < m_options.steps.size(); ++i) {
            m_step_start = std::chrono::steady_clock::now();
            m_frames_in_step = 0;
            m_turn_tapped = -1;
            m_auto_moved_turn = -1;
            while (!step_done(m_options.steps[i])) {
                frame();
                ++m_frames_in_step;
                if (m_options.steps[i].verb != "hold" && m_options.steps[i].verb != "wait" && m_options.steps[i].verb != "play" && m_options.steps[i].verb != "turns" &&
                    std::chrono::steady_clock::now() - m_step_start > std::chrono::seconds(m_options.step_timeout_s))
                    fail("step " + m_options.steps[i].verb + "=" + m_options.steps[i].arg + " timed out");
            }
        }
        std::printf("done\n");
    }

private:
    void frame()
    {
        const auto start = std::chrono::steady_clock::now();
        if (vx::director().ended() || !m_app.run_frame())
            fail("the program ended");
        report();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
    }

    void report()
    {
        if (g_Scene_old != m_screen_shown && g_Scene_old == g_Scene_now) {
            m_screen_shown = g_Scene_old;
            std::printf("screen %d\n", m_screen_shown);
            if (m_screen_shown == 4 && gpGI != nullptr)
                for (std::size_t i = 0; i < gpGI->m_players.size(); ++i) {
                    const CPlayer_Info& p = gpGI->m_players[i];
                    std::printf("player %zu %s %s %s colour %d\n", i + 1, p.m_name.c_str(), p.m_bl_human ? "human" : "bot",
                                p.m_bl_local ? "local" : "remote", p.m_color);
                }
        }
        const int turn = gf__get_current_turn_nr();
        if (gpGI != nullptr && g_GS_Changes.m_bl_game_running && g_Scene_old == 4 && (turn != m_turn_shown || g_current_Player_nr != m_player_shown)) {
            m_turn_shown = turn;
            if (g_current_Player_nr != m_player_shown)
                ++m_player_changes;
            m_player_shown = g_current_Player_nr;
            // The owners do not change at a turn start: both devices show the same after a turn.
            std::printf("turn %d player %d owners %08x%s\n", turn, g_current_Player_nr, layers_digest(false),
                        players_out_of_the_game().c_str());
        }
        const std::string message = gp_this ? gp_this->m_s_Msg : std::string();
        if (message != m_message_shown) {
            m_message_shown = message;
            if (!message.empty())
                std::printf("message %s\n", message.c_str());
        }
        picture_at_turn(turn);
        std::fflush(stdout);
    }

    void picture_at_turn(int turn)
    {
        if (m_options.png_turn == 0 || turn < m_options.png_turn || m_turn_picture_taken || m_capture_state != 0 ||
            g_Scene_old != 4 || g_GS_Changes.m_wave_end_ms != 0)
            return;
        m_turn_picture_taken = true;
        const std::string path = (std::filesystem::path(m_options.png_dir) / (m_options.png_turn_name + ".png")).string();
        vx::capture_screen(path, [turn](bool ok, const std::string&) { std::printf("picture at turn %d %s\n", turn, ok ? "written" : "failed"); });
    }

    bool step_done(const Step& step)
    {
        if (step.verb == "screen")
            return shown_screen_is_one_of(step.arg) && m_frames_in_step > 2;
        if (step.verb == "tap")
            return tap_widget(gf_registered_widget(step.number()));
        if (step.verb == "press")
            return press_until_left(step.number());
        if (step.verb == "check")
            return tap_widget(row_control(step.number(), &CmyNodeScrollScalePanel::m_check_boxes));
        if (step.verb == "slide")
            return slide(step.arg);
        if (step.verb == "png")
            return picture(step.arg);
        if (step.verb == "wait")
            return std::chrono::steady_clock::now() - m_step_start > std::chrono::milliseconds(step.number());
        if (step.verb == "digest") {
            std::printf("digest %08x\n", layers_digest());
            return true;
        }
        if (step.verb == "play")
            return play(step.number());
        if (step.verb == "turns")
            return gf__get_current_turn_nr() >= step.number() || play(step.number() + 1);
        if (step.verb == "hold")
            return false;
        if (step.verb == "autos") {
            m_auto_kinds.clear();
            for (char c : step.arg)
                if (c >= '1' && c <= '5')
                    m_auto_kinds.push_back(c - '0');
            return true;
        }
        fail("unknown step " + step.verb);
    }

    // Clicks the widget's centre once it is shown and usable; a shown message is clicked away
    // first (a touch then only hides it).
    bool tap_widget(const std::shared_ptr<vx::Widget>& widget)
    {
        if (m_tapped_frames > 0)
            return --m_tapped_frames == 0;
        if (!widget || !shown_and_usable(*widget) || m_frames_in_step < 3)
            return false;
        const vx::Size size = widget->content_size();
        const vx::Vec2 world = widget->convert_to_world({size.width / 2, size.height / 2});
        click(int(world.x), int(vx::director().window_size().height - world.y));
        m_tapped_frames = 3;
        return false;
    }

    // "N:V": clicks row N's slider at the place of value V, until the slider holds V; the dialog
    // is scrolled a step each frame until the slider is what lies under that place.
    bool slide(const std::string& arg)
    {
        const std::size_t colon = arg.find(':');
        const std::shared_ptr<vx::Slider> slider = row_control(std::atoi(arg.c_str()), &CmyNodeScrollScalePanel::m_sliders);
        const int value = colon == std::string::npos ? 0 : std::atoi(arg.c_str() + colon + 1);
        if (m_tapped_frames > 0)
            return --m_tapped_frames == 0 && slider && slider->percent() == value;
        if (!slider || !shown_and_usable(*slider) || m_frames_in_step < 3 || slider->max_percent() <= 0)
            return false;
        if (slider->percent() == value)
            return true;
        const vx::Size size = slider->content_size();
        const float x = std::clamp(size.width * float(value) / float(slider->max_percent()), 1.0f, size.width - 1);
        const vx::Vec2 world = slider->convert_to_world({x, size.height / 2});
        if (vx::widget_at(*vx::director().scene(), world).get() != slider.get()) {
            scroll_dialog_a_step();
            return false;
        }
        click(int(world.x), int(vx::director().window_size().height - world.y));
        m_tapped_frames = 3;
        return false;
    }

    void scroll_dialog_a_step()
    {
        auto* dialog = dynamic_cast<CmyNodeScrollScalePanel*>(gf_current_screen_panel());
        if (dialog == nullptr || !dialog->m_scroll_view)
            return;
        m_scroll_percent = m_scroll_percent >= 100 ? 0 : m_scroll_percent + 5;
        dialog->m_scroll_view->jump_to_percent_vertical(float(m_scroll_percent));
    }

    // Taps the widget, and again every 3 s, until another screen is shown (a set-up dialog goes
    // on once every participant pressed with the same values).
    bool press_until_left(int text_nr)
    {
        if (m_frames_in_step == 0)
            m_press_screen = g_Scene_now;
        if (g_Scene_now != m_press_screen && m_tapped_frames == 0)
            return true;
        if (m_tapped_frames == 0 && std::chrono::steady_clock::now() - m_last_press < std::chrono::seconds(3))
            return false;
        const bool clicks_now = m_tapped_frames == 0;
        tap_widget(gf_registered_widget(text_nr));
        if (clicks_now && m_tapped_frames > 0)
            m_last_press = std::chrono::steady_clock::now();
        return false;
    }

    static void click(int x, int y)
    {
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        gf_push_left_button(SDL_MOUSEBUTTONUP, x, y);
    }

    bool picture(const std::string& name)
    {
        if (m_capture_state == 0) {
            m_capture_state = 1;
            const std::string path = (std::filesystem::path(m_options.png_dir) / (name + ".png")).string();
            vx::capture_screen(path, [this](bool ok, const std::string&) { m_capture_state = ok ? 2 : 3; });
            return false;
        }
        if (m_capture_state == 1)
            return false;
        const bool ok = m_capture_state == 2;
        m_capture_state = 0;
        if (!ok)
            fail("could not write " + name + ".png");
        std::printf("picture %s written\n", name.c_str());
        return true;
    }

    // On each own turn: one automatic-move press, then End turn once the moves have played.
    bool play(int turns_max)
    {
        if (g_Scene_old == 16 && g_Scene_now == 16) {
            std::printf("ended %s\n", one_line(g_GS_Changes.m_s_winners_text).c_str());
            std::printf("digest %08x\n", layers_digest());
            return true;
        }
        const int turn = gf__get_current_turn_nr();
        if (turn > turns_max)
            fail("no end after " + std::to_string(turns_max) + " turns");
        if (!gp_this || !gp_this->m_s_Msg.empty()) {
            if (gp_this && m_frames_in_step % 60 == 59)
                tap_centre();
            return false;
        }
        if (g_Scene_now != 4 || g_Scene_old != 4 || !gf_current_player_is_local_human() || m_tapped_frames > 0) {
            if (m_tapped_frames > 0)
                --m_tapped_frames;
            return false;
        }
        const bool busy = g_GS_Changes.m_wave_end_ms != 0 || g_GS_Changes.m_auto_move_kind_running != 0 ||
                          g_GS_Changes.m_bl_pass_asked;
        if (busy || g_G_Screen_Play.m_bl_refresh_auto_move_button__asked) {
            m_quiet_frames = 0;
            return false;
        }
        // The buttons are refreshed a few frames after a turn starts or moves end.
        if (++m_quiet_frames < 10)
            return false;
        // Counted by changes of the current player, not by the turn number a device shows.
        const int my_turn = m_player_changes;
        if (m_auto_moved_turn != my_turn) {
            m_auto_moved_turn = my_turn;
            m_next_auto = 0;
        }
        // The automatic-move kinds in their order, each pressed when its button is shown.
        while (m_next_auto < m_auto_kinds.size()) {
            const int kind = m_auto_kinds[m_next_auto];
            const int i = CGameScreen_Play::e_auto_move_1 + kind - 1;
            const auto& button = g_G_Screen_Play.m_buttons[std::size_t(i)];
            if (!button || !shown_and_usable(*button)) {
                ++m_next_auto;
                continue;
            }
            if (clicked(button)) {
                ++m_next_auto;
                std::printf("automatic moves %d\n", kind);
            }
            return false;
        }
        if (m_turn_tapped != my_turn && clicked(g_G_Screen_Play.m_buttons[CGameScreen_Play::e_end_turn]))
            m_turn_tapped = my_turn;
        return false;
    }

    // Whether tapping the widget clicked it now (it is shown and usable).
    bool clicked(const std::shared_ptr<vx::Widget>& widget)
    {
        tap_widget(widget);
        return m_tapped_frames > 0;
    }

    static void tap_centre()
    {
        const vx::Size window = vx::director().window_size();
        click(int(window.width / 2), int(window.height / 2));
    }

    vx::DesktopApp& m_app;
    Options m_options;
    std::chrono::steady_clock::time_point m_step_start;
    int m_frames_in_step = 0;
    int m_press_screen = -1;
    std::chrono::steady_clock::time_point m_last_press;
    int m_scroll_percent = 0;
    int m_tapped_frames = 0;
    int m_capture_state = 0;
    bool m_turn_picture_taken = false;
    int m_screen_shown = -1, m_turn_shown = -1, m_player_shown = -1;
    int m_turn_tapped = -1, m_auto_moved_turn = -1, m_player_changes = 0;
    std::vector<int> m_auto_kinds = {3, 5, 4, 1, 2};
    std::size_t m_next_auto = 0;
    int m_quiet_frames = 0;
    std::string m_message_shown;
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    gf_program_init();
    const Options options = parse_options(argc, argv);
    const char* res = std::getenv("VELONIX_RES_DIR");
    vx::install_resource_folders(vx::resource_folders(std::filesystem::current_path().string(), res, VELONIX_BUILD_RES_DIR));
    vx::DesktopApp app;
    vx::DesktopOptions desktop;
    desktop.offscreen = true;
    desktop.sound = false;
    desktop.width = options.width;
    desktop.height = options.height;
    if (!app.open(desktop))
        fail("cannot open the offscreen window: " + app.error());
    store_returning_player();
    gf_launch_game(app);
    Player(app, options).run();
    vx::backend_app_destroy();
    return 0;
}
