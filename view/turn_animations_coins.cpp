// The flying coins of income, upkeep and rewards: the first list flies, then the second.
#include "core/bpt.h"
#include "core/game_step_changes.h"
#include "platform/engine/clock.h"
#include "view/game_screen_map.h"

#include <algorithm>
#include <list>

namespace {

CBPT from_tile(const CCoin_fly& coin) { return CBPT::f_from_packed(uint16_t(coin.m_cell & 0xFFFF)); }
CBPT to_tile(const CCoin_fly& coin) { return CBPT::f_from_packed(uint16_t(coin.m_cell >> 16)); }

// The coin of a list entry: cached on its from-tile (first list) or its to-tile (second list).
vx::Sprite* coin_sprite(const CCoin_fly& coin, bool second_list)
{
    const CBPT t = second_list ? to_tile(coin) : from_tile(coin);
    return g_G_Screen_Map.f_cached_sprite(CGameScreen_Map::e_layer_coins, t.x, t.y);
}

void show_coins(const std::list<CCoin_fly>& coins, bool second_list, bool shown)
{
    for (const CCoin_fly& coin : coins)
        if (vx::Sprite* s = coin_sprite(coin, second_list))
            s->set_visible(shown);
}

void hide_from_tile_coins(const std::list<CCoin_fly>& coins)
{
    for (const CCoin_fly& coin : coins) {
        const CBPT t = from_tile(coin);
        if (vx::Sprite* s = g_G_Screen_Map.f_cached_sprite(CGameScreen_Map::e_layer_coins, t.x, t.y))
            s->set_visible(false);
    }
}

// r runs from 1 at the from-tile to 0 at the to-tile.
void fly(const std::list<CCoin_fly>& coins, bool second_list, float r)
{
    for (const CCoin_fly& coin : coins) {
        vx::Sprite* s = coin_sprite(coin, second_list);
        if (!s)
            continue;
        const CBPT a = from_tile(coin);
        const CBPT b = to_tile(coin);
        const std::array<float, 2> p = CGameScreen_Map::f_world_pos(a.x * r + b.x * (1 - r), a.y * r + b.y * (1 - r));
        s->set_position(p[0], p[1]);
    }
}

float remaining(int64_t end_ms, int64_t now, int c)
{
    return std::clamp(static_cast<float>(end_ms - now) / static_cast<float>(c), 0.0f, 1.0f);
}

} // namespace

void CGameScreen_Map::onDraw__coins_fly_Animation()
{
    CGame_Step_Changes& g = g_GS_Changes;
    const int64_t now = vx::engine_ms();
    const int c = g.m_coins_phase[0] == 0 && g.m_coins_phase[1] == 0 ? 1000 : 500;
    if (g.m_coins_phase[0] == 1) {
        g.m_coins_phase[0] = now + c;
        show_coins(g.m_coins_from, false, true);
    }
    if (g.m_coins_phase[1] == 1) {
        g.m_coins_phase[1] = now + 2 * c;
        hide_from_tile_coins(g.m_coins_to);
    }
    const float rA = remaining(g.m_coins_phase[0], now, c);
    const float rB = remaining(g.m_coins_phase[1], now, c);
    if (1 - rA < 0.999f)
        fly(g.m_coins_from, false, rA);
    else
        fly(g.m_coins_to, true, rB);
    // 0 and 2 (the end-turn button) lie in the past as well: the coins are dropped at once.
    if (g.m_coins_phase[0] <= now && g.m_coins_phase[1] <= now) {
        show_coins(g.m_coins_from, false, false);
        show_coins(g.m_coins_to, true, false);
        g.m_coins_phase[0] = g.m_coins_phase[1] = 0;
        g.m_coins_from.clear();
        g.m_coins_to.clear();
    }
}
