// The game program's window: refusals without a display or a font, and a
// real window on Xvfb with a window manager, driven by xdotool as a player
// would: started without a terminal, a name and a colour typed (an
// accented letter among them), the line-up shown, F12's PNG equal to the
// frame and the window's pixels its sharp scaling to 4:3, Alt+Enter to
// fullscreen and back, closing the window, and the recording of it all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/scaling.h"
#include "frontends/window/sharp_scaler.h"
#include "game/flow/game_flow.h"
#include "picture/raster.h"
#include "record/recording.h"
#include "support/eventually.h"
#include "support/headless_game.h"
#include "support/png_reader.h"
#include "support/scratch_folder.h"

namespace gourd::window {
namespace {

using Clock = std::chrono::steady_clock;
using testkit::eventually;
using namespace std::chrono_literals;

// Where a child's standard output goes.
enum class Output { file, closedPipe };

// A child process with its standard output and error in files (or its
// output a pipe that no one reads any more).
class Process {
 public:
  // `environment` entries are NAME=VALUE to set, or NAME alone to unset.
  Process(const std::vector<std::string>& command, const std::vector<std::string>& environment,
          const std::string& folder, Output output = Output::file)
      : out_(folder + "/out"), err_(folder + "/err") {
    pid_ = fork();
    if (pid_ != 0) return;
    for (const std::string& e : environment) {
      const std::size_t equals = e.find('=');
      if (equals == std::string::npos) {
        unsetenv(e.c_str());
      } else {
        setenv(e.substr(0, equals).c_str(), e.substr(equals + 1).c_str(), 1);
      }
    }
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    int ends[2];
    if (output == Output::closedPipe && pipe(ends) == 0) {
      dup2(ends[1], 1);
      close(ends[0]);
    }
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ~Process() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit status once it has ended within `limit`; -1 for a signal.
  std::optional<int> wait(Clock::duration limit) {
    for (const auto end = Clock::now() + limit; !status_ && Clock::now() < end;) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      } else {
        std::this_thread::sleep_for(20ms);
      }
    }
    return status_;
  }
  std::string out() const { return testkit::readFile(out_); }
  std::string err() const { return testkit::readFile(err_); }

