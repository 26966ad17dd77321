// The two sprite factories of the map renderer: tiles, and borders, units, shadows, icons, coins.
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/map.h"
#include "platform/engine/texture_cache.h"
#include "view/game_screen_map.h"

#include <string>

namespace {

constexpr float k_tile_scale = 1.0f / 112;
constexpr float k_sea_tile_scale = 1.0f / 28;
constexpr float k_unit_scale = 1.0f / 224;
constexpr float k_icon_scale = 1.0f / 128;

// Background layers whose pictures have 28 pixels per cell.
bool has_sea_tile_scale(int layer)
{
    return layer == 0 || layer == 1 || layer == CGameScreen_Map::e_layer_sea;
}

// The colour code's tile set: sea and outside share one, land without owner is set 0.
int tile_set_of(int colour_code)
{
    if (colour_code == E_map_color::e_sea || colour_code == E_map_color::e_outside)
        return CGameScreen_Map::k_sea_set;
    if (colour_code == E_map_color::e_no_owner)
        return 0;
    return colour_code;
}

vx::TexturePtr load_once(vx::TexturePtr& slot, const std::string& name)
{
    if (!slot)
        slot = vx::texture_cache().get(name);
    return slot;
}

} // namespace

std::array<float, 2> CGameScreen_Map::f_cell_centre(int x, int y)
{
    const float along = static_cast<float>(x - CMap::m_x_shift) + 0.5f * static_cast<float>(y);
    const float across = 0.857f * static_cast<float>(y);
    if (CMap::m_bl_tiles_vertically_straight)
        return {across, along};
    return {along, across};
}

vx::Sprite* CGameScreen_Map::f_create_background_sprite(int x, int y, int layer, int colour_code, bool commit,
                                                        bool hide_others)
{
    // A layer outside the table has no node to take the sprite.
    if (!m_p_map_layer || !m_p_map_root || colour_code < 0 || layer < 0 || layer >= k_layers || x >= k_columns ||
        y >= k_rows)
        return nullptr;
    const int set = tile_set_of(colour_code);
    if (set >= static_cast<int>(m_tile_textures.size()))
        return nullptr;
    const vx::TexturePtr& texture = m_tile_textures[set][layer == e_layer_target ? 1 : 0];
    if (!texture)
        return nullptr;
    const bool recorded = x >= 0 && y >= 0;
    vx::Sprite* cached = recorded ? m_sprite_cache[f_cache_index(layer, x, y)] : nullptr;
    vx::Sprite* sprite = cached && f_cached_value(layer, x, y) == set ? cached : nullptr;
    // The land tile of a cell that looks as drawn is asked for again (the highlights do that
    // for every tile): it already stands there as asked. (The same value is the same picture: the
    // tile table is loaded anew only for a request 3, which empties the layers first.)
    if (sprite && layer == e_layer_land && commit && hide_others && !m_cell_changed[f_index(x, y)])
        return sprite;
    if (m_drawing == e_drawing_none && (hide_others || f_is_game_layer(layer)))
        f_mark_cell_changed(x, y);
    if (!sprite) {
        sprite = f_place_sprite(nullptr, texture, layer, x, y);
        if (!sprite)
            return nullptr;
    } else {
        if (m_drawing == e_drawing_in_place)
            sprite->reset_look();
        const std::array<float, 2> centre = f_cell_centre(x, y);
        sprite->set_position(centre[0], centre[1]);
    }
    sprite->set_rotation(CMap::m_bl_tiles_vertically_straight ? 90.0f : 0.0f);
    sprite->set_scale(has_sea_tile_scale(layer) ? k_sea_tile_scale : k_tile_scale);
    sprite->set_opacity(255);
    if (!commit || !recorded)
        return sprite;
    if (cached && cached != sprite)
        f_discard_sprite(cached);
    f_cache_put(layer, x, y, sprite);
    if (hide_others)
        f_show_background_sprite_hide_it_on_other_layers(x, y, layer);
    m_value_cache[f_cache_index(layer, x, y)] = static_cast<uint8_t>(set);
    return sprite;
}

void CGameScreen_Map::f_show_background_sprite_hide_it_on_other_layers(int x, int y, int layer)
{
    if (!f_in_caches(x, y))
        return;
    for (int l : {0, 1, 4, 5, 6, 7})
        if (vx::Sprite* s = m_sprite_cache[f_cache_index(l, x, y)])
            s->set_visible(l == layer);
}

