// gourd-feud's command line and its refusal to run without a terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/scratch_folder.h"

namespace gourd {
namespace {

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs gourd-feud with `arguments`, standard input from /dev/null, and
// standard output and error to files: no terminal anywhere, and no display
// for a window either.
Finished runWithoutTerminal(const std::string& arguments) {
  const std::string base = ::testing::TempDir() + "gourd-cli-" + std::to_string(getpid());
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + GOURD_FEUD +
                              "' " + arguments + " </dev/null >'" + base + ".out' 2>'" + base + ".err'";
  const int raw = std::system(command.c_str());
  Finished run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testkit::readFile(base + ".out"),
               testkit::readFile(base + ".err")};
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct CommandCase {
  const char* name;
  const char* arguments;
  int status;
  const char* out;  // expected in standard output ("" for none at all)
  const char* err;  // expected in a one-line standard error ("" for none at all)
};

// Test names and failures show the case by its name.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, AnswersAndExits) {
  const CommandCase& c = GetParam();
  const Finished run = runWithoutTerminal(c.arguments);
  EXPECT_EQ(run.status, c.status);
  if (*c.out == '\0') {
    EXPECT_EQ(run.out, "");
  } else {
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  }
  if (*c.err == '\0') {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(lines(run.err), 1) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(CommandCase{"Help", "--help", 0, "usage: gourd-feud", ""},
                                           CommandCase{"Version", "--version", 0, "gourd-feud 1.", ""},
                                           CommandCase{"UnknownArgument", "--colour=blue", 2, "", "--colour=blue"},
                                           CommandCase{"HelpWithMore", "--help extra", 2, "", "extra"},
                                           CommandCase{"NotATerminal", "", 1, "", "terminal"},
                                           CommandCase{"VolumeInRange", "--volume 0", 1, "", "terminal"},
                                           CommandCase{"VolumeAboveFull", "--volume 101", 2, "", "'101'"},
                                           CommandCase{"VolumeNotAWholeNumber", "--volume 50%", 2, "", "'50%'"},
                                           CommandCase{"VolumeNegative", "--volume -5", 2, "", "'-5'"},
                                           CommandCase{"VolumeMissing", "--volume", 2, "", "--volume"},
                                           CommandCase{"ServedVolumeAboveFull", "--serve 127.0.0.1:0 --volume 101", 2,
                                                       "", "'101'"}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// A text that cannot be printed is no success: status 2, and one line on
// standard error.
TEST(CommandLine, WhatCannotBePrintedIsStatusTwo) {
  for (const char* arguments : {"--help", "--version"}) {
    SCOPED_TRACE(arguments);
    const std::string err = ::testing::TempDir() + "gourd-cli-full-" + std::to_string(getpid());
    const int raw =
        std::system(("'" + std::string(GOURD_FEUD) + "' " + arguments + " >/dev/full 2>'" + err + "'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_EQ(testkit::readFile(err), "gourd-feud: cannot write to standard output.\n");
    std::remove(err.c_str());
  }
}

}  // namespace
}  // namespace gourd
