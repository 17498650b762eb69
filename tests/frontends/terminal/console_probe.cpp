// A test program that runs one console scene in the real terminal: "fatal"
// asks for a colour no screen has and so takes the fatal path; "blink"
// shows blinking text on a blue background and waits for a key; "scroll"
// prints lines, numbered ones in turning colours between ones all alike,
// many of them scrolling by between two frames, and waits for a key. Built for the tests only.
#include <string>
#include <string_view>

#include "core/console.h"
#include "frontends/terminal/run_terminal.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kBlinkingYellow = 16 + 14;
constexpr int kBlue = 1;
constexpr int kScrolledLines = 301;
constexpr int kGrey = 7;
constexpr std::string_view kAlike = "- - - - - - - -";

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

// Odd lines numbered, in colour 1 + N % 15, even ones all alike; as many
// lines as the screen's pace lets scroll by between two frames.
void scroll(gourd::Platform& platform) {
  gourd::Console con(platform);
  con.setScreenMode(9);
  for (int line = 1; line <= kScrolledLines; ++line) {
    con.setColour(line % 2 == 0 ? kGrey : 1 + line % 15);
    con.printLine(line % 2 == 0 ? std::string(kAlike) : "Line " + std::to_string(line) + " of the scroll probe");
  }
  con.waitKey();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scene = argc == 2 ? argv[1] : "";
  if (scene == "fatal") return gourd::terminal::runOnTerminal("gourd-console-probe", 1, fatal);
  if (scene == "blink") return gourd::terminal::runOnTerminal("gourd-console-probe", 1, blink);
  if (scene == "scroll") return gourd::terminal::runOnTerminal("gourd-console-probe", 1, scroll);
  return kUsageError;
}
