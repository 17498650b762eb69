// The window on SDL's dummy video driver, drawn by SDL's software
// renderer and by the CPU's own scaler: the game's screens read back from
// the window pixel for pixel as the rasteriser draws them, one after
// another drawn as a whole draw shows them, the 4:3 picture's shape, the
// window's events, and the sound the window's run gives the disk audio
// driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "core/music.h"
#include "core/program_end.h"
#include "frontends/window/run_window.h"
#include "frontends/window/window_backend.h"
#include "game/flow/game_flow.h"
#include "sound/band_limited_step.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"
#include "support/headless_game.h"
#include "support/png_reader.h"
#include "support/wave.h"

namespace gourd::window {
namespace {

// Runs the real window code without a screen or a sound card, and checks what comes out at the far
// end: pixels read back from the window, keys in the queue, files and printed lines, and samples
// written by SDL's disk driver. Events are pushed into SDL's own queue and taken out by the
// backend's service(). The environment variables choose the drivers, so they have to be set before
// the SDL part that reads them is opened. The rasteriser, a fresh window or the parsed tune
// supplies the expected values.
const picture::Font& font() {
  // Loaded once for the whole run. If that fails, the failure is recorded in the test that asked
  // first, and the tests after it draw with an empty font.
  static const picture::Font loaded = [] {
    std::string error;
    const std::optional<picture::Font> f = picture::loadFont(picture::kFontFile, error);
    if (!f) ADD_FAILURE() << error;
    return f.value_or(picture::Font{});
  }();
  return loaded;
}

// Has to come before SDL's video is started, which is when the driver is picked. The last argument
// replaces a value already set outside.
void useDummyVideo() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

// A window of its own on the dummy driver, silent.
class DummyWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    useDummyVideo();
    // No driver has this name, so audio cannot open and the timeline made for each test has no
    // device to play on.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  // The video stays up until the test ends, as in the game.

  void open(PixelShape shape, Size size) {
    // The backend is built on the display, so it goes first; replacing the display under a live
    // backend would leave it pointing at a destroyed object.
    backend_.reset();
    display_.reset();
    display_.emplace(DisplayOptions{shape, false, size});
    backend_.emplace(*display_, font(), audio_, ::testing::TempDir(), "gourd-feud");
  }

