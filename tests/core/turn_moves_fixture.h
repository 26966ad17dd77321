#pragma once
// A turn's moves on the small map: player 1's row 5 from (4,5), its capital, to (9,5), with money.
#include "command_fixture.h"

#include <vector>

class Turn_moves : public Command_test
{
protected:
    void SetUp() override
    {
        Command_test::SetUp();
        row(5, 4, 9, 1);
        unit(4, 5, EM::e_capital);
        settle();
        money(4, 5, 100);
    }
    static std::vector<CCell_changes_Move_Wave> moves()
    {
        return {g_GS_Changes.m_moves_list.begin(), g_GS_Changes.m_moves_list.end()};
    }
};
