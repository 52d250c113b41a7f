// Uses nothing: the program exists for its link (tests/layers/CMakeLists.txt).
int main() { return 0; }
