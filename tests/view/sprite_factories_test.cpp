// The sprite factories' use of the caches, and the border code.
#include "map_renderer_fixture.h"

namespace {

// The drawn tree on (6,4) fills the caches before each test, giving the factories an existing
// background and unit sprite to reuse, replace or hide.
class Sprite_factories_test : public Map_renderer_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        land(6, 4, 1, EM::e_tree);
        draw();
    }
    // Takes the layer first, as cached() does, while the factory wants x and y before it. The
    // value is cut to 8 bits.
    static vx::Sprite* any(int l, int x, int y, int value, bool commit = true)
    {
        return g_G_Screen_Map.f_create_any_sprite(x, y, l, static_cast<uint8_t>(value), commit, false, true, true, nullptr);
    }
};

TEST_F(Sprite_factories_test, SameValueReusesAndCodeZeroRemovesABorderPiece)
{
    vx::Sprite* piece = any(2, 6, 4, 3);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(any(2, 6, 4, 3), piece);
    // A border piece depends on its code, so going from 3 to 5 needs a new sprite, and the old one
    // must leave its parent or both would be drawn.
    vx::Sprite* other = any(2, 6, 4, 5);
    EXPECT_NE(other, piece);
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(any(2, 6, 4, 0), nullptr);
    EXPECT_EQ(cached(2, 6, 4), nullptr);
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(Sprite_factories_test, NewCoinStaysHiddenAndIsShownWhenAskedAgain)
{
    vx::Sprite* coin = any(13, 6, 4, 0);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->visible());
    // Unlike a border piece, a coin is kept when the value changes, here from 0 to 7; the second
    // request only makes it visible.
    EXPECT_EQ(any(13, 6, 4, 7), coin);
    EXPECT_TRUE(coin->visible());
}

TEST_F(Sprite_factories_test, MissingUnitPictureLeavesTheCachesButOutOfRangeValueClearsTheCell)
{
    vx::Sprite* tree = cached(8, 6, 4);
    ASSERT_NE(tree, nullptr);
    // No "tower3" picture exists here.
    EXPECT_EQ(any(8, 6, 4, EM::e_tower3), nullptr);
    EXPECT_EQ(cached(8, 6, 4), tree);
    // Both failures return null, but with opposite effects on the cell: a missing picture keeps
    // the old tree, while the value 35 removes it. A caller cannot tell them apart by the result.
    EXPECT_EQ(any(8, 6, 4, 35), nullptr);
    EXPECT_EQ(cached(8, 6, 4), nullptr);
    EXPECT_EQ(tree->parent(), nullptr);
}

TEST_F(Sprite_factories_test, SoldierOnTheMovableLayerTakesTheOtherUnitLayersPlace)
{
    vx::Sprite* tree = cached(8, 6, 4);
    vx::Sprite* soldier = any(9, 6, 4, EM::e_unit2);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->picture(), "png/u/unit2_N.png");
    EXPECT_EQ(tree->parent(), nullptr);
    EXPECT_EQ(cached(8, 6, 4), nullptr);
    // Layer 10 holds the shadow, which the request for layer 9 created along with the soldier.
    ASSERT_NE(cached(10, 6, 4), nullptr);
    // Back at rest on layer 8 the soldier loses its shadow and its movable picture.
    vx::Sprite* resting = any(8, 6, 4, EM::e_unit2);
    EXPECT_EQ(resting->picture(), "png/u/unit2.png");
    EXPECT_EQ(cached(9, 6, 4), nullptr);
    EXPECT_EQ(cached(10, 6, 4), nullptr);
}

TEST_F(Sprite_factories_test, WaveUnitGetsItsOwnShadowAndHidesTheResting)
{
    any(9, 6, 4, EM::e_unit1);
    vx::Sprite* resting_shadow = cached(10, 6, 4);
    CCell_changes_Move_Wave_Extended wave_cell;
    // With commit off and a wave cell given, the new sprites go into the wave cell, the shadow at
    // index 2. The resting shadow stays cached and is only hidden, so it can be shown again later.
    g_G_Screen_Map.f_create_any_sprite(6, 4, 9, EM::e_unit1, false, false, false, true, &wave_cell);
    EXPECT_FALSE(resting_shadow->visible());
    EXPECT_EQ(cached(10, 6, 4), resting_shadow);
    ASSERT_NE(wave_cell.m_sprites[2], nullptr);
    EXPECT_NE(wave_cell.m_sprites[2], resting_shadow);
}

