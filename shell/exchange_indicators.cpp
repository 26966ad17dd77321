/*
 * Shows a cloud with a bobbing arrow while data goes up or down, and number badges for news while
 * that side is idle. The layout call makes and scales the nodes, and the tick does nothing until
 * the two exchange nodes exist. Each tick finds the points for the current screen, decides which
 * sides are wanted, and then applies visibility, places and scales. A point at (0, 0) means there
 * is no place and hides what belongs to it. What was last applied is remembered, so that the
 * engine is called on changes.
 */
#include "shell/exchange_indicators.h"

#include "common/app_globals.h"
#include "common/screens.h"
#include "view/widget_registry.h"
#include "library/library_tick.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "shell/main_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The exchange nodes lie one layer above the badges.
constexpr int kExchange_z = 9200;
constexpr int kBadges_z = 9199;
constexpr float kBadge_font_size = 200;

// Declared ahead because make_exchange_nodes needs it before g_exchange_indicators, which has to
// stand outside this namespace, is defined.
void g_exchange_indicators_shown_reset(int side);

struct Exchange_picture {
    const char* name;
    int node; // 0 upload, 1 download
};
// The order is fixed: entry 2 * side is the cloud and 2 * side + 1 its arrow, which bob_arrows
// relies on. The index is also the drawing order, so the arrow lies over its cloud.
constexpr Exchange_picture kExchange_pictures[4] = {
    {"png/load_cloud.png", 0}, {"png/load_up_arrow.png", 0}, {"png/load_cloud.png", 1}, {"png/load_down_arrow.png", 1}};

struct Badge_style {
    // With x anchor 1 the text ends at its point and with 0 it starts there, so badges on the
    // right and left edges of a button both grow inwards.
    vx::Vec2 anchor;
    vx::Color3 colour;
    std::uint8_t alpha;
};
// New server maps, gains of my uploaded maps, new campaign maps, unseen comments.
constexpr Badge_style kBadge_styles[4] = {
    {{1, 0.5f}, {178, 77, 200}, 255},
    {{0, 0.5f}, {77, 128, 197}, 255},
    {{1, 0.5f}, {206, 90, 0}, 255},
    {{0, 0.5f}, {0, 0, 0}, 255},
};

// What the block last applied to each picture and badge.
struct Applied {
    // These values match no real place or scale, so the first comparison differs and the first
    // apply goes through.
    vx::Vec2 position{-1e9f, -1e9f};
    float scale = -1;
    bool visible = false;
};
std::array<Applied, 4> g_sprites_applied;
std::array<Applied, 4> g_badges_applied;
std::array<float, 4> g_badge_scale{1, 1, 1, 1};

void make_exchange_nodes(HelloWorld& scene)
{
    for (vx::NodePtr& node : scene.m_p_exchange_nodes) {
        // Nodes that exist are kept, so the layout can be called again at will.
        if (node)
            continue;
        node = vx::Node::create();
        node->set_visible(false);
        scene.add_child(node, kExchange_z);
        const int side = &node == &scene.m_p_exchange_nodes[0] ? 0 : 1;
        g_exchange_indicators_shown_reset(side);
    }
}

void lay_out_exchange_pictures(HelloWorld& scene, vx::Size window)
{
    for (int k = 0; k < 4; ++k) {
        std::shared_ptr<vx::Sprite>& sprite = scene.m_p_exchange_sprites[size_t(k)];
        if (!sprite) {
            sprite = vx::Sprite::create(kExchange_pictures[k].name);
            // A picture that fails to load is left null and tried again at the next layout.
            if (!sprite)
                continue;
            scene.m_p_exchange_nodes[size_t(kExchange_pictures[k].node)]->add_child(sprite, k);
            g_sprites_applied[size_t(k)] = Applied();
        }
        const vx::Size picture = sprite->content_size();
        // A zero size would make the scale meaningless or divide by zero; the previous scale is
        // kept instead.
        if (window.width == 0 || window.height == 0 || picture.width == 0 || picture.height == 0)
            continue;
        // The picture fits into an eighth of the window both ways. For an 800 x 480 window and a
        // 200 x 200 picture this is 0.125 * min(4, 2.4) = 0.3, a width of 60.
        const float scale = 0.125f * std::min(window.width / picture.width, window.height / picture.height);
        scene.m_exchange_sprite_scale[size_t(k)] = scale;
        // One width is kept for all four pictures, that of the last one laid out.
        scene.m_exchange_sprite_width = picture.width * scale;
    }
}

