// The suites above the core reset those layers' game state along with the core's globals.
#include "tests/support/game_reset.h"
