#include <cstdio>

int main() {
    std::puts("brovel: the engine foundation is in place; the window, sound and story are not built yet.");
    return 0;
}
