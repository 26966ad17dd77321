/*
 * Names every picture and sound to be produced, and ties each picture to its size and to the
 * function that paints it. The add_ functions fill one ListBuilder group by group, and
 * build_picture_list() runs them and takes the result out. Nothing is painted here: an entry holds
 * a callable that runs later on a canvas. The callables therefore have to carry their own copies
 * of loop values and colours. Both public functions build their list on the first call and hand
 * out the same one from then on.
 */
#include "tools/picture_list.h"

#include "tools/draw_icons.h"
#include "tools/draw_panels.h"
#include "tools/draw_shell.h"
#include "tools/draw_tiles.h"
#include "tools/draw_units.h"
#include "tools/palette.h"

#include <string_view>

namespace tools {
namespace {

using Draw = std::function<void(Canvas&)>;

// Collects entries in the order in which they are added. It is meant for a single pass: fill it,
// then call take() once.
class ListBuilder {
public:
    // The name and the callable come in by value and are moved on, so temporaries built at the
    // call aren't copied again. Names aren't compared, so a name added twice would stay in the
    // list twice.
    void add(std::string name, int width, int height, Draw draw)
    {
        list_.push_back({std::move(name), width, height, std::move(draw)});
    }
    void square(std::string name, int side, Draw draw) { add(std::move(name), side, side, std::move(draw)); }
    // Moves the entries out, so the builder shouldn't be read afterwards.
    std::vector<PictureEntry> take() { return std::move(list_); }

private:
    std::vector<PictureEntry> list_;
};

std::string num(int n) { return std::to_string(n); }

// The themes that come as a full set of faces. "empty" and "dark" are missing because they have
// entries of their own below. The strings are literals, so a callable may keep the bare pointer.
const char* const k_themes[] = {"brown", "cyan", "gold", "green", "purple", "red", "blue"};

void add_map_tiles(ListBuilder& b)
{
    // The name carries the variant first and the colour second: t_h_1_3.png is the marked tile of
    // colour 3. The captures are copies, since the loop variables are gone by the time the picture
    // is painted.
    for (int variant = 0; variant < 2; ++variant)
        for (int colour = 0; colour < k_display_colours; ++colour)
            b.add("png/tile/t_h_" + num(variant) + "_" + num(colour) + ".png", k_tile_w, k_tile_h,
                  [=](Canvas& c) { draw_land_tile(c, colour, variant); });
    for (const char* turn : {"h", "v"})
        for (int variant = 0; variant < 2; ++variant) {
            // `turn` goes into the name but not into the drawing, so the "h" and "v" pictures of a
            // variant are identical.
            const std::string stem = std::string("png/tile/t_") + turn + "_" + num(variant);
            b.square(stem + "_w.png", k_sea_px, [=](Canvas& c) { draw_sea_tile(c, variant, false); });
            b.square(stem + "_m.png", k_sea_px, [=](Canvas& c) { draw_sea_tile(c, variant, true); });
        }
    // Starts at 1, because code 0 has no edge to draw.
    for (int code = 1; code <= 7; ++code)
        b.add("png/tile/b_" + num(code) + "_h.png", k_border_w, k_border_h, [=](Canvas& c) { draw_border_piece(c, code); });
    // Plain colour throughout, so a few pixels are enough.
    b.square("png/tile/sea_bg0.png", 4, [](Canvas& c) { draw_flat(c, rgb(0, 0, 0, 0.5f)); });
    b.square("png/tile/sea_bg1.png", 4, [](Canvas& c) { draw_flat(c, sea_colour()); });
    b.square("png/tile/sea_bg2.png", 4, [](Canvas& c) { draw_flat(c, shade(sea_colour(), 0.3f)); });
}

void add_terrain_brushes(ListBuilder& b)
{
    const std::string dir = "png/tile/full/";
    // The last argument is the colour, which the function reads for TerrainBrush::colour alone;
    // the 0 has no effect for the other brushes.
    b.square(dir + "cb_v.png", k_brush_px, [](Canvas& c) { draw_terrain_brush(c, TerrainBrush::keep_upright, 0); });
    b.square(dir + "cb_h.png", k_brush_px, [](Canvas& c) { draw_terrain_brush(c, TerrainBrush::keep_turned, 0); });
    for (int colour = 0; colour < k_display_colours; ++colour)
        b.square(dir + "cb" + num(colour) + ".png", k_brush_px, [=](Canvas& c) { draw_terrain_brush(c, TerrainBrush::colour, colour); });
    b.square(dir + "cb_sea.png", k_brush_px, [](Canvas& c) { draw_terrain_brush(c, TerrainBrush::sea, 0); });
    b.square(dir + "cbr3.png", k_brush_px, [](Canvas& c) { draw_terrain_brush(c, TerrainBrush::random, 0); });
}

void add_units(ListBuilder& b)
{
    // Adds the folder, the ending and the size that most units share. It holds `b` by reference,
    // which is fine because it isn't kept beyond this function; the callables stored in the list
    // must not do that.
    const auto unit = [&](const std::string& name, Draw draw) { b.square("png/u/" + name + ".png", k_unit_px, std::move(draw)); };
    for (int grade = 1; grade <= 4; ++grade) {
        unit("unit" + num(grade), [=](Canvas& c) { draw_soldier(c, grade, false); });
        // The suffix _N marks the picture with the ring of a soldier that can act.
        unit("unit" + num(grade) + "_N", [=](Canvas& c) { draw_soldier(c, grade, true); });
    }
    for (int level = 1; level <= 3; ++level)
        unit("tower" + num(level), [=](Canvas& c) { draw_tower(c, level); });
    // Functions that need nothing but the canvas are passed as they are; those with further
    // parameters are wrapped in a lambda that supplies them.
    unit("farm", draw_farm);
    unit("capital", draw_capital);
    unit("grave", draw_grave);
    unit("tree", [](Canvas& c) { draw_tree(c, false); });
    unit("palm", [](Canvas& c) { draw_tree(c, true); });
    // Grade 0 gives the picture without a badge, under the name without a number.
    unit("zombi", [](Canvas& c) { draw_creep(c, 0); });
    for (int grade = 1; grade <= 4; ++grade)
        unit("zombi" + num(grade), [=](Canvas& c) { draw_creep(c, grade); });
    // Kind 1 has eight pictures, one for each position of the shine. The other kinds have just
    // phase 0, but keep the number in their names.
    for (int phase = 0; phase < 8; ++phase)
        unit("b/bub_1_" + num(phase), [=](Canvas& c) { draw_bubble(c, 1, phase); });
    for (int kind = 2; kind <= 4; ++kind)
        unit("b/bub_" + num(kind) + "_0", [=](Canvas& c) { draw_bubble(c, kind, 0); });
    // These two lie directly under png/, so they don't go through unit().
    b.square("png/shadow.png", k_unit_px, draw_shadow);
    b.square("png/coin.png", k_unit_px, draw_coin);
}

void add_map_marks(ListBuilder& b)
{
    // Five steps of threat, five of protection and two owners make 50 combinations, 48 after the
    // two left out below. ad_2_0_1.png stands for threat 2, protection 0 and own 1.
    for (int threat = 0; threat <= 4; ++threat)
        for (int protection = 0; protection <= 4; ++protection)
            for (int own = 0; own <= 1; ++own) {
                if (threat == 0 && protection == 0)
                    continue; // nothing to show: the game never asks for these two
                b.square("png/ad/ad_" + num(threat) + "_" + num(protection) + "_" + num(own) + ".png", k_mark_px,
                         [=](Canvas& c) { draw_tile_mark(c, threat, protection, own == 1); });
            }
    b.square("png/jump_radius_0.png", k_ring_px, [](Canvas& c) { draw_range_ring(c, false); });
    b.square("png/jump_radius_y.png", k_ring_px, [](Canvas& c) { draw_range_ring(c, true); });
}

// The play bar: faces per theme, thin side faces, and the icons in a dark version (theme 0)
// and a white one (the coloured themes).
void add_play_bar(ListBuilder& b)
{
    const int s = k_bar_button_px;
    // Thin buttons are half as wide as the square ones but just as high, so both kinds fit in one
    // bar.
    const int thin = s / 2;
    b.square("png/btn/empty.png", s, [](Canvas& c) { draw_button_face(c, theme_colour("empty"), false); });
    b.square("png/btn/empty_s.png", s, [](Canvas& c) { draw_button_face(c, theme_colour("empty"), true); });
    for (const char* state : {"u", "s"}) {
        // The comparison goes through string_view because == on two plain char pointers would
        // compare addresses, not text. The same is done for the other name parts below.
        const bool selected = std::string_view(state) == "s";
        const std::string dir = std::string("png/btn/thin/thin_") + state + "_";
        b.add(dir + "empty.png", thin, s, [=](Canvas& c) { draw_button_face(c, theme_colour("empty"), selected); });
        // The pointed faces come in the neutral look alone; the flag after the canvas tells the
        // one for "nxt" from the one for "pre".
        b.add(dir + "empty_pre.png", thin, s, [=](Canvas& c) { draw_pointed_face(c, false, selected); });
        b.add(dir + "empty_nxt.png", thin, s, [=](Canvas& c) { draw_pointed_face(c, true, selected); });
        for (const char* theme : k_themes)
            b.add(dir + theme + ".png", thin, s, [=](Canvas& c) { draw_button_face(c, theme_colour(theme), selected); });
    }
    for (int coloured = 0; coloured <= 1; ++coloured) {
        // The colour is worked out once per round and copied into the callables, so that both sets
        // come from the same drawing code.
        const Rgba ink = coloured ? ink_light() : ink_dark();
        const std::string b_suffix = coloured ? "_b" : "";
        b.square("png/btn/menu" + b_suffix + ".png", s, [=](Canvas& c) { draw_menu_icon(c, ink); });
        b.square("png/btn/end_turn" + b_suffix + ".png", s, [=](Canvas& c) { draw_end_turn_icon(c, ink); });
        b.square("png/btn/twist" + b_suffix + ".png", s, [=](Canvas& c) { draw_theme_icon(c, ink); });
        b.add("png/btn/zoom_out_thin" + b_suffix + ".png", thin, s, [=](Canvas& c) { draw_zoom_icon(c, ink, false); });
        b.add("png/btn/zoom_in__thin" + b_suffix + ".png", thin, s, [=](Canvas& c) { draw_zoom_icon(c, ink, true); });
        b.add("png/btn/undo_thin" + b_suffix + ".png", thin, s, [=](Canvas& c) { draw_undo_icon(c, ink, false); });
        b.add("png/btn/redo_thin" + b_suffix + ".png", thin, s, [=](Canvas& c) { draw_undo_icon(c, ink, true); });
        // The step icons mark their white version with _NT where the icons above use _b:
        // nxt_unit_thin.png is dark, nxt_unit_thin_NT.png is white. Whoever builds these names
        // elsewhere has to treat the two groups differently.
        const std::string nt_suffix = coloured ? "_NT" : "";
        for (const char* step : {"pre", "nxt"})
            for (const char* what : {"unit", "country"}) {
                const bool next = std::string_view(step) == "nxt";
                const bool province = std::string_view(what) == "country";
                b.add(std::string("png/btn/") + step + "_" + what + "_thin" + nt_suffix + ".png", thin, s,
                      [=](Canvas& c) { draw_step_icon(c, ink, next, province); });
            }
    }
    // Modes count from 0 in the code but from 1 in the names, so eye_3.png shows mode 2.
    for (int mode = 0; mode < 3; ++mode)
        b.square("png/btn/eye_" + num(mode + 1) + ".png", s, [=](Canvas& c) { draw_eye_icon(c, ink_dark(), mode); });
    // Mode 2 again, this time in white; the other two modes have no white version.
    b.square("png/btn/eye_3_b.png", s, [](Canvas& c) { draw_eye_icon(c, ink_light(), 2); });
    b.square("png/btn/create_y.png", s, draw_create_icon);
    b.square("png/b_fbp2_s.png", s, draw_share_icon);
    // Ten pictures: five kinds, each in a normal and a selected state.
    for (const char* state : {"u", "s"})
        for (int kind = 1; kind <= 5; ++kind) {
            const bool selected = std::string_view(state) == "s";
            b.square(std::string("png/btn/units_auto_move_all_btn_") + state + "_" + num(kind) + ".png", s,
                     [=](Canvas& c) { draw_auto_move_icon(c, kind, selected); });
        }
    b.square("png/btn/unit_stop_current___btn.png", s, draw_unit_stays_icon);
    b.square("png/btn/stop_u.png", s, [](Canvas& c) { draw_stop_icon(c, false); });
    b.square("png/btn/stop_s.png", s, [](Canvas& c) { draw_stop_icon(c, true); });
}

void add_editor_bar(ListBuilder& b)
{
    const int s = k_bar_button_px;
    b.square("png/btn/move.png", s, draw_move_paint_icon);
    // Three pictures from one function: the flag after the canvas is set for the coin button and
    // clear for the two menu faces, which differ in colour alone.
    b.square("png/btn/btn_coin.png", s, [](Canvas& c) { draw_money_face(c, true, gold()); });
    b.square("png/btn/menu_yel.png", s, [](Canvas& c) { draw_money_face(c, false, rgb(250, 210, 40)); });
    b.square("png/btn/menu_bla.png", s, [](Canvas& c) { draw_money_face(c, false, rgb(30, 30, 36)); });
    b.square("png/white_minus_160.png", 160, draw_minus_icon);
    b.square("png/x_white_160.png", 160, draw_cross_icon);
    b.square("png/btn/triange_btn_up.png", k_face_px, [](Canvas& c) { draw_triangle_button(c, true); });
    b.square("png/btn/triange_btn_down.png", k_face_px, [](Canvas& c) { draw_triangle_button(c, false); });
}

void add_dialog_faces(ListBuilder& b)
{
    const std::string dir = "png/dialogs/btn/";
    for (const char* state : {"u", "s"}) {
        const bool selected = std::string_view(state) == "s";
        // The state letter is part of the stem, so the names start with bmsu or bmss and the theme
        // follows: bmss_red.png is the selected red face.
        const std::string stem = dir + "bms" + state;
        b.square(stem + ".png", k_face_px, [=](Canvas& c) { draw_button_face(c, rgb(56, 72, 110), selected); });
        for (const char* theme : k_themes)
            b.square(stem + "_" + theme + ".png", k_face_px, [=](Canvas& c) { draw_button_face(c, theme_colour(theme), selected); });
        // Faces with a cross exist for two themes, in both states.
        b.square(stem + "_cyan_x.png", k_face_px, [=](Canvas& c) { draw_cross_face(c, theme_colour("cyan"), selected); });
        b.square(stem + "_red_x.png", k_face_px, [=](Canvas& c) { draw_cross_face(c, theme_colour("red"), selected); });
    }
    // The dark theme has no selected face, which is why it stands outside the loop.
    b.square(dir + "bmsu_dark.png", k_face_px, [](Canvas& c) { draw_button_face(c, theme_colour("dark"), false); });
    b.square("png/dialogs/empty_327.png", k_face_px, [](Canvas& c) { draw_panel(c, rgb(255, 255, 255, 0.15f), rgb(255, 255, 255, 0.5f), 3); });
    // A picture on which nothing is drawn. It still needs a callable that does nothing, because
    // calling an empty std::function throws.
    b.square("png/dialogs/empty_2.png", 2, [](Canvas&) {});
}

void add_dialog_backgrounds(ListBuilder& b)
{
    struct Background {
        const char* name;
        Rgba top, bottom;
    };
    // Top and bottom colour of each gradient. The bg_tra_ entries have an alpha below 1, so what
    // lies behind them shines through; bg_msg_waiting repeats one colour and comes out plain.
    const Background backgrounds[] = {
        {"bg__0", rgb(30, 70, 130), rgb(12, 28, 60)},      {"bg__1", rgb(40, 110, 90), rgb(14, 40, 34)},
        {"bg__2", rgb(90, 60, 140), rgb(30, 18, 60)},      {"bg__3", rgb(130, 80, 40), rgb(50, 28, 12)},
        {"bg__4", rgb(40, 90, 140), rgb(20, 36, 70)},      {"bg__5", rgb(120, 40, 60), rgb(44, 14, 24)},
        {"bg__22", rgb(24, 40, 80), rgb(8, 14, 30)},       {"bg__33", rgb(60, 60, 80), rgb(20, 20, 30)},
        {"bg_lilac", rgb(180, 150, 220), rgb(110, 80, 160)},
        {"bg_tra_0", rgb(0, 0, 0, 0.55f), rgb(0, 0, 0, 0.75f)}, {"bg_tra_1", rgb(0, 0, 30, 0.4f), rgb(0, 0, 30, 0.6f)},
        {"bg_tra_2", rgb(0, 0, 0, 0.25f), rgb(0, 0, 0, 0.45f)}, {"bg_msg_waiting", rgb(10, 20, 40), rgb(10, 20, 40)},
    };
    // `bg` is a reference, but [=] copies the object it refers to, so the callable doesn't depend
    // on the local array, which ends with this function.
    for (const Background& bg : backgrounds)
        b.square(std::string("png/dialogs/bg/") + bg.name + ".png", 64, [=](Canvas& c) { draw_background(c, bg.top, bg.bottom); });
    b.square("png/start_bg.png", 512, draw_start_background);
}

void add_dialog_panels(ListBuilder& b)
{
    struct Panel {
        const char* name;
        Rgba fill, rim;
        float rim_width;
    };
    // Alpha 0, so the panels that use it as their fill show nothing but the rim.
    const Rgba clear = rgb(255, 255, 255, 0.0f);
    const Panel panels[] = {
        {"pa_vio", rgb(110, 70, 170, 0.92f), rgb(230, 210, 255), 4},
        {"pa_green", rgb(28, 100, 52, 0.92f), rgb(200, 255, 210), 4},
        {"pa_cartoon", rgb(70, 50, 38), rgb(236, 214, 170), 6},
        {"pa_dark_blue", rgb(16, 34, 80, 0.92f), rgb(120, 170, 255), 4},
        {"pa_light_blue", rgb(36, 86, 142, 0.92f), rgb(150, 200, 250), 4},
        {"pa_41", rgb(24, 54, 100), rgb(140, 190, 255), 6},
        {"pa_61", rgb(92, 54, 22), rgb(240, 180, 100), 6},
        {"pa_msg_waiting", rgb(20, 30, 50, 0.9f), rgb(255, 255, 255), 3},
        {"pa_to_trasnparent", clear, rgb(255, 240, 210, 0.35f), 2},
        {"pa_to_trasnparent_41", clear, rgb(140, 190, 255, 0.45f), 2},
        {"pa_to_trasnparent_61", clear, rgb(240, 180, 100, 0.45f), 2},
    };
    // As with the backgrounds, the capture copies the whole Panel, and the local table can go.
    for (const Panel& p : panels)
        b.square(std::string("png/dialogs/panel/") + p.name + ".png", k_face_px, [=](Canvas& c) { draw_panel(c, p.fill, p.rim, p.rim_width); });
    struct Flat {
        const char* name;
        Rgba colour;
    };
    // Single colours, for which 2 by 2 pixels suffice. map_fake_2x2 takes its colour from the
    // palette, so it follows the sea tiles when that colour changes.
    const Flat flats[] = {
        {"list_bg_2x2", rgb(10, 20, 40)},   {"list_sel_2x2", rgb(120, 210, 255)}, {"list_sel_2x2_on_vio", rgb(220, 180, 255)},
        {"map_bg_2x2", rgb(60, 80, 110)},   {"map_fake_2x2", sea_colour()},       {"pages_slider_bg_2x2", rgb(20, 20, 30)},
        {"red_2x2", rgb(230, 30, 30)},      {"white_2x2", rgb(255, 255, 255)},
    };
    for (const Flat& f : flats)
        b.square(std::string("png/dialogs/") + f.name + ".png", 2, [=](Canvas& c) { draw_flat(c, f.colour); });
    b.square("png/dialogs/comment.png", 64, draw_comment_mark);
    b.square("png/heart.png", 64, draw_heart);
}

void add_widgets(ListBuilder& b)
{
    const std::string dir = "png/widgets/";
    // The three flags after the canvas are checked, pressed and disabled, as the names show when
    // set side by side. Checked and pressed together has no picture.
    b.square(dir + "check_box_normal.png", 64, [](Canvas& c) { draw_check_box(c, false, false, false); });
    b.square(dir + "check_box_normal_press.png", 64, [](Canvas& c) { draw_check_box(c, false, true, false); });
    b.square(dir + "check_box_active.png", 64, [](Canvas& c) { draw_check_box(c, true, false, false); });
    b.square(dir + "check_box_normal_disable.png", 64, [](Canvas& c) { draw_check_box(c, false, false, true); });
    b.square(dir + "check_box_active_disable.png", 64, [](Canvas& c) { draw_check_box(c, true, false, true); });
    // Track and progress have the same size and shape and differ in colour alone, so one can lie
    // exactly over the other.
    b.add(dir + "sliderTrack.png", 256, 24, [](Canvas& c) { draw_slider_bar(c, rgb(60, 60, 70)); });
    b.add(dir + "sliderProgress.png", 256, 24, [](Canvas& c) { draw_slider_bar(c, rgb(60, 170, 240)); });
    b.square(dir + "sliderThumb.png", 48, [](Canvas& c) { draw_slider_thumb(c, false); });
    b.square(dir + "sliderThumb_no.png", 48, [](Canvas& c) { draw_slider_thumb(c, true); });
}

// The tips beside menu buttons; their captions are the short names the pictures go by.
void add_tips(ListBuilder& b)
{
    const std::pair<const char*, const char*> tips[] = {
        {"dc", "DC"},   {"ds", "DS"},     {"edit", "EDIT"},   {"exit", "EXIT"},     {"ll", "LL"},     {"my_maps", "MY MAPS"},
        {"new", "NEW"}, {"play", "PLAY"}, {"pnw", "PNW"},     {"pw", "PW"},         {"qm", "QM"},     {"qmn", "QMN"},
        {"rotate", "ROTATE"}, {"save", "SAVE"}, {"save_n", "SAVE N"}, {"settings", "SETTINGS"},
    };
    // The capture has to be spelled out: before C++20 a lambda can't capture a name from a
    // structured binding directly. What is copied is a pointer to a literal, which lives as long
    // as the program.
    for (const auto& [name, caption] : tips)
        b.add(std::string("png/dialogs/labels/") + name + ".png", 640, 512, [caption = caption](Canvas& c) { draw_tip(c, caption); });
}

void add_shell(ListBuilder& b)
{
    b.square("png/center.png", 64, draw_busy_centre);
    b.square("png/pental.png", 32, draw_busy_petal);
    // Width and height must stay equal here, because draw_cloud() works out its vertical positions
    // from the width.
    b.add("png/load_cloud.png", 128, 128, draw_cloud);
    b.square("png/load_up_arrow.png", 64, [](Canvas& c) { draw_load_arrow(c, true); });
    b.square("png/load_down_arrow.png", 64, [](Canvas& c) { draw_load_arrow(c, false); });
    b.square("png/touch0.png", 128, draw_touch_pointer);
    b.square("png/touch1.png", 128, draw_touch_ring);
    b.square("png/soap_bubble/soap_bubble_512.png", 512, draw_soap_bubble);
}

// The calls decide the order of the list, since the builder just appends. A new group of pictures
// needs its own add_ function and a call here; without the call its pictures would silently be
// left out.
std::vector<PictureEntry> build_picture_list()
{
    ListBuilder b;
    add_map_tiles(b);
    add_terrain_brushes(b);
    add_units(b);
    add_map_marks(b);
    add_play_bar(b);
    add_editor_bar(b);
    add_dialog_faces(b);
    add_dialog_backgrounds(b);
    add_dialog_panels(b);
    add_widgets(b);
    add_tips(b);
    add_shell(b);
    return b.take();
}

} // namespace

const std::vector<PictureEntry>& picture_list()
{
    // A local static is built on the first call, and since C++11 exactly once even if several
    // threads arrive together. The list is const afterwards, so references to its entries stay
    // valid until the program ends.
    static const std::vector<PictureEntry> list = build_picture_list();
    return list;
}

const std::vector<SoundSpec>& sound_list()
{
    // Built once and shared like the picture list. An entry pairs the file's path with the kind of
    // sound it gets.
    static const std::vector<SoundSpec> list = {
        {"mp3/__snd__ticking.mp3", SoundKind::ticking},
        {"mp3/__snd__make_a_photo.mp3", SoundKind::photo},
        {"mp3/__snd__the_game_very_start.mp3", SoundKind::game_start},
        {"mp3/__snd__coin_long.mp3", SoundKind::coins_long},
        {"mp3/__snd__coin_short.mp3", SoundKind::coin_short},
    };
    return list;
}

} // namespace tools