void make_badges(HelloWorld& scene)
{
    for (int k = 0; k < 4; ++k) {
        std::shared_ptr<vx::Label>& badge = scene.m_p_badges[size_t(k)];
        if (badge)
            continue;
        // The text starts large and is scaled by g_badge_scale to suit the menu rows.
        badge = vx::Label::create("", "Arial", kBadge_font_size);
        badge->set_anchor(kBadge_styles[k].anchor);
        badge->set_color(kBadge_styles[k].colour);
        badge->set_opacity(kBadge_styles[k].alpha);
        badge->set_visible(false);
        scene.add_child(badge, kBadges_z);
        g_badges_applied[size_t(k)] = Applied();
        g_badge_scale[size_t(k)] = 1;
    }
}


// Where the clouds and badges stand on one screen; all (0, 0) where nothing stands.
struct Points {
    vx::Vec2 upload, download;
    std::array<vx::Vec2, 4> badges;
    // The distance between two button rows; 0 leaves the badge scales as they are.
    float row_pitch = 0;
};

std::shared_ptr<vx::Widget> shown_widget(int id)
{
    const std::shared_ptr<vx::Widget> widget = gf_registered_widget(id);
    return widget && widget->visible() ? widget : nullptr;
}

// A node's position is relative to its parent, and without a parent it is taken as it stands.
vx::Vec2 world_position(const vx::Node& node)
{
    const vx::Node* parent = node.parent();
    return parent ? parent->convert_to_world(node.position()) : node.position();
}

float y_of(int id)
{
    const std::shared_ptr<vx::Widget> widget = gf_registered_widget(id);
    return widget ? world_position(*widget).y : 0;
}

bool registered(int id) { return gf_registered_widget(id) != nullptr; }

// Badges 0 and 2 take the upper and lower edge on the download side, 1 and 3 those on the upload
// side.
void badges_beside(Points& p, vx::Size button)
{
    p.badges = {vx::Vec2{p.download.x, p.download.y + button.height / 2},
                vx::Vec2{p.upload.x, p.upload.y + button.height / 2},
                vx::Vec2{p.download.x, p.download.y - button.height / 2},
                vx::Vec2{p.upload.x, p.upload.y - button.height / 2}};
}

Points main_menu_points(const HelloWorld& scene)
{
    Points p;
    const vx::Size window = vx::director().window_size();
    // During start-up both sides share one point, so wanted_flags lets just one of them show.
    if (g__ALW_common.m_bl_start_up_loading) {
        p.upload = p.download = {window.width / 2, window.height * 5 / 6};
        return p;
    }
    p.row_pitch = std::fabs(y_of(5) - y_of(52));
    // If the button is missing or hidden, the points stay at (0, 0) and nothing is shown.
    if (const auto play = shown_widget(23)) {
        const vx::Vec2 at = world_position(*play);
        const float half = scene.m_menu_button_size.width / 2;
        p.upload = {at.x - half, at.y};
        p.download = {at.x + half, at.y};
        badges_beside(p, scene.m_menu_button_size);
    }
    return p;
}

Points play_menu_points(const HelloWorld& scene)
{
    Points p;
    const float half = scene.m_menu_button_size.width / 2;
    // The last visible widget in the list decides, so 30 wins over 31 and 31 over 29.
    for (int id : {29, 31, 30})
        if (const auto widget = shown_widget(id))
            p.download = {world_position(*widget).x + half, world_position(*widget).y};
    for (int id : {40, 41})
        if (const auto widget = shown_widget(id))
            p.upload = {world_position(*widget).x - half, world_position(*widget).y};
    badges_beside(p, scene.m_menu_button_size);
    // The comments badge takes the lower edge of the download side's button.
    p.badges[3].y = p.download.y - scene.m_menu_button_size.height / 2;
    p.row_pitch = std::fabs(y_of(43) - y_of(40));
    return p;
}

Points map_source_menu_points(const HelloWorld& scene)
{
    Points p;
    const auto library = shown_widget(242);
    if (!library)
        return p;
    const vx::Vec2 at = world_position(*library);
    const vx::Size button = scene.m_menu_button_size;
    p.download = {at.x + button.width / 2, at.y};
    p.upload = {at.x - button.width / 2, at.y};
    p.badges[0] = {p.download.x, p.download.y + button.height / 2};
    if (const auto campaign = gf_registered_widget(243)) {
        const float q = world_position(*campaign).y;
        p.badges[2] = {p.download.x, q + button.height / 2};
        // The comments badge stands halfway between the two buttons: with them at heights 300 and
        // 200 it lies at 250.
        p.badges[3] = {p.upload.x, (q + at.y) / 2};
    }
    if (registered(241))
        p.row_pitch = std::fabs(std::fabs(y_of(241)) - y_of(registered(245) ? 245 : 246));
    return p;
}

bool server_list_shown() { return g_Scene_now == 25 && g__LW.m_bl_server; }

