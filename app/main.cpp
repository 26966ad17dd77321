#include <cstdio>

int main()
{
    std::puts("Velonix: the game is not yet runnable; scripts/test builds and runs the tests.");
    return 0;
}
