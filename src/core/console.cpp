// The console's rules on top of the screen model, the line editor, the
// music parser and the platform's clock, keys and sound.
#include "core/console.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/line_editor.h"
#include "core/program_end.h"
#include "core/text_rules.h"

namespace gourd {

namespace {
// Checks the game's calls, carries them out on the screen model and hands the results to the
// platform. Printing and clearing are reported through drew with the number of cells written;
// waits go through beginWait and then nextKey. Sound is laid end to end on the platform's clock:
// soundEnd_ holds where the sound queued so far stops, and tones and tunes alike go through queue.
// A bad argument ends in fatal, which shows a report, waits for a key and throws ProgramEnd;
// breakOff and endProgram leave by the same exception.
constexpr int kScreenMode = 9;
constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 63;
constexpr int kLowestTone = 37;
constexpr int kHighestTone = 32767;
constexpr double kTickLimit = 65536;
constexpr int kReportColour = 15;

// The frequency the speaker plays for `hz`: rounded, halves to even, as every
// real value passed for an integer is; then 0 (silence) or 37 to 32767.
// Nothing for any other value, and no rounding of a value far out of range,
// which an int could not hold.
std::optional<int> toneFrequency(double hz) {
  // Written as a negated test so that a NaN fails it too. The bounds leave room for rounding: -0.5
  // becomes 0 and is silence, while 32767.5 becomes 32768 and is refused below.
  if (!(hz > -1 && hz < kHighestTone + 1)) return std::nullopt;
  const int rounded = roundHalfEven(hz);
  if (rounded != 0 && (rounded < kLowestTone || rounded > kHighestTone)) return std::nullopt;
  return rounded;
}

}  // namespace

Console::Console(Platform& platform) : platform_(platform) {}

void Console::setScreenMode(int mode) {
  if (mode != kScreenMode) fatal("setScreenMode: only mode 9");
  screen_.reset();
  platform_.drew(screen_, 0);
}

void Console::clearScreen() {
  showScreen("clearScreen");
  screen_.clear();
  platform_.drew(screen_, 0);
}

void Console::setColour(int foreground) {
  if (foreground < 0 || foreground > kMaxForeground) fatal("setColour: foreground " + std::to_string(foreground));
  screen_.setForeground(foreground);
}

void Console::setColour(int foreground, int background) {
  if (background < 0 || background > kMaxBackground) fatal("setColour: background " + std::to_string(background));
  setColour(foreground);
  screen_.setBackground(background);
  platform_.drew(screen_, 0);
}

void Console::moveCursor(int row, int column) {
  if (row < 1 || row > Screen::kRows || column < 1 || column > Screen::kColumns)
    fatal("moveCursor: " + std::to_string(row) + ", " + std::to_string(column));
  screen_.moveTo(row, column);
}

void Console::print(std::string_view text) { platform_.drew(screen_, screen_.print(text)); }

void Console::printText(std::string_view text) { print(text); }

void Console::printLine(std::string_view text) {
  const int cells = screen_.print(text);
  screen_.lineEnd();
  platform_.drew(screen_, cells);
}

void Console::printZoned(std::string_view text) {
  int cells = screen_.print(text);
  cells += screen_.nextZone();
  platform_.drew(screen_, cells);
}

void Console::printNumber(int value, bool endLine) {
  // A blank takes the place of the minus sign, so 5 prints as " 5 " and -5 as "-5 ".
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(std::abs(value));
  text += ' ';
  if (endLine) {
    printLine(text);
  } else {
    printText(text);
  }
}

std::string Console::readLine(std::string_view prompt, bool questionMark) {
  for (;;) {
    std::string shown(prompt);
    if (questionMark) shown += "? ";
    print(shown);
    // A fresh editor for each try, made after the prompt is printed, because it takes the cursor's
    // place as the start of the typing.
    LineEditor editor(screen_);
    platform_.beginWait(screen_, WaitKind::line);
    showScreen("readLine");
    for (bool editing = true; editing;) {
      const LineEditor::Result result = editor.press(platform_.nextKey(screen_, WaitKind::line));
      platform_.drew(screen_, editor.cellsDrawn());
      switch (result) {
        case LineEditor::Result::beep: platform_.beep(); break;
        case LineEditor::Result::done: editing = false; break;
        // breakOff does not return, so this case cannot run on into the next.
        case LineEditor::Result::broken: breakOff();
        case LineEditor::Result::editing: break;
      }
    }
    // The editor left the cursor behind the last character, so one line end reaches the next row
    // even when the text filled its own.
    screen_.lineEnd();
    // Typing a,b is refused because ,b is left over; the loop then prints the prompt again.
    const Answer answer = parseAnswer(editor.text());
    if (answer.valid) return answer.text;
    printLine("Redo from start");
  }
}

void Console::waitKey() {
  platform_.beginWait(screen_, WaitKind::key);
  showScreen("waitKey");
  platform_.nextKey(screen_, WaitKind::key);
}

void Console::breakOff() {
  platform_.stopSound();
  screen_.lineEnd();
  printLine("*Break*");
  printText("Hit any key to return to system");
  waitKey();
  throw ProgramEnd{kExitBreak, {}};
}

void Console::endProgram() {
  platform_.stopSound();
  throw ProgramEnd{kExitQuit, {}};
}

// The report is printed in bright white from the start of a row, so that it
// shows whatever colour the game left in force.
void Console::fatal(std::string_view what) {
  platform_.stopSound();
  soundEnd_ = platform_.elapsed();
  // At column 1 with no line end pending the row is already fresh, and another line end would skip
  // it.
  if (screen_.cursorColumn() > 1 || screen_.lineEndPending()) screen_.lineEnd();
  screen_.setForeground(kReportColour);
  printLine("Illegal function call");
  printText("Hit any key to return to system");
  waitKey();
  throw ProgramEnd{kExitFatal, "Illegal function call: " + std::string(what)};
}

// Lays a tone behind the sound already queued, or at the present if that has run out. With
// elapsed() at 10, soundEnd_ at 10.5 and a length of 0.25, it starts at 10.5 and soundEnd_ becomes
// 10.75.
void Console::queue(double hz, double seconds) {
  const double start = std::max(platform_.elapsed(), soundEnd_);
  platform_.queueTone(start, seconds, hz);
  soundEnd_ = start + seconds;
}

// Observers see the call as it was made; the speaker plays the rounded frequency.
void Console::playTone(double hz, double ticks) {
  const std::optional<int> frequency = toneFrequency(hz);
  if (!frequency) fatal("playTone: frequency " + std::to_string(hz));
  if (!(ticks >= 0 && ticks < kTickLimit)) fatal("playTone: length " + std::to_string(ticks));
  if (ticks == 0) {
    showTone(hz, ticks);
    platform_.stopSound();
    // stopSound dropped the queue, so the end of sound moves back to now; otherwise the next tone
    // would wait for sound that is gone.
    soundEnd_ = platform_.elapsed();
    return;
  }
  const double seconds = toneSeconds(ticks);
  // A length above 0 that comes to no time at all is reported but not queued, and unlike a length
  // of 0 it leaves earlier sound playing.
  if (seconds == 0) {
    showTone(hz, ticks);
    return;
  }
  // With soundEnd_ at 5 and a lead of 0.1 the call goes on at 4.9, yet queue still starts the tone
  // at 5.
  const double until = soundEnd_ - platform_.toneLead();
  if (platform_.elapsed() < until) platform_.waitUntil(until, screen_);
  showTone(hz, ticks);
  queue(*frequency, seconds);
}

void Console::playMusic(std::string_view music) {
  MusicError error;
  const auto parsed = parseMusic(music, music_, &error);
  if (!parsed) fatal("playMusic: " + error.what);
  observer_->music(platform_.elapsed(), music);
  music_ = parsed->settings;
  for (const MusicNote& note : parsed->notes) {
    if (note.soundSeconds > 0) queue(note.hz, note.soundSeconds);
    // A silent tone moves soundEnd_ on, which keeps the gap before the next note.
    if (note.restSeconds > 0) queue(0, note.restSeconds);
  }
  // The settings after the string decide, so a tune whose last mode is MB returns without waiting.
  // The wait covers all queued sound, earlier background tunes included.
  if (music_.foreground && platform_.elapsed() < soundEnd_) platform_.waitUntil(soundEnd_, screen_);
}

void Console::reseedFromClock() { random_.reseed(timeOfDay()); }

float Console::timeOfDay() { return timeOfDayReading(platform_.timeOfDay()); }

}  // namespace gourd