Points map_list_points(const HelloWorld& scene)
{
    Points p;
    const auto download_all = gf_registered_widget(259);
    if (!server_list_shown() || !download_all)
        return p;
    const vx::Vec2 at = world_position(*download_all);
    const float e = scene.m_exchange_sprite_width;
    // Half the cloud's width is added so that its left edge, not its centre, meets the button's
    // right edge. For a campaign the button's half width is left out.
    const float x = g__LW.m_bl_campaign ? at.x + e / 2 : at.x + scene.m_menu_button_size.width / 2 + e / 2;
    p.upload = p.download = {x, at.y};
    return p;
}

Points points_of_screen(const HelloWorld& scene)
{
    // The default is a Points of zeros, which hides clouds and badges on the remaining screens.
    switch (g_Scene_now) {
    case 1: return main_menu_points(scene);
    case 2: return play_menu_points(scene);
    case 24: return map_source_menu_points(scene);
    case 25: return map_list_points(scene);
    default: return {};
    }
}

bool exchange_possible()
{
    // The connection is looked at after the library controller is known to be ready.
    return gf_library_controller_ready() && g_p_nmpe_2->m_bl_connected && gf_library_exchange_ready();
}

bool download_runs()
{
    C_Stat_S_w& l = g__ASW;
    const bool working = l.m_state >= 1 && l.m_state <= 15;
    const bool maps = !l.m_to_download.empty() || l.m_read_one_map.status() == vx::db::FutureStatus::pending;
    // A download of all maps counts here away from screen 25, and until its position reaches the
    // end of the table in use.
    const bool all_maps = l.m_bl_download_all && g_Scene_now != 25
                          && l.m_download_all_pos != l.m_maps[l.m_table_in_use == 0 ? 0 : 1].end();
    const bool texts_asked = g__ATW.m_request[0] != 0 || g__ATW.m_request[1] != 0;
    // The library data of both stores and the map texts of both languages received in this run.
    const bool read = l.m_bl_store0_parsed == 0 || l.m_bl_store1_parsed == 0 || l.m_bl_texts_read[0] == 0 ||
                      l.m_bl_texts_read[1] == 0;
    return working || maps || all_maps || texts_asked || read;
}

bool at_origin(vx::Vec2 p) { return p.x == 0 && p.y == 0; }

// Upload, download.
std::array<bool, 2> wanted_flags(const Points& p)
{
    // Of the map list, just the server's version counts; a local list shows no clouds.
    const bool counted_screen = g_Scene_now == 1 || g_Scene_now == 2 || g_Scene_now == 24 || server_list_shown();
    bool upload = false, download = false;
    if (counted_screen && exchange_possible()) {
        download = download_runs();
        upload = g__msu.m_state == 1;
    }
    if (at_origin(p.upload))
        upload = false;
    if (at_origin(p.download))
        download = false;
    // Both clouds would stand on the same point here, so the upload is shown and the download
    // gives way.
    if (upload && download && (g__ALW_common.m_bl_start_up_loading || server_list_shown()))
        download = false;
    return {upload, download};
}

void show_nodes(HelloWorld& scene, const std::array<bool, 2>& wanted)
{
    for (int side = 0; side < 2; ++side) {
        // Each side owns a pair in this array: the wanted state, then the state last shown. The
        // node is touched when the two differ.
        g_exchange_indicators[2 * side] = wanted[size_t(side)];
        int& shown = g_exchange_indicators[2 * side + 1];
        if (shown == int(wanted[size_t(side)]))
            continue;
        scene.m_p_exchange_nodes[size_t(side)]->set_visible(wanted[size_t(side)]);
        shown = wanted[size_t(side)];
    }
}

void apply_position(vx::Node& node, Applied& applied, vx::Vec2 at)
{
    // Exact comparison is right here, because the stored value is a copy of what was last set.
    if (applied.position.x == at.x && applied.position.y == at.y)
        return;
    node.set_position(at);
    applied.position = at;
}

void apply_scale(vx::Node& node, Applied& applied, float scale)
{
    if (applied.scale == scale)
        return;
    node.set_scale(scale);
    applied.scale = scale;
}

int badge_value(int k)
{
    switch (k) {
    case 0: return g__ASW.m_new_maps_q;
    case 1: return g__ASW.m_24h_increase_total;
    case 2: return g__ASW.m_new_campaign_maps_q;
    // Seen comments can outnumber the current ones: 12 comments with 15 seen would give -3, which
    // becomes 0 and hides the badge.
    default: return std::max(0, g__ASW.m_comments_q - int(g__texts_comments___seen_set[0].m_data.size()));
    }
}

// This returns a reference, so update_badges writes the new value back into the matching counter.
// The cases must stay in step with badge_value.
int& badge_shown(int k)
{
    switch (k) {
    case 0: return g__ASW.m_new_maps_shown;
    case 1: return g__ASW.m_24h_increase_shown;
    case 2: return g__ASW.m_new_campaign_maps_shown;
    default: return g__ASW.m_comments_shown;
    }
}

