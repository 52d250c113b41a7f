// Until the host lands, the program only reports that it is not ready.
#include <cstdio>

int main() {
    std::puts("Gravilune: the desktop is not built yet; run scripts/test.sh for the test suite.");
    return 0;
}
