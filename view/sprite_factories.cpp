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
    vx::Sprite* cached = recorded ? f_cached_sprite(layer, x, y) : nullptr;
    vx::Sprite* sprite = cached && f_cached_value(layer, x, y) == set ? cached : nullptr;
    if (!sprite) {
        sprite = f_place_sprite(nullptr, texture, layer, x, y);
        if (!sprite)
            return nullptr;
    } else {
        const std::array<float, 2> centre = f_cell_centre(x, y);
        sprite->set_position(centre[0], centre[1]);
    }
    sprite->set_rotation(CMap::m_bl_tiles_vertically_straight ? 90.0f : 0.0f);
    sprite->set_scale(has_sea_tile_scale(layer) ? k_sea_tile_scale : k_tile_scale);
    sprite->set_opacity(255);
    if (!commit || !recorded)
        return sprite;
    if (cached && cached != sprite)
        cached->remove_from_parent();
    m_sprite_cache[f_cache_index(layer, x, y)] = sprite;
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
        if (vx::Sprite* s = f_cached_sprite(l, x, y))
            s->set_visible(l == layer);
}

vx::Sprite* CGameScreen_Map::f_create_any_sprite(int x, int y, int layer, uint8_t value, bool commit, bool /*unused*/,
                                                 bool clear_other, bool shadow, CCell_changes_Move_Wave_Extended* wave_cell)
{
    if (!m_p_map_layer || !m_p_map_root || layer < 0 || layer >= k_layers)
        return nullptr;
    const bool inside = f_in_caches(x, y);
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
        vx::Sprite*& entry = m_sprite_cache[f_cache_index(layer, x, y)];
        if (entry && entry != result)
            entry->remove_from_parent();
        entry = result;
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
    return f_make_unit_sprite(x, y, layer, value, false, false, true, wave_cell, false);
}

vx::Sprite* CGameScreen_Map::f_place_sprite(vx::Sprite* reused, const vx::TexturePtr& texture, int layer, int x, int y)
{
    vx::Sprite* sprite = reused;
    if (!sprite) {
        if (!texture || !m_p_layer_node[layer])
            return nullptr;
        std::shared_ptr<vx::Sprite> made = vx::Sprite::create(texture);
        m_p_layer_node[layer]->add_child(made);
        sprite = made.get();
    } else {
        sprite->set_visible(true);
    }
    const std::array<float, 2> centre = f_cell_centre(x, y);
    sprite->set_position(centre[0], centre[1]);
    return sprite;
}

void CGameScreen_Map::f_remove_cached(int layer, int x, int y)
{
    vx::Sprite*& entry = m_sprite_cache[f_cache_index(layer, x, y)];
    if (entry)
        entry->remove_from_parent();
    entry = nullptr;
}

vx::TexturePtr CGameScreen_Map::f_unit_texture(int layer, int type)
{
    if (m_unit_textures.size() < 2)
        m_unit_textures.assign(2, std::vector<vx::TexturePtr>(EM::k_types_Q));
    const bool able_picture = layer == e_layer_units_able && gf_is_soldier_type(type);
    const std::string name = "png/u/" + g_Game_Rules__current.m_pictures[type] + (able_picture ? "_N" : "") + ".png";
    return load_once(m_unit_textures[layer == e_layer_units ? 1 : 0][type], name);
}

vx::TexturePtr CGameScreen_Map::f_icon_texture(int k, int l, int own)
{
    const std::string name = "png/ad/ad_" + std::to_string(k) + "_" + std::to_string(l) + "_" + std::to_string(own) + ".png";
    return load_once(m_icon_textures[k][2 * l + own], name);
}

vx::Sprite* CGameScreen_Map::f_make_unit_sprite(int x, int y, int layer, uint8_t value, bool commit, bool clear_other,
                                                bool shadow, CCell_changes_Move_Wave_Extended* wave_cell, bool reuse)
{
    const bool inside = f_in_caches(x, y);
    vx::Sprite* cached = inside && reuse ? f_cached_sprite(layer, x, y) : nullptr;
    vx::Sprite* reused = cached && f_cached_value(layer, x, y) == value ? cached : nullptr;
    vx::Sprite* sprite = f_place_sprite(reused, f_unit_texture(layer, value), layer, x, y);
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
    vx::Sprite* shadow = f_place_sprite(nullptr, texture, e_layer_shadows, x, y);
    if (!shadow)
        return;
    shadow->set_scale(k_unit_scale);
    m_shadow_scale = k_unit_scale;
    if (x < 1 || x >= k_columns || y < 1 || y >= k_rows)
        return;
    if (commit) {
        f_remove_cached(e_layer_shadows, x, y);
        m_sprite_cache[f_cache_index(e_layer_shadows, x, y)] = shadow;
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
    vx::Sprite* cached = f_cached_sprite(layer, x, y);
    vx::Sprite* reused = cached && f_cached_value(layer, x, y) == value ? cached : nullptr;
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
    vx::Sprite* cached = f_cached_sprite(e_layer_icons, x, y);
    vx::Sprite* reused = cached && f_cached_value(e_layer_icons, x, y) == value ? cached : nullptr;
    vx::Sprite* sprite = f_place_sprite(reused, reused ? nullptr : f_icon_texture(k, l, value & 1), e_layer_icons, x, y);
    if (sprite)
        sprite->set_scale(k_icon_scale);
    return sprite;
}

// A new coin stays hidden until its flight shows it; a coin asked for again is shown.
vx::Sprite* CGameScreen_Map::f_make_coin_sprite(int x, int y)
{
    vx::Sprite* cached = f_cached_sprite(e_layer_coins, x, y);
    vx::Sprite* sprite = f_place_sprite(cached, cached ? nullptr : load_once(m_p_coin_texture, "png/coin.png"), e_layer_coins, x, y);
    if (!sprite)
        return nullptr;
    if (!cached)
        sprite->set_visible(false);
    sprite->set_scale(k_unit_scale);
    return sprite;
}