void update_badges(HelloWorld& scene, const Points& p, const std::array<bool, 2>& wanted)
{
    for (int k = 0; k < 4; ++k) {
        const std::shared_ptr<vx::Label>& badge = scene.m_p_badges[size_t(k)];
        if (!badge)
            continue;
        Applied& applied = g_badges_applied[size_t(k)];
        const int value = badge_value(k);
        int& shown = badge_shown(k);
        if (value != shown) {
            shown = value;
            // At 0 the old text may stay, because the badge is hidden further down.
            if (value != 0) {
                char text[24];
                std::snprintf(text, sizeof text, "+%d", value);
                badge->set_text(text);
            }
        }
        const vx::Vec2 at = p.badges[size_t(k)];
        apply_position(*badge, applied, at);
        apply_scale(*badge, applied, g_badge_scale[size_t(k)]);
        const bool side_busy = k == 1 ? wanted[0] : wanted[1];
        // A badge gives way to the cloud on its own side, badge 1 to the upload and the others to
        // the download. The height test takes the place of a check for (0, 0), since unset points
        // have height 0.
        const bool visible = !side_busy && at.y > 10 && value != 0;
        if (visible != applied.visible) {
            badge->set_visible(visible);
            applied.visible = visible;
        }
    }
}

void take_badge_scales(const HelloWorld& scene, float row_pitch)
{
    if (row_pitch == 0)
        return;
    for (int k = 0; k < 4; ++k) {
        const auto& badge = scene.m_p_badges[size_t(k)];
        const float h = badge ? badge->content_size().height : 0;
        // The badge becomes a third of a row high: a pitch of 90 and a label height of 225 give
        // about 0.133, or some 30 on screen. An empty label without height keeps its old scale.
        if (h != 0)
            g_badge_scale[size_t(k)] = row_pitch / h * 0.333f;
    }
}

void bob_arrows(HelloWorld& scene, const Points& p, const std::array<bool, 2>& wanted)
{
    if (!wanted[0] && !wanted[1])
        return;
    // The time runs in a 2 s cycle in which f rises from 0 to 1 and falls back. The lift therefore
    // swings by an eighth of the picture width either way, 7.5 for a width of 60.
    const std::int64_t t = (vx::engine_ms() + 1000) % 2000;
    const float f = t <= 1000 ? float(t) / 1000 : float(2000 - t) / 1000;
    const float lift = (f - 0.5f) * 0.25f * scene.m_exchange_sprite_width;
    for (int side = 0; side < 2; ++side) {
        if (!wanted[size_t(side)])
            continue;
        const vx::Vec2 at = side == 0 ? p.upload : p.download;
        for (int k = 2 * side; k < 2 * side + 2; ++k) {
            const auto& sprite = scene.m_p_exchange_sprites[size_t(k)];
            if (!sprite)
                continue;
            // Odd entries are arrows and move; the cloud stays at the point itself.
            const bool arrow = k % 2 == 1;
            apply_position(*sprite, g_sprites_applied[size_t(k)], arrow ? vx::Vec2{at.x, at.y + lift} : at);
            apply_scale(*sprite, g_sprites_applied[size_t(k)], scene.m_exchange_sprite_scale[size_t(k)]);
        }
    }
}

} // namespace

// Upload wanted, upload shown, download wanted, download shown.
int g_exchange_indicators[4] = {};

namespace {
// A new node starts hidden.
void g_exchange_indicators_shown_reset(int side) { g_exchange_indicators[2 * side + 1] = 0; }
} // namespace

float gf_exchange_badge_scale(int k) { return k >= 0 && k < 4 ? g_badge_scale[size_t(k)] : 0; }

void gf_exchange_indicators_tick()
{
    if (!gp_this || !gp_this->m_p_exchange_nodes[0] || !gp_this->m_p_exchange_nodes[1])
        return;
    HelloWorld& scene = *gp_this;
    const Points p = points_of_screen(scene);
    // The scales are taken before the badges are updated, so a new row distance takes effect in
    // the same tick.
    take_badge_scales(scene, p.row_pitch);
    const std::array<bool, 2> wanted = wanted_flags(p);
    show_nodes(scene, wanted);
    update_badges(scene, p, wanted);
    bob_arrows(scene, p, wanted);
}

void gf_exchange_indicators_layout()
{
    if (!gp_this)
        return;
    HelloWorld& scene = *gp_this;
    // The nodes must come first, because the pictures are added to them as children.
    make_exchange_nodes(scene);
    lay_out_exchange_pictures(scene, vx::director().window_size());
    make_badges(scene);
}