  // Members are destroyed from the last to the first, so the backend goes before the display and
  // the audio it was given.
  live::AudioTimeline audio_;
  std::optional<WindowDisplay> display_;
  std::optional<WindowBackend> backend_;
  live::KeyQueue keys_;
};

// What draws the picture: a renderer SDL_RENDER_DRIVER names, or (when it
// names none and there is no graphics card) the CPU's own scaler.
struct Drawer {
  const char* name;
  const char* renderDriver;  // nothing: unset
  // What the display must report, which proves that the intended path did the drawing.
  const char* drawnBy;
};

constexpr Drawer kDrawers[] = {{"Renderer", "software", "software"}, {"CpuScaler", nullptr, "CPU scaler"}};

// Call it before open(), because the renderer is chosen when the window is made. Unsetting matters
// as much as setting: the suite's set-up has already named the software renderer.
void use(const Drawer& drawer) {
  if (drawer.renderDriver) {
    setenv("SDL_RENDER_DRIVER", drawer.renderDriver, 1);
  } else {
    unsetenv("SDL_RENDER_DRIVER");
  }
}

struct ScreenCase {
  const char* name;
  const char* keys;
  const char* at;  // the nth screen shown at this
  int nth;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Drawer& d, std::ostream* os) { *os << d.name; }

// Plays the game through with the given keys and then searches the recorded screens. Only shots
// taken at the wanted call are counted, so "waitKey" with 2 is the second wait for a key, however
// many other screens lie between. If there is none, the test is marked failed and a blank screen
// returned.
Screen screenOf(const ScreenCase& c) {
  testkit::HeadlessGame game(c.keys);
  game.run([](Game& g) { runGame(g); });
  int seen = 0;
  for (const testkit::ScreenShot& shot : game.recorder.screens)
    if (shot.at == c.at && ++seen == c.nth) return shot.screen;
  ADD_FAILURE() << "the game never showed screen " << c.nth << " at " << c.at;
  return {};
}

// The first pixel in which two pictures differ, for the failure message.
std::string firstDifference(const picture::Image& a, const picture::Image& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (a.rgba[i] != b.rgba[i]) {
      // Turns a byte's index into a pixel's. At 4 bytes a pixel and a width of 640, byte 2570 is
      // in pixel 642, so x 2, y 1.
      const std::size_t pixel = i / picture::kBytesPerPixel;
      return "first at x " + std::to_string(pixel % static_cast<std::size_t>(a.width)) + ", y " +
             std::to_string(pixel / static_cast<std::size_t>(a.width));
    }
  return "none";
}

class WindowScreens : public DummyWindow, public ::testing::WithParamInterface<std::tuple<ScreenCase, Drawer>> {};

TEST_P(WindowScreens, ShowTheRastersPixelForPixelAtOnceWithSquarePixels) {
  const auto& [c, drawer] = GetParam();
  const Screen screen = screenOf(c);
  // The cursor shows only while a line is being read, and the expected raster below is given the
  // same flag.
  const bool line = std::string(c.at) == "readLine";
  use(drawer);
  // At the source's own size the picture is drawn once with no bars, so the window can be compared
  // with the raster byte for byte.
  open(PixelShape::square, {picture::kWidth, picture::kHeight});
  ASSERT_EQ(display_->drawnBy(), drawer.drawnBy);
  // If the window had any other size, the pixels would be scaled and the comparison below would
  // mean nothing.
  ASSERT_EQ(display_->outputSize(), (Size{picture::kWidth, picture::kHeight}));
  backend_->present(screen, true, line);
  const picture::Image expected = picture::rasterise(screen, {true, line}, font());
  const picture::Image shown = display_->readBack();
  EXPECT_TRUE(shown.rgba == expected.rgba) << firstDifference(shown, expected);
  // Checks the backend's own copy as well, apart from what the display did with it.
  EXPECT_TRUE(backend_->frame().rgba == expected.rgba);
}

// Every screen is combined with both drawers, giving eight tests with names such as
// TitleByCpuScaler.
INSTANTIATE_TEST_SUITE_P(
    Game, WindowScreens,
    ::testing::Combine(::testing::Values(ScreenCase{"Title", "Blob\nred\n  s\n", "readLine", 1},
                                         ScreenCase{"Creation", "Blob\nred\n  s\n", "waitKey", 1},
                                         ScreenCase{"BattleScreen", "Blob\nred\n  s\n", "waitKey", 2},
                                         ScreenCase{"SuperpowerFrame", "VOLTZ\nred\n", "clearScreen", 9}),
                       ::testing::ValuesIn(kDrawers)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "By" + std::get<1>(info.param).name; });

// Finds the picture by the smallest box around all pixels that are not black. In 1000 x 700 that
// box should be about 933 x 700 with bars at the sides; in 1280 x 1200 it should be 1280 x 960
// with 120 black rows above and below.
TEST_F(DummyWindow, ShowsThePictureAt4To3CentredBetweenBlackBars) {
  for (const auto& [drawer, window] :
       {std::pair{kDrawers[0], Size{1000, 700}}, std::pair{kDrawers[1], Size{1280, 1200}},
        std::pair{kDrawers[1], Size{1000, 700}}}) {
    SCOPED_TRACE(drawer.name);
    use(drawer);
    open(PixelShape::fourByThree, window);
    Screen screen;
    screen.reset();
    // A coloured background makes the picture's blank parts differ from the black bars.
    screen.setBackground(1);
    backend_->present(screen, true, false);
    const picture::Image shown = display_->readBack();
    // Starts inside out, so the first coloured pixel sets all four sides.
    int left = shown.width, right = -1, top = shown.height, bottom = -1;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const std::uint8_t* p = &shown.rgba[static_cast<std::size_t>((y * shown.width + x) * picture::kBytesPerPixel)];
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    EXPECT_NEAR(static_cast<double>(width) / height, 4.0 / 3.0, 4.0 / 3.0 * 0.01) << width << " x " << height;
    EXPECT_EQ(width == window.width || height == window.height, true) << "the picture fills one way";
    // An odd remainder cannot be split evenly: 1000 - 933 = 67 gives 33 and 34.
    EXPECT_LE(std::abs(left - (window.width - right - 1)), 1) << "centred across";
    EXPECT_LE(std::abs(top - (window.height - bottom - 1)), 1) << "centred down";
  }
}

// One screen after another, as a game draws them: what changes is drawn
// alone, and the window then shows what a window drawing each at once
// shows; a present that changes nothing shows nothing.
TEST_F(DummyWindow, DrawsOnlyWhatChangesAndShowsWhatAWholeDrawShows) {
  struct Step {
    const char* name;
    void (*edit)(Screen&);
    bool blinkShown;
    bool cursorShown;
    // Whether the pixels differ from the step before, not whether the screen's contents do.
    bool changes;
  };
  // The steps share one screen and build on each other, so their order matters. The key echoed as
  // the blink returns changes two separate places and must still count as one picture.
  const Step kSteps[] = {
      {"First", [](Screen&) {}, true, false, true},
      {"TheSameAgain", [](Screen&) {}, true, false, false},
      {"BlinkHidden", [](Screen&) {}, false, false, true},
      {"ThePromptsCursor", [](Screen&) {}, false, true, true},
      {"AKeyEchoedAsTheBlinkShows", [](Screen& s) { s.print("x"); }, true, true, true},
      {"AnotherColourOfTheSameInk",
       [](Screen& s) {
         // A blinking colour in its shown phase looks like the steady one, so rewriting the T
         // changes the cell but no pixel.
         s.setForeground(kBlink + kBrightWhite);
         s.put(1, 1, 'T');
         // Back to the steady colour, as the next step prints with it.
         s.setForeground(kBrightWhite);
       },
       true, true, false},
      {"AWordFarBelow",
       [](Screen& s) {
         s.moveTo(24, 70);
         s.print("far");
       },
       true, true, true},
      {"ANewBackground", [](Screen& s) { s.setBackground(kBlueBackground); }, true, true, true},
  };
  for (const Drawer& drawer : kDrawers)
    for (const Size window : {Size{1000, 700}, Size{picture::kWidth, picture::kHeight}}) {
      SCOPED_TRACE(std::string(drawer.name) + " at " + std::to_string(window.width));
      use(drawer);
      open(PixelShape::fourByThree, window);
      Screen screen;
      screen.reset();
      screen.print("Title");
      screen.moveTo(2, 10);
      screen.setForeground(kBlink + kYellow);
      screen.print("blinking");
      screen.setForeground(kBrightWhite);
      screen.moveTo(3, 1);
      screen.print("What is your bean's name? ");
      for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.edit(screen);
        // The counter runs on over all steps, so only its growth across this present counts.
        const long pictures = backend_->pictures();
        backend_->present(screen, step.blinkShown, step.cursorShown);
        EXPECT_EQ(backend_->pictures() - pictures, step.changes ? 1 : 0);
        const picture::Image expected = picture::rasterise(screen, {step.blinkShown, step.cursorShown}, font());
        EXPECT_TRUE(backend_->frame().rgba == expected.rgba) << firstDifference(backend_->frame(), expected);
        // A window opened for this step alone has no earlier picture to build on, so it must draw
        // everything. It is the reference here because the scaled output cannot be compared with
        // the raster directly.
        WindowDisplay whole(DisplayOptions{PixelShape::fourByThree, false, window});
        WindowBackend(whole, font(), audio_, ::testing::TempDir(), "gourd-feud")
            .present(screen, step.blinkShown, step.cursorShown);
        const picture::Image shown = display_->readBack();
        const picture::Image drawnAtOnce = whole.readBack();
        EXPECT_TRUE(shown.rgba == drawnAtOnce.rgba) << firstDifference(shown, drawnAtOnce);
      }
    }
}

