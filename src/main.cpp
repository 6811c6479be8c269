#include <cstdio>
int main() {
  std::puts("Sarvendo: the window is not built yet.");
  return 0;
}
