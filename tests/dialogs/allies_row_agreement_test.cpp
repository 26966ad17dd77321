// The allies row between two devices: a row sent by one and taken by the other gives the same
// grouping there, whatever either device showed before; a row the dialog itself would never
// give is refused.
#include "setup_dialog_fixture.h"

#include "core/game_step_changes.h"
#include "dialogs/allies_dialog.h"
#include "dialogs/new_game_dialog.h"

#include <map>
#include <set>

namespace {

using Grouping = std::set<std::set<int>>;

// One process plays both devices in turn: they share the global game data, and each call of
// device_with() overwrites what the previous one set up.
class AlliesRowAgreement : public SetupDialogTest
{
protected:
    void TearDown() override
    {
        // The global screen table points at this fixture's own m_new_game, so the entry is cleared
        // before that member is destroyed.
        g_game_Screens[3] = nullptr;
        SetupDialogTest::TearDown();
    }
    // A device's allies dialog over `players` players in the alliances given (as the dialog's
    // renumbering leaves them).
    C_Start_new_game__Panel__allies& device_with(const std::vector<int>& alliances)
    {
        m_new_game.m_players_nr = int(alliances.size());
        g_game_Screens[3] = &m_new_game;
        make_players(int(alliances.size()), 2);
        auto& d = open<C_Start_new_game__Panel__allies>(21);
        // The order matters: the alliances go into the game data first, are renumbered there, and
        // only then does the dialog rebuild its state and its row from them. Opening the dialog
        // alone would not show the alliances given.
        for (std::size_t i = 0; i < alliances.size(); ++i)
            gpGI->m_players[i].m_ally_nr = alliances[i];
        g_GS_Changes.f_fix_players_allies_nr__in_edit_mode();
        d.f_update___m_allies_q();
        d.f_dialog_data__SET____m_value_need_a____from____game_data();
        driver->clock().advance(400);
        return d;
    }
    // The partition of the players, without the alliance numbers: {1, 2, 1} gives {{1, 3}, {2}},
    // and so would {5, 2, 5}. Players count from 1 here, while their index in m_players starts at
    // 0.
    static Grouping grouping()
    {
        std::map<int, std::set<int>> by_alliance;
        for (std::size_t i = 0; i < gpGI->m_players.size(); ++i)
            by_alliance[gpGI->m_players[i].m_ally_nr].insert(int(i) + 1);
        Grouping out;
        for (const auto& [alliance, players] : by_alliance)
            out.insert(players);
        return out;
    }
    // Builds the row as it is received, one byte per value, so values must lie within 0 to 255.
    static std::vector<uint8_t> bytes(const std::vector<int>& values) { return {values.begin(), values.end()}; }

    C_Start_new_game__Panel m_new_game;
};

TEST_F(AlliesRowAgreement, ARowTakenOnTheOtherDeviceGivesTheSameGroupingThere)
{
    using R = CmyNodeScrollScalePanel::E_received_row;
    const struct {
        const char* what;
        std::vector<int> sender, receiver;
    } table[] = {
        {"1 and 3 together, the receiver all alone", {1, 2, 1}, {1, 2, 3}},
        {"2 and 3 together, the receiver with 1 and 2", {1, 2, 2}, {1, 1, 3}},
        {"1 and 4, 2 and 3", {1, 2, 2, 1}, {1, 2, 3, 4}},
        {"1 and 3, 2 and 4, the receiver with 1 and 2, 3 and 4", {1, 2, 1, 2}, {1, 1, 3, 3}},
        {"three together, one alone", {1, 1, 4, 1}, {1, 2, 3, 4}},
    };
    for (const auto& k : table) {
        SCOPED_TRACE(k.what);
        // The row is copied and the grouping read before the receiver is set up, because the
        // second device_with() replaces the players' alliances that both come from.
        const std::vector<int> row = device_with(k.sender).m_value_need_a;
        const Grouping sent = grouping();
        auto& receiver = device_with(k.receiver);
        ASSERT_EQ(receiver.f_take_received_setup_row(bytes(row)), R::taken);
        settle(receiver);
        EXPECT_EQ(grouping(), sent);
        // The row is built anew from the game data, so the comparison shows what the receiver
        // would now send, not merely the bytes it was handed.
        receiver.f_dialog_data__SET____m_value_need_a____from____game_data();
        EXPECT_EQ(receiver.m_value_need_a, row) << "both devices now hold the same row";
    }
}

TEST_F(AlliesRowAgreement, RowsTheDialogWouldNeverGiveAreRefused)
{
    using R = CmyNodeScrollScalePanel::E_received_row;
    auto& d = device_with({1, 2, 3});
    const Grouping before = grouping();
    const struct {
        const char* what;
        std::vector<int> row;
    } table[] = {
        {"every player in one alliance", {1, 1, 1, 1, 0, 0}},
        {"numbers the renumbering would change", {2, 3, 3, 1, 0, 0}},
    };
    // `before` is taken once, ahead of both rows, so a refused row that still changed an alliance
    // would fail here. The dialog stays open between the rows, and the second one meets whatever
    // state the first left.
    for (const auto& k : table) {
        EXPECT_EQ(d.f_take_received_setup_row(bytes(k.row)), R::refused) << k.what;
        EXPECT_EQ(grouping(), before) << k.what;
    }
}

} // namespace