vx::Sprite* CGameScreen_Map::f_create_any_sprite(int x, int y, int layer, uint8_t value, bool commit, bool /*unused*/,
                                                 bool clear_other, bool shadow, CCell_changes_Move_Wave_Extended* wave_cell)
{
    if (!m_p_map_layer || !m_p_map_root || layer < 0 || layer >= k_layers)
        return nullptr;
    const bool inside = f_in_caches(x, y);
    if (m_drawing == e_drawing_none && f_is_game_layer(layer))
        f_mark_cell_changed(x, y);
    vx::Sprite* result = nullptr;
    switch (layer) {
    case e_layer_units:
    case e_layer_units_able:
        if (value >= 2 && value <= 34 && gpGI) {
            if (!f_unit_texture(layer, value))
                return nullptr; // a missing picture leaves the caches as they are
            result = f_make_unit_sprite(x, y, layer, value, commit, clear_other, shadow, wave_cell);
        }
        break;
    case e_layer_borders:
    case e_layer_changing_borders:
        result = f_make_border_sprite(x, y, layer, value);
        break;
    case e_layer_icons:
        result = f_make_icon_sprite(x, y, value);
        break;
    case e_layer_coins:
        result = f_make_coin_sprite(x, y);
        break;
    default:
        break;
    }
    // A commit that yields nothing clears the cell.
    if (commit && inside) {
        vx::Sprite* entry = m_sprite_cache[f_cache_index(layer, x, y)];
        if (entry && entry != result)
            f_discard_sprite(entry);
        f_cache_put(layer, x, y, result);
        if (result)
            m_value_cache[f_cache_index(layer, x, y)] = value;
    }
    return result;
}

vx::Sprite* CGameScreen_Map::f_create_arriving_unit_sprite(int x, int y, int layer, uint8_t value,
                                                           CCell_changes_Move_Wave_Extended* wave_cell)
{
    if (!m_p_map_layer || !m_p_map_root || (layer != e_layer_units && layer != e_layer_units_able) || value < 2 ||
        value > 34 || !gpGI || !f_unit_texture(layer, value))
        return nullptr;
    f_mark_cell_changed(x, y);
    return f_make_unit_sprite(x, y, layer, value, false, false, true, wave_cell, false);
}

vx::Sprite* CGameScreen_Map::f_place_sprite(vx::Sprite* reused, const vx::TexturePtr& texture, int layer, int x, int y)
{
    vx::Sprite* sprite = reused;
    if (!sprite) {
        if (!texture || !m_p_layer_node[layer])
            return nullptr;
        std::shared_ptr<vx::Sprite> made = f_new_sprite(texture);
        sprite = made.get();
        f_add_to_layer(std::move(made), layer, x, y);
    } else {
        // In place a kept sprite is made as new: an animation or the bounce may have changed it.
        if (m_drawing == e_drawing_in_place)
            sprite->reset_look();
        sprite->set_visible(true);
    }
    const std::array<float, 2> centre = f_cell_centre(x, y);
    sprite->set_position(centre[0], centre[1]);
    return sprite;
}

std::shared_ptr<vx::Sprite> CGameScreen_Map::f_new_sprite(const vx::TexturePtr& texture)
{
    // A rebuild takes thousands of spares in a row, each cold in memory: the one taken a few
    // sprites later is fetched while this one is set up.
    constexpr size_t k_fetch_ahead = 4;
    if (m_spare_next + k_fetch_ahead < m_spare_sprites.size()) {
        const char* ahead = reinterpret_cast<const char*>(m_spare_sprites[m_spare_next + k_fetch_ahead].get());
        for (size_t line = 0; line < sizeof(vx::Sprite); line += 64)
            __builtin_prefetch(ahead + line, 1);
    }
    while (m_spare_next < m_spare_sprites.size()) {
        std::shared_ptr<vx::Sprite> spare = std::move(m_spare_sprites[m_spare_next++]);
        if (m_spare_next == m_spare_sprites.size()) {
            m_spare_sprites.clear();
            m_spare_next = 0;
        }
        if (spare->renew(texture))
            return spare;
    }
    return vx::Sprite::create(texture);
}

