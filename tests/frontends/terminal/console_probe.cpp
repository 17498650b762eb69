// A test program that runs one console scene in the real terminal: "fatal"
// asks for a colour no screen has and so takes the fatal path; "blink"
// shows blinking text on a blue background and waits for a key. Built for
// the tests only.
#include <string_view>

#include "core/console.h"
#include "frontends/terminal/run_terminal.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kBlinkingYellow = 16 + 14;
constexpr int kBlue = 1;

void fatal(gourd::Platform& platform) {
  gourd::Console con(platform);
  con.setScreenMode(9);
  con.printLine("Probe of the fatal path");
  con.setColour(99);
}

void blink(gourd::Platform& platform) {
  gourd::Console con(platform);
  con.setScreenMode(9);
  con.setColour(kBlinkingYellow, kBlue);
  con.printLine("Blinking probe");
  con.setColour(15);
  con.printLine("Steady probe");
  con.waitKey();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scene = argc == 2 ? argv[1] : "";
  if (scene == "fatal") return gourd::terminal::runOnTerminal("gourd-console-probe", fatal);
  if (scene == "blink") return gourd::terminal::runOnTerminal("gourd-console-probe", blink);
  return kUsageError;
}
