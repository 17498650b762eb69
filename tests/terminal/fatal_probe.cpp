// A test program that takes the console's fatal path in the real terminal:
// it asks for a colour no screen has. Built for the tests only.
#include "console/terminal/run_terminal.h"

int main() {
  return gourd::runOnTerminal("gourd-fatal-probe", [](gourd::Console& con) {
    con.setScreenMode(9);
    con.printLine("Probe of the fatal path");
    con.setColour(99);
  });
}
