#pragma once
// Resets every global of the game core to its start-up state, so tests share nothing.
#include "support/core_reset.h"

#include <gtest/gtest.h>

class Core_test : public ::testing::Test
{
protected:
    void SetUp() override { gf_reset_core_globals(); }
    void TearDown() override { gf_reset_core_globals(); }
};
