#include <cstdio>

int main() {
    std::puts("zarvolt: the app is not built yet.");
    return 0;
}