 private:
  std::string out_;
  std::string err_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::string scratchFolder(const std::string& name) {
  std::string folder = ::testing::TempDir() + "gourd-window-" + name + "-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  return folder;
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  int status;
  const char* err;  // in the one line of standard error
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyInOneLineAndOpenNothing) {
  const RefusalCase& c = GetParam();
  std::vector<std::string> command{GOURD_FEUD};
  command.insert(command.end(), c.arguments.begin(), c.arguments.end());
  std::vector<std::string> environment{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  environment.insert(environment.end(), c.environment.begin(), c.environment.end());
  const std::string folder = scratchFolder(c.name);
  Process program(command, environment, folder);
  ASSERT_EQ(program.wait(10s), c.status);
  const std::string err = program.err();
  EXPECT_NE(err.find(c.err), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(program.out(), "");
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Refusals,
    ::testing::Values(RefusalCase{"NoDisplayForTheWindow", {"--window"}, {}, 1, "display"},
                      // No other library's line: not the sound system's, nor Wayland's.
                      RefusalCase{"DisplayThatCannotBeOpened",
                                  {"--window"},
                                  {"DISPLAY=:9999"},
                                  1,
                                  "on the display ':9999' that DISPLAY names."},
                      RefusalCase{"WaylandDisplayThatCannotBeReached",
                                  {"--window"},
                                  {"WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR"},
                                  1,
                                  "'wayland-9' that WAYLAND_DISPLAY names, since XDG_RUNTIME_DIR is not set."},
                      RefusalCase{"WaylandSocketThatIsNotThere",
                                  {"--window"},
                                  {"WAYLAND_DISPLAY=/nonexistent/wayland-9"},
                                  1,
                                  "on '/nonexistent/wayland-9' that WAYLAND_DISPLAY names."},
                      // The font is read before anything is opened, display or not.
                      RefusalCase{"MissingFont",
                                  {"--font", "/nonexistent/font.ttf"},
                                  {"DISPLAY=:9999"},
                                  1,
                                  "the font '/nonexistent/font.ttf' does not exist."},
                      RefusalCase{"NotAFont", {"--font", "/dev/null"}, {}, 1, "is not a regular file"},
                      RefusalCase{"FontWithoutAFile", {"--font"}, {}, 2, "--font"},
                      RefusalCase{"FontFileWithAControl", {"--font", "a\x1b[2Jb"}, {}, 2, "'--font'"},
                      RefusalCase{"UnknownOption", {"--window", "--colour"}, {}, 2, "'--colour'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program as installed, a copy of it in a folder of its own, with the
// window's module where the package puts it or nowhere.
struct ModuleCase {
  const char* name;
  bool installed;
  const char* err;  // in the one line of standard error
};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

class WindowModule : public ::testing::TestWithParam<ModuleCase> {};

// A missing font is said by the module: it was found and loaded.
TEST_P(WindowModule, IsLoadedFromWhereThePackagePutsItOrSaysWhyNot) {
  const ModuleCase& c = GetParam();
  const std::string folder = scratchFolder(c.name);
  const std::filesystem::path games = std::filesystem::path(folder) / "games";
  std::filesystem::create_directories(games);
  std::filesystem::copy_file(GOURD_FEUD, games / "gourd-feud");
  if (c.installed) {
    const std::filesystem::path modules = games / GOURD_WINDOW_MODULE_FROM_PROGRAM;
    std::filesystem::create_directories(modules);
    std::filesystem::copy_file(GOURD_WINDOW_MODULE, modules / std::filesystem::path(GOURD_WINDOW_MODULE).filename());
  }
  Process program({(games / "gourd-feud").string(), "--window", "--font", "/nonexistent/font.ttf"},
                  {"DISPLAY=:9999", "WAYLAND_DISPLAY"}, folder);
  ASSERT_EQ(program.wait(10s), 1);
  const std::string err = program.err();
  EXPECT_NE(err.find(c.err), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Program, WindowModule,
    ::testing::Values(ModuleCase{"Installed", true, "the font '/nonexistent/font.ttf' does not exist."},
                      ModuleCase{"Missing", false,
                                 "gourd-feud-window.so: cannot open shared object file: No such file "
                                 "or directory)."}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs a command and hands back what it printed.
std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

constexpr auto kManagerStart = std::chrono::seconds(60);

// Xvfb on a free display of its own, with a window manager for fullscreen
// and for closing windows (Alt+F4).
class VirtualDesktop {
 public:
  VirtualDesktop(const std::string& folder, const std::string& screen = "1600x1200") {
    std::filesystem::create_directories(folder + "/server");
    std::filesystem::create_directories(folder + "/manager");
    int fds[2];
    if (pipe(fds) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                             screen + "x24", "-nolisten", "tcp"},
                    std::vector<std::string>{}, folder + "/server");
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    // A window mapped while the manager is still starting up (on a first
    // start it builds the font cache) can be left unmapped: the desktop is
    // ready once the manager runs its start-up command.
    const std::string ready = folder + "/manager/ready";
    manager_.emplace(std::vector<std::string>{"openbox", "--startup", "touch " + ready},
                     std::vector<std::string>{"DISPLAY=" + display_}, folder + "/manager");
    for (const auto end = Clock::now() + kManagerStart; Clock::now() < end && !std::filesystem::exists(ready);)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string& display() const { return display_; }
  // What an X tool (xdotool, xwininfo, xprop) printed, its last newline cut.
  std::string x(const std::string& command) const {
    std::string printed = output("DISPLAY=" + display_ + " LC_ALL=C.UTF-8 timeout 20 " + command + " 2>/dev/null");
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return printed;
  }
  // (xdotool reads the text it types in its own locale's character set.)
  std::string xdotool(const std::string& arguments) const { return x("xdotool " + arguments); }

 private:
  std::optional<Process> server_;
  std::optional<Process> manager_;
  std::string display_;
};

// A window's pixels from xwd: 24 or 32 bits a pixel, least significant
// byte first, as Xvfb writes them.
std::optional<picture::Image> windowPixels(const std::string& xwd) {
  const auto field = [&](int i) {
    const auto* p = reinterpret_cast<const unsigned char*>(xwd.data() + 4 * i);
    return static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
  };
  if (xwd.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                      bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
  const std::size_t bytesPerPixel = bitsPerPixel / 8;
  const std::size_t start = headerSize + colours * 12;
  if (byteOrder != 0 || (bytesPerPixel != 3 && bytesPerPixel != 4) || xwd.size() < start + height * bytesPerLine)
    return std::nullopt;
  picture::Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.clear();
  for (std::size_t y = 0; y < height; ++y)
    for (std::size_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(xwd.data() + start + y * bytesPerLine + x * bytesPerPixel);
      image.rgba.insert(image.rgba.end(), {p[2], p[1], p[0], 255});
    }
  return image;
}

// Xvfb has no graphics card: the window scales on the CPU, and so must
// show exactly what the scaler makes of the frame at its size.
bool showsScaled(const picture::Image& shown, const picture::Image& frame) {
  std::vector<std::uint8_t> expected(shown.rgba.size());
  SharpScaler scaler(place({shown.width, shown.height}, PixelShape::fourByThree), {0, 8, 16, 24});
  scaler.draw(frame, {0, 0, picture::kWidth, picture::kHeight}, expected.data(), shown.width * picture::kBytesPerPixel);
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (i % 4 != 3 && shown.rgba[i] != expected[i]) return false;
  return true;
}

// The pixel rows of screen rows 1 to `rows` are the same in both pictures.
bool sameTopRows(const picture::Image& a, const picture::Image& b, int rows) {
  const auto bytes = static_cast<long>(rows * picture::kCellHeight * picture::kWidth * picture::kBytesPerPixel);
  return a.rgba.size() == b.rgba.size() && std::equal(a.rgba.begin(), a.rgba.begin() + bytes, b.rgba.begin());
}

std::string lastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  return last;
}

constexpr const char* kTitle = "Gourd-Kidney Feud of Ruin";
// The line-up of character creation: rows 1 to 13 hold no rolled value.
constexpr int kLineUpRows = 13;

TEST(RealWindow, PlaysAsTypedShowsItsFramesExactlyGoesFullscreenAndBackAndClosesWithStatusZero) {
  const std::string folder = scratchFolder("xvfb");
  VirtualDesktop desktop(folder);
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  // No terminal, but a display: the window opens; the game is recorded too.
  const std::string recordingFile = folder + "/game.rec";
  Process game({GOURD_FEUD, "--record", recordingFile},
               {"DISPLAY=" + desktop.display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                "WAYLAND_DISPLAY"},
               folder);
  const std::string window = desktop.xdotool(std::string("search --sync --onlyvisible --name '") + kTitle + "'");
  ASSERT_FALSE(window.empty()) << game.err();
  // 1600 x 1200 holds 2x of 640 x 480, not 3x.
  EXPECT_NE(desktop.xdotool("getwindowgeometry " + window).find("1280x960"), std::string::npos);

  // The accented letter gets a key of its own: xdotool would map one only
  // while it types, and a busy game may look the key up after that.
  ASSERT_EQ(std::system(("DISPLAY=" + desktop.display() + " xmodmap -e 'keycode 255 = eacute Eacute'").c_str()), 0);
  desktop.xdotool("windowfocus --sync " + window);
  desktop.xdotool("type --delay 40 'Bé'");
  desktop.xdotool("key Return");
  desktop.xdotool("type --delay 40 'red'");
  desktop.xdotool("key Return");

  testkit::HeadlessGame expected("Bé\nred\n");
  expected.run([](Game& g) { runGame(g); });
  const picture::Image lineUp = picture::rasterise(expected.screen(), {true, false}, [] {
    std::string error;
    return picture::loadFont(picture::kFontFile, error).value_or(picture::Font{});
  }());

  // F12 until the frame saved shows the line-up.
  std::optional<picture::Image> saved;
  ASSERT_TRUE(eventually(
      [&] {
        desktop.xdotool("key F12");
        std::this_thread::sleep_for(200ms);
        const std::string path = lastLine(game.out());
        saved = path.empty() ? std::nullopt : testkit::readPngFile(path);
        return saved && sameTopRows(*saved, lineUp, kLineUpRows);
      },
      20s))
      << "the line-up never showed; printed: " << game.out() << game.err();
  EXPECT_EQ(saved->width, picture::kWidth);
  EXPECT_EQ(saved->height, picture::kHeight);

  const std::string xwd = output("DISPLAY=" + desktop.display() + " xwd -silent -id " + window);
  const std::optional<picture::Image> shown = windowPixels(xwd);
  ASSERT_TRUE(shown) << "no screenshot of the window";
  EXPECT_TRUE(showsScaled(*shown, *saved)) << "the window does not show the saved frame scaled to 4:3";

  const auto geometry = [&] { return desktop.xdotool("getwindowgeometry " + window); };
  desktop.xdotool("key alt+Return");
  EXPECT_TRUE(eventually([&] { return geometry().find("1600x1200") != std::string::npos; }, 5s)) << geometry();
  desktop.xdotool("key alt+Return");
  EXPECT_TRUE(eventually([&] { return geometry().find("1280x960") != std::string::npos; }, 5s)) << geometry();

  desktop.xdotool("key alt+F4");
  EXPECT_EQ(game.wait(5s), 0) << game.err();
  EXPECT_EQ(game.err(), "");

  // The recording holds the keys the window gave the game, and its end.
  const std::optional<Recording> recording = parseRecording(testkit::readFile(recordingFile), GOURD_VERSION);
  ASSERT_TRUE(recording);
  EXPECT_TRUE(recording->complete());
  std::vector<Key> typed;
  for (const RecordedEvent& e : recording->events)
    if (e.type == RecordedEvent::Type::key) typed.push_back(e.key);
  const std::vector<Key> expectedKeys = {
      Key::character('B'), Key::character(0x82), Key::named(Key::Kind::enter), Key::character('r'),
      Key::character('e'), Key::character('d'),  Key::named(Key::Kind::enter)};
  EXPECT_TRUE(std::search(typed.begin(), typed.end(), expectedKeys.begin(), expectedKeys.end()) == typed.begin());
  std::filesystem::remove_all(folder);
}

// A number that follows `label` in `text`, or -1.
int numberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

// A window as the window manager holds it: where it is on the screen, and
// the frame around it.
struct Framed {
  int x = -1, y = -1, width = -1, height = -1;
  int left = -1, right = -1, top = -1, bottom = -1;
};

void PrintTo(const Framed& f, std::ostream* os) {
  *os << f.width << "x" << f.height << " at " << f.x << "," << f.y << ", frame " << f.left << " " << f.right << " "
      << f.top << " " << f.bottom;
}

Framed framedWindow(const VirtualDesktop& desktop, const std::string& window) {
  const std::string info = desktop.x("xwininfo -id " + window);
  // Left, right, top, bottom.
  const std::string extents = desktop.x("xprop -id " + window + " _NET_FRAME_EXTENTS");
  Framed f;
  f.x = numberAfter(info, "Absolute upper-left X:");
  f.y = numberAfter(info, "Absolute upper-left Y:");
  f.width = numberAfter(info, "Width:");
  f.height = numberAfter(info, "Height:");
  std::istringstream numbers(extents.substr(std::min(extents.size(), extents.find('=') + 1)));
  char comma = 0;
  numbers >> f.left >> comma >> f.right >> comma >> f.top >> comma >> f.bottom;
  return f;
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  int windowWidth;
  int windowHeight;
  bool fullscreenFirst = false;  // started in fullscreen, then left with Alt+Enter
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, TheFirstWindowFitsWithItsFrameAndNoLibrarySpeaks) {
  const ScreenCase& c = GetParam();
  const std::string folder = scratchFolder(std::string("screen-") + c.name);
  VirtualDesktop desktop(folder, std::to_string(c.width) + "x" + std::to_string(c.height));
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  // The sound as this machine has it, a sound card or none.
  Process game(
      {GOURD_FEUD, c.fullscreenFirst ? "--fullscreen" : "--window"},
      {"DISPLAY=" + desktop.display(), "SDL_AUDIODRIVER", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "WAYLAND_DISPLAY"},
      folder);
  const std::string window = desktop.xdotool(std::string("search --sync --onlyvisible --name '") + kTitle + "'");
  ASSERT_FALSE(window.empty()) << game.err();
  if (c.fullscreenFirst) {
    ASSERT_TRUE(eventually([&] { return framedWindow(desktop, window).width == c.width; }, 10s));
    desktop.xdotool("windowfocus --sync " + window);
    desktop.xdotool("key alt+Return");
  }
  // The frame comes once the window is shown, and the window fits it then.
  Framed f;
  EXPECT_TRUE(eventually(
      [&] {
        f = framedWindow(desktop, window);
        return f.width == c.windowWidth && f.height == c.windowHeight && f.top > 0 && f.x - f.left >= 0 &&
               f.y - f.top >= 0 && f.x + f.width + f.right <= c.width && f.y + f.height + f.bottom <= c.height;
      },
      10s))
      << ::testing::PrintToString(f);
  desktop.xdotool("windowfocus --sync " + window);
  desktop.xdotool("key alt+F4");
  EXPECT_EQ(game.wait(5s), 0) << game.err();
  EXPECT_EQ(game.err(), "");
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Program, Screens,
                         ::testing::Values(ScreenCase{"Laptop1366x768", 1366, 768, 640, 480},
                                           ScreenCase{"Laptop1440x900", 1440, 900, 640, 480},
                                           // 2x fits the screen, but not with the title bar.
                                           ScreenCase{"TwiceFitsOnlyWithoutTheFrame", 1300, 970, 640, 480},
                                           ScreenCase{"FullHd", 1920, 1080, 1280, 960},
                                           ScreenCase{"LeftFullscreenOnTheSmallScreen", 1300, 970, 640, 480, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

// A reader that went away is no reason to end: the frame is saved, and the
// game plays on until its window is closed, its recording whole.
TEST(RealWindow, F12WithStandardOutputAClosedPipeSavesTheFrameAndPlaysOn) {
  const std::string folder = scratchFolder("closed-output");
  VirtualDesktop desktop(folder);
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  const std::string recordingFile = folder + "/game.rec";
  Process game({GOURD_FEUD, "--window", "--record", recordingFile},
               {"DISPLAY=" + desktop.display(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                "WAYLAND_DISPLAY"},
               folder, Output::closedPipe);
  const std::string window = desktop.xdotool(std::string("search --sync --onlyvisible --name '") + kTitle + "'");
  ASSERT_FALSE(window.empty()) << game.err();
  desktop.xdotool("windowfocus --sync " + window);
  const auto frames = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".png") ++count;
    return count;
  };
  ASSERT_TRUE(eventually(
      [&] {
        desktop.xdotool("key F12");
        std::this_thread::sleep_for(200ms);
        return frames() > 0;
      },
      20s))
      << game.err();
  desktop.xdotool("key F12");
  EXPECT_TRUE(eventually([&] { return frames() >= 2; }, 10s)) << game.err();
  desktop.xdotool("key alt+F4");
  EXPECT_EQ(game.wait(5s), 0) << game.err();
  EXPECT_EQ(game.err(), "");
  const std::optional<Recording> recording = parseRecording(testkit::readFile(recordingFile), GOURD_VERSION);
  ASSERT_TRUE(recording);
  EXPECT_TRUE(recording->complete()) << "the recording has its end";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gourd::window