void CGameScreen_Map::f_add_to_layer(std::shared_ptr<vx::Sprite> sprite, int layer, int x, int y)
{
    vx::Node& node = *m_p_layer_node[layer];
    if (m_drawing == e_drawing_in_place) {
        if (const vx::Sprite* next = f_next_cached_in_drawing_order(layer, x, y))
            if (node.add_child_before(sprite, *next))
                return;
        node.add_child(std::move(sprite));
        return;
    }
    if (m_drawing != e_drawing_none || !f_is_game_layer(layer)) {
        node.add_child(std::move(sprite));
        return;
    }
    const CMade_outside made{sprite, layer, x, y};
    node.add_child(std::move(sprite));
    f_mark_cell_changed(x, y);
    // Without a request 2 for long, the sprites already gone are let go.
    if (m_made_outside.size() >= 4096)
        std::erase_if(m_made_outside, [](const CMade_outside& m) {
            const std::shared_ptr<vx::Sprite> s = m.m_sprite.lock();
            return !s || !s->parent();
        });
    m_made_outside.push_back(made);
}

void CGameScreen_Map::f_discard_sprite(vx::Sprite* sprite)
{
    // Only the redraw in place reuses at once: outside it an animation may still hold the sprite
    // until the frame ends.
    if (m_drawing != e_drawing_in_place) {
        sprite->remove_from_parent();
        return;
    }
    f_keep_spare(sprite->take_from_parent());
}

void CGameScreen_Map::f_keep_spare(vx::NodePtr node)
{
    constexpr size_t k_spare_sprites_max = 1 << 15;
    // Every child of a layer node is a sprite of the factories or the dim overlay, which never
    // comes here. One with children of its own is let go when it is taken (Sprite::renew refuses
    // it), so that a clean-up does not read every sprite it gives back.
    if (node && m_spare_sprites.size() - m_spare_next < k_spare_sprites_max)
        m_spare_sprites.push_back(std::static_pointer_cast<vx::Sprite>(std::move(node)));
}

void CGameScreen_Map::f_cache_put(int layer, int x, int y, vx::Sprite* sprite)
{
    const int index = f_cache_index(layer, x, y);
    m_sprite_cache[index] = sprite;
    if (sprite && !m_cache_listed[index]) {
        m_cache_listed[index] = 1;
        m_cache_written[layer].push_back(index);
    }
}

void CGameScreen_Map::f_remove_cached(int layer, int x, int y)
{
    vx::Sprite*& entry = m_sprite_cache[f_cache_index(layer, x, y)];
    if (entry)
        f_discard_sprite(entry);
    entry = nullptr;
}

const vx::TexturePtr& CGameScreen_Map::f_unit_texture(int layer, int type)
{
    if (m_unit_textures.size() < 2)
        m_unit_textures.assign(2, std::vector<vx::TexturePtr>(EM::k_types_Q));
    vx::TexturePtr& slot = m_unit_textures[layer == e_layer_units ? 1 : 0][type];
    if (slot)
        return slot;
    const bool able_picture = layer == e_layer_units_able && gf_is_soldier_type(type);
    slot = vx::texture_cache().get("png/u/" + g_Game_Rules__current.m_pictures[type] + (able_picture ? "_N" : "") + ".png");
    return slot;
}

vx::TexturePtr CGameScreen_Map::f_icon_texture(int k, int l, int own)
{
    vx::TexturePtr& slot = m_icon_textures[k][2 * l + own];
    if (!slot)
        slot = vx::texture_cache().get("png/ad/ad_" + std::to_string(k) + "_" + std::to_string(l) + "_" + std::to_string(own) + ".png");
    return slot;
}

vx::Sprite* CGameScreen_Map::f_make_unit_sprite(int x, int y, int layer, uint8_t value, bool commit, bool clear_other,
                                                bool shadow, CCell_changes_Move_Wave_Extended* wave_cell, bool reuse)
{
    const bool inside = f_in_caches(x, y);
    vx::Sprite* cached = inside && reuse ? m_sprite_cache[f_cache_index(layer, x, y)] : nullptr;
    const vx::TexturePtr& texture = f_unit_texture(layer, value);
    vx::Sprite* reused = cached && f_cached_value(layer, x, y) == value && cached->texture() == texture ? cached : nullptr;
    vx::Sprite* sprite = f_place_sprite(reused, texture, layer, x, y);
    if (!sprite)
        return nullptr;
    sprite->set_scale(k_unit_scale);
    if (layer == e_layer_units_able && gf_is_soldier_type(value) && shadow)
        f_make_shadow(x, y, commit, wave_cell, reuse);
    if (clear_other && commit && inside) {
        f_remove_cached(layer == e_layer_units ? e_layer_units_able : e_layer_units, x, y);
        if (layer == e_layer_units)
            f_remove_cached(e_layer_shadows, x, y);
    }
    return sprite;
}

