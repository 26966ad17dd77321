#pragma once
// Start-up set-up between the long-lived globals. Their constructors touch only their own fields;
// everything that reads or writes another global runs here, in a fixed order. Tests call it too.
void gf_program_init();
