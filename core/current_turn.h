#pragma once

// The turn of the current archive entry plus 1; 0 without a game info or a current archive entry.
int gf__get_current_turn_nr();