void CGameScreen_Map::f_make_shadow(int x, int y, bool commit, CCell_changes_Move_Wave_Extended* wave_cell,
                                    bool hide_resting)
{
    const vx::TexturePtr texture = load_once(m_unit_textures[0][0], "png/shadow.png");
    const bool cacheable = x >= 1 && x < k_columns && y >= 1 && y < k_rows;
    // A rebuild makes every shadow anew; in place the one standing there, made as new, is the same.
    vx::Sprite* kept = nullptr;
    if (commit && cacheable && m_drawing == e_drawing_in_place) {
        kept = m_sprite_cache[f_cache_index(e_layer_shadows, x, y)];
        if (kept && kept->texture() != texture)
            kept = nullptr;
    }
    vx::Sprite* shadow = f_place_sprite(kept, texture, e_layer_shadows, x, y);
    if (!shadow)
        return;
    shadow->set_scale(k_unit_scale);
    m_shadow_scale = k_unit_scale;
    if (!cacheable)
        return;
    if (commit) {
        if (shadow != kept)
            f_remove_cached(e_layer_shadows, x, y);
        f_cache_put(e_layer_shadows, x, y, shadow);
        return;
    }
    // A wave's moving unit takes its own shadow; the one at rest hides meanwhile, unless its unit stays.
    if (vx::Sprite* resting = hide_resting ? f_cached_sprite(e_layer_shadows, x, y) : nullptr)
        resting->set_visible(false);
    if (wave_cell)
        wave_cell->m_sprites[2] = shadow;
}

vx::Sprite* CGameScreen_Map::f_make_border_sprite(int x, int y, int layer, uint8_t value)
{
    if (value < 1 || value > 7 || !m_border_textures[value] || !f_in_caches(x, y))
        return nullptr;
    vx::Sprite* cached = m_sprite_cache[f_cache_index(layer, x, y)];
    vx::Sprite* reused =
        cached && f_cached_value(layer, x, y) == value && cached->texture() == m_border_textures[value] ? cached : nullptr;
    vx::Sprite* sprite = f_place_sprite(reused, m_border_textures[value], layer, x, y);
    if (!sprite)
        return nullptr;
    sprite->set_scale(k_tile_scale);
    // Flipped, then turned clockwise: together the same swap of axes as the cell centres.
    sprite->set_flipped_x(CMap::m_bl_tiles_vertically_straight);
    sprite->set_rotation(CMap::m_bl_tiles_vertically_straight ? 90.0f : 0.0f);
    sprite->set_opacity(255);
    return sprite;
}

vx::Sprite* CGameScreen_Map::f_make_icon_sprite(int x, int y, uint8_t value)
{
    const int k = (value >> 4) & 7;
    const int l = (value >> 1) & 7;
    if ((value & 0x7E) == 0 || k > 4 || l > 4 || !f_in_caches(x, y))
        return nullptr;
    vx::Sprite* cached = m_sprite_cache[f_cache_index(e_layer_icons, x, y)];
    vx::Sprite* reused = cached && f_cached_value(e_layer_icons, x, y) == value ? cached : nullptr;
    vx::Sprite* sprite = f_place_sprite(reused, reused ? nullptr : f_icon_texture(k, l, value & 1), e_layer_icons, x, y);
    if (sprite)
        sprite->set_scale(k_icon_scale);
    return sprite;
}

// A new coin stays hidden until its flight shows it; a coin asked for again is shown.
vx::Sprite* CGameScreen_Map::f_make_coin_sprite(int x, int y)
{
    vx::Sprite* cached = m_sprite_cache[f_cache_index(e_layer_coins, x, y)];
    vx::Sprite* sprite = f_place_sprite(cached, cached ? nullptr : load_once(m_p_coin_texture, "png/coin.png"), e_layer_coins, x, y);
    if (!sprite)
        return nullptr;
    if (!cached)
        sprite->set_visible(false);
    sprite->set_scale(k_unit_scale);
    return sprite;
}