// Zeroed first, so every field not set here has a defined value.
SDL_Event keyDown(SDL_Keycode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // SDL's text field is a fixed array; the size given here cuts longer text short and keeps it
  // terminated.
  std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
  return event;
}

// Seven inputs end as four keys. B passes as it is, é becomes 0x82 in code page 437, and the euro
// sign has no place there and is dropped. The bare press of A gives nothing, because characters
// arrive as text events. Alt+Enter and F11 stay with the window.
TEST_F(DummyWindow, TypedTextAndNamedKeysReachTheGameAndTheWindowKeepsItsOwnKeys) {
  open(PixelShape::square, {640, 350});
  backend_->present(Screen{}, true, false);
  // Copied for each turn, since SDL_PushEvent takes a pointer to an event that is not const.
  for (SDL_Event event : {text("B\u00e9\u20ac"), keyDown(SDLK_RETURN, KMOD_LALT), keyDown(SDLK_a),
                          keyDown(SDLK_LEFT, KMOD_LCTRL), keyDown(SDLK_F11), keyDown(SDLK_RETURN)})
    SDL_PushEvent(&event);
  backend_->service(0, keys_);
  std::vector<Key> got;
  while (const auto key = keys_.next()) got.push_back(*key);
  EXPECT_EQ(got, (std::vector<Key>{Key::character('B'), Key::character(0x82), Key::named(Key::Kind::ctrlLeft),
                                   Key::named(Key::Kind::enter)}));
  EXPECT_FALSE(display_->fullscreen()) << "Alt+Enter and F11 toggled it there and back";
}