TEST_F(Sprite_factories_test, IconValueNamesItsPicture)
{
    struct Case
    {
        int value;
        const char* picture;
    };
    // value = own + 2 * protection + 16 * threat or reach
    for (const Case& c : {Case{1 + 2 * 2, "png/ad/ad_0_2_1.png"}, Case{16 * 4, "png/ad/ad_4_0_0.png"}, Case{1, "none"},
                          Case{16 * 5, "none"}}) {
        SCOPED_TRACE(c.value);
        any(11, 6, 4, c.value);
        EXPECT_EQ(picture_of(11, 6, 4), c.picture);
    }
}

TEST_F(Sprite_factories_test, TilesWithoutCommitStayOutOfTheCachesAndOneBackgroundShows)
{
    vx::Sprite* loose = g_G_Screen_Map.f_create_background_sprite(6, 4, 6, 1, false, false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(cached(6, 6, 4), nullptr);
    // Committed and shown, the layer 6 tile hides the one on layer 5; the call below swaps them
    // back without creating a sprite.
    vx::Sprite* highlighted = g_G_Screen_Map.f_create_background_sprite(6, 4, 6, 1, true, true);
    EXPECT_FALSE(cached(5, 6, 4)->visible());
    EXPECT_TRUE(highlighted->visible());
    g_G_Screen_Map.f_show_background_sprite_hide_it_on_other_layers(6, 4, 5);
    EXPECT_TRUE(cached(5, 6, 4)->visible());
    EXPECT_FALSE(highlighted->visible());
    // The target layer uses the second variant.
    EXPECT_EQ(g_G_Screen_Map.f_create_background_sprite(6, 4, 7, 15, true, true)->picture(), "png/tile/t_h_1_0.png");
    // Layer 14 is no background layer, so the factory refuses it with null.
    EXPECT_EQ(g_G_Screen_Map.f_create_background_sprite(6, 4, 14, 1, true, true), nullptr);
}

TEST_F(Map_renderer_test, BorderCodeComparesTheEdgesTowardTheUpperAndRightNeighbours)
{
    struct Case
    {
        int a, b, c, d; // (x, y), (x, y + 1), (x + 1, y), (x + 1, y - 1)
        int y;
        int code;
    };
    // Above the last row each differing edge adds its own bit: 1 for (x, y + 1), 2 for (x + 1, y)
    // and 4 for (x + 1, y - 1). In the first case the last two differ from owner 1, so 2 + 4 = 6;
    // in the third the first and last differ, so 1 + 4 = 5.
    const Case cases[] = {
        {1, 1, 2, 15, 5, 6},       // two other owners
        {1, 1, 1, 1, 5, 0},        // one province
        {15, 125, 15, 126, 5, 5},  // land without owner against the sea
        {125, 126, 125, 40, 5, 0}, // every code above 15 counts as one
        {1, 2, 3, 1, 11, 4},       // last row: only the lower right edge compares
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CMap owners;
        std::memset(owners.m_cells, 125, sizeof owners.m_cells);
        owners.f_at(5, c.y) = uint8_t(c.a);
        owners.f_at(5, c.y + 1) = uint8_t(c.b);
        owners.f_at(6, c.y) = uint8_t(c.c);
        owners.f_at(6, c.y - 1) = uint8_t(c.d);
        EXPECT_EQ(CGameScreen_Map::f_border_code(owners, 5, c.y), c.code);
        // Only columns 5 and 6 were written, so column 0 and its neighbours are all 125 and have
        // no edge between them.
        EXPECT_EQ(CGameScreen_Map::f_border_code(owners, 0, c.y), 0);
    }
}

} // namespace
