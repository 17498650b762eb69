// The video drivers tried for the display the environment names, and the
// sentence that names the display when none opens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frontends/window/video_choice.h"

namespace gourd::window {
namespace {

// Feeds chooseVideo() the three environment values as plain arguments, so no test has to alter the
// process's environment. Each case pairs them with the driver list and the full sentence expected.
// The two results are checked together because they must agree: a display that cannot be reached
// drops out of the list, yet the sentence still names it and says why.
struct ChoiceCase {
  const char* name;
  const char* display;
  const char* wayland;
  // Needed only for a Wayland name without a path: 'wayland-0' is looked up in this folder,
  // '/tmp/wayland-0' is not.
  const char* runtimeDir;
  // Joined by commas with x11 first; empty when there is nothing to try.
  const char* drivers;
  const char* failure;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choices : public ::testing::TestWithParam<ChoiceCase> {};

// The sentence is ready even where drivers are found, for use when none of them opens.
TEST_P(Choices, TryOnlyWhatCanReachTheDisplayNamed) {
  const ChoiceCase& c = GetParam();
  const VideoChoice choice = chooseVideo(c.display, c.wayland, c.runtimeDir);
  EXPECT_EQ(choice.drivers, c.drivers);
  EXPECT_EQ(choice.failure, c.failure);
}

// A null pointer stands for an unset variable, and an empty string gives the same result. Control
// characters in a name come out as visible text, so the escape byte becomes the four characters
// \x1b and the bell \x07.
INSTANTIATE_TEST_SUITE_P(
    Environments, Choices,
    ::testing::Values(
        ChoiceCase{"Nothing", nullptr, nullptr, "/run/user/1000", "",
                   "it cannot open its window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set)."},
        ChoiceCase{"EmptyIsUnset", "", "", "", "",
                   "it cannot open its window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set)."},
        ChoiceCase{"X", ":99", nullptr, nullptr, "x11",
                   "it cannot open its window on the display ':99' that DISPLAY names."},
        ChoiceCase{"Wayland", nullptr, "wayland-0", "/run/user/1000", "wayland",
                   "it cannot open its window on 'wayland-0' that WAYLAND_DISPLAY names."},
        ChoiceCase{"WaylandByItsPath", nullptr, "/tmp/wayland-0", nullptr, "wayland",
                   "it cannot open its window on '/tmp/wayland-0' that WAYLAND_DISPLAY names."},
        ChoiceCase{"WaylandWithoutItsFolder", nullptr, "wayland-0", nullptr, "",
                   "it cannot open its window on 'wayland-0' that WAYLAND_DISPLAY names, since XDG_RUNTIME_DIR "
                   "is not set."},
        ChoiceCase{"Both", ":0", "wayland-0", "/run/user/1000", "x11,wayland",
                   "it cannot open its window on the display ':0' that DISPLAY names, nor on 'wayland-0' that "
                   "WAYLAND_DISPLAY names."},
        ChoiceCase{"BothButWaylandUnreachable", ":0", "wayland-0", "", "x11",
                   "it cannot open its window on the display ':0' that DISPLAY names, nor on 'wayland-0' that "
                   "WAYLAND_DISPLAY names, since XDG_RUNTIME_DIR is not set."},
        ChoiceCase{"ControlsInTheName", "\x1b]0;x\a:1", nullptr, nullptr, "x11",
                   "it cannot open its window on the display '\\x1b]0;x\\x07:1' that DISPLAY names."}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::window