TEST_F(DummyWindow, F10MutesAndUnmutesTheSound) {
  open(PixelShape::fourByThree, {640, 480});
  // One press per turn: the first mutes, the second brings the sound back.
  for (const bool muted : {true, false}) {
    SDL_Event event = keyDown(SDLK_F10);
    SDL_PushEvent(&event);
    backend_->service(0, keys_);
    EXPECT_EQ(audio_.muted(), muted);
  }
  EXPECT_FALSE(keys_.next()) << "F10 is the window's";
}

// The caption is added after the title and a colon, and replaces the one before. The escape byte
// is turned into visible text, and an empty caption leaves the bare title with no colon.
TEST_F(DummyWindow, TheCaptionFollowsTheGamesNameInTheTitleMadePrintable) {
  open(PixelShape::fourByThree, {640, 480});
  const std::string title = display_->title();
  backend_->caption("playing 'a\x1b]0;b.rec'");
  EXPECT_EQ(display_->title(), title + ": playing 'a\\x1b]0;b.rec'");
  backend_->caption("");
  EXPECT_EQ(display_->title(), title);
}

TEST_F(DummyWindow, F12SavesTheFrameShownAsAPng) {
  open(PixelShape::fourByThree, {1280, 960});
  Screen screen;
  screen.reset();
  screen.setForeground(16 + 14);
  screen.print("blinking");
  // Blink hidden and cursor shown, the opposite of a plain draw, so a file made from the screen
  // afresh with other flags would not match.
  backend_->present(screen, false, true);
  SDL_Event event = keyDown(SDLK_F12);
  SDL_PushEvent(&event);
  ::testing::internal::CaptureStdout();
  backend_->service(0, keys_);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(printed.empty());
  // The first line printed is the file's path.
  const std::string path = printed.substr(0, printed.find('\n'));
  const std::optional<picture::Image> saved = testkit::readPngFile(path);
  // Removed before the assertions, so a failing test leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(saved) << path;
  // The window is 1280 x 960, yet the file must hold the raster's own bytes, not the scaled
  // picture.
  EXPECT_TRUE(saved->rgba == picture::rasterise(screen, {false, true}, font()).rgba);
  EXPECT_FALSE(keys_.next()) << "F12 is the window's";
}

TEST_F(DummyWindow, F12ThatCannotSaveSaysWhyOnStandardError) {
  // Opened by hand because open() always saves to the temporary folder. The order is the same:
  // backend away first, then the display.
  backend_.reset();
  display_.reset();
  display_.emplace(DisplayOptions{PixelShape::square, false, Size{640, 350}});
  const std::string missing = ::testing::TempDir() + "gourd-no-such-folder";
  backend_.emplace(*display_, font(), audio_, missing, "gourd-feud");
  Screen screen;
  screen.reset();
  backend_->present(screen, true, true);
  SDL_Event event = keyDown(SDLK_F12);
  SDL_PushEvent(&event);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  backend_->service(0, keys_);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // No path may be printed when nothing was saved.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(err, "gourd-feud: the picture could not be saved in '" + missing + "' (No such file or directory).\n");
}

