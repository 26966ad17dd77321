#include "shell/program_init.h"

#include <cstdio>

int main()
{
    gf_program_init();
    std::puts("Velonix: the game is not yet runnable; scripts/test builds and runs the tests.");
    return 0;
}
