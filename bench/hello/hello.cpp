// The cold-start baseline: a process that loads the game's libraries and does nothing else.
#include <iostream>

int main() {
  std::cout << "hello\n";
  return 0;
}