// The close request leaves service() as a ProgramEnd exception, so reaching the line after the
// call is itself the failure. Only a status of zero counts as a normal end.
TEST_F(DummyWindow, ClosingTheWindowEndsTheProgramWithStatusZero) {
  open(PixelShape::square, {640, 350});
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  try {
    backend_->service(1, keys_);
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

// The title's fanfare, played by the window's own run into the disk audio
// driver: every note at its pitch, sounding for its length from its place.
TEST(WindowSound, TheFanfareHasItsPitchesAndLengths) {
  useDummyVideo();
  // The process id keeps test programs running at the same time from writing to one file.
  const std::string file = ::testing::TempDir() + "gourd-window-audio-" + std::to_string(getpid()) + ".raw";
  // SDL's disk driver writes the samples to the file named below instead of playing them.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::string tune;
  const int status =
      runInWindow("test", WindowOptions{{PixelShape::square, false, Size{640, 350}}}, [&](Platform& platform) {
        Console console(platform);
        testkit::Recorder recorder;
        console.setObserver(&recorder);
        Game game{console, {}};
        showTitle(game);
        // Copied out, since the recorder ends with this function while the tune is needed after
        // the run.
        tune = recorder.tunes.at(0).text;
        // The recorder is destroyed before the console, so the console must let go of it first.
        console.setObserver(nullptr);
        // Rests after it, so that its last note has reached the device.
        console.playTone(0, 2);
        console.playTone(0, 2);
      });
  EXPECT_EQ(status, 0);
  const std::vector<std::int16_t> wave = testkit::readSamples(file);
  std::remove(file.c_str());
  const std::optional<ParsedMusic> music = parseMusic(tune, {});
  ASSERT_TRUE(music);

  // Half the wave's level is the threshold at which a note counts as sounding.
  constexpr double kHalf = SquareSynth::kLevel / 2;
  // The width of a smoothed step in samples. Searches reach this far beyond an edge, and pitch is
  // measured this far inside it.
  constexpr std::size_t kRing = BandLimitedStep::kTaps;
  // The first note's start is the zero for all times below, so silence ahead of it does not
  // matter.
  const double on = testkit::firstLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0) << "no sound";
  double length = 0;
  for (const MusicNote& note : music->notes) length += note.soundSeconds + note.restSeconds;
  // Checked before the loop, whose searches reach kRing samples past a note's end.
  ASSERT_GT(static_cast<double>(wave.size()), on + static_cast<double>(toSamples(length) + kRing))
      << "the fanfare was cut";
  double place = 0;  // seconds from the first note
  for (std::size_t i = 0; i < music->notes.size(); ++i) {
    const MusicNote& note = music->notes[i];
    // Each place is converted from the total in seconds, so rounding to samples does not add up
    // from note to note.
    const double start = on + static_cast<double>(toSamples(place));
    const double end = on + static_cast<double>(toSamples(place + note.soundSeconds));
    const auto at = [](double sample) { return static_cast<std::size_t>(sample); };
    // Moved on before the rest is skipped below, or every note after a rest would be expected too
    // early.
    place += note.soundSeconds + note.restSeconds;
    // A rest has no edges and no pitch to measure.
    if (note.hz == 0) continue;
    // Start and end may each be off by one sample at most.
    EXPECT_NEAR(testkit::firstLoud(wave, kHalf, at(start) - kRing, at(end)), start, 1.0) << "note " << i;
    EXPECT_NEAR(testkit::lastLoud(wave, kHalf, at(start), at(end) + kRing), end, 1.0) << "note " << i;
    // Both ends are left out, as the smoothed edges would disturb the measured pitch.
    EXPECT_NEAR(testkit::frequency(wave, at(start) + kRing, at(end) - kRing, kSampleRate), note.hz, 1.0)
        << "note " << i;
  }
}

// A typed character that code page 437 lacks is refused with the bell: a
// short beep of its own, with nothing queued on the game's sound.
TEST(WindowSound, ARefusedCharacterRingsTheBell) {
  useDummyVideo();
  const std::string file = ::testing::TempDir() + "gourd-window-bell-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // This test has no fixture to start the video for it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  live::KeyQueue keys;
  {
    // The inner block destroys the backend, the display and the audio before the file is read.
    live::AudioTimeline audio;
    // Without an open device no samples would be written, and the checks below would say nothing.
    ASSERT_FALSE(audio.silent());
    WindowDisplay display({PixelShape::square, false, Size{640, 350}});
    WindowBackend backend(display, font(), audio, ::testing::TempDir(), "gourd-feud");
    SDL_Event event = text("\u20ac");
    SDL_PushEvent(&event);
    backend.service(0, keys);
    // Measured on the audio's own clock. 0.3 seconds leaves room for the whole beep of 0.1 seconds
    // and some silence after it.
    const double until = audio.elapsed() + 0.3;
    while (audio.elapsed() < until) backend.service(0.01, keys);
  }
  EXPECT_FALSE(keys.next()) << "the refused character is no key";
  const std::vector<std::int16_t> wave = testkit::readSamples(file);
  std::remove(file.c_str());
  constexpr double kHalf = SquareSynth::kLevel / 2;
  const double on = testkit::firstLoud(wave, kHalf, 0, wave.size());
  const double off = testkit::lastLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0) << "no beep";
  // A tenth of a second, give or take 2 milliseconds.
  EXPECT_NEAR((off - on) / kSampleRate, 0.1, 0.002);
  // 800 Hz, measured 64 samples in from either end to keep clear of the edges.
  EXPECT_NEAR(
      testkit::frequency(wave, static_cast<std::size_t>(on) + 64, static_cast<std::size_t>(off) - 64, kSampleRate), 800,
      1.0);
}

}  // namespace
}  // namespace gourd::window
