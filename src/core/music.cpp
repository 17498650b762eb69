// Music strings: MF MB ML MN MS, O T L P, notes A to G with # + -, lengths
// and dots; blanks and tabs ignored; letters in either case.
#include "core/music.h"

#include <cctype>
#include <cmath>

#include "core/text_rules.h"

namespace gourd {

namespace {

// Turns a music string into timed notes in one pass from left to right. Parser first drops blanks
// and raises the case; run then calls command until the text ends or something fails. A command
// changes settings_, which shapes the notes after it, or adds a step to notes_. The first failure
// stays in error_ and no notes come back; settings_ is a copy, so the caller's settings are
// untouched.
constexpr int kSemitoneOf[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

class Parser {
 public:
  Parser(std::string_view text, const MusicSettings& start) : settings_(start) {
    for (const char c : text)
      if (c != ' ' && c != '\t') text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }

  std::optional<ParsedMusic> run(MusicError* error) {
    while (at_ < text_.size() && error_.empty()) command();
    if (!error_.empty()) {
      if (error) error->what = error_;
      return std::nullopt;
    }
    return ParsedMusic{std::move(notes_), settings_};
  }

 private:
  void fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
  }

  bool peekDigit() const { return at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])); }

  // A number, if digits follow; numbers too long for any command are errors.
  std::optional<int> number() {
    if (!peekDigit()) return std::nullopt;
    long value = 0;
    while (peekDigit()) {
      value = value * 10 + (text_[at_++] - '0');
      // Held at 100000, above every limit given to required, so a long row of digits is refused
      // there instead of overflowing.
      if (value > 100000) value = 100000;
    }
    return static_cast<int>(value);
  }

  int required(char command, int low, int high) {
    const auto n = number();
    if (!n || *n < low || *n > high) {
      fail(std::string("bad number after ") + command);
      // Lets the caller finish its command before run drops the result; low is at least 1 for
      // lengths, so seconds does not divide by zero.
      return low;
    }
    return *n;
  }

  int dots() {
    int n = 0;
    while (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      ++n;
    }
    return n;
  }

  // Length n lasts 240 / (tempo * n) seconds; each dot adds half the last addition.
  double seconds(int length, int dotCount) const {
    // At tempo 120 a length of 4 gives 240 / 480 = 0.5 seconds; one dot makes it 0.75, two 0.875.
    double total = 240.0 / (settings_.tempo * length);
    double add = total;
    for (int i = 0; i < dotCount; ++i) {
      add /= 2;
      total += add;
    }
    return total;
  }

  void command() {
    const char c = text_[at_++];
    switch (c) {
      case 'M': mode(); break;
      case 'O': settings_.octave = required('O', 0, 6); break;
      case 'T': settings_.tempo = required('T', 32, 255); break;
      case 'L': settings_.length = required('L', 1, 64); break;
      case 'P': {
        const int length = required('P', 1, 64);
        notes_.push_back({0, 0.0, seconds(length, dots())});
        break;
      }
      default:
        if (c >= 'A' && c <= 'G') {
          note(c);
        } else {
          fail(std::string("no music command ") + c);
        }
    }
  }

  void mode() {
    if (at_ >= text_.size()) return fail("M without its letter");
    switch (text_[at_++]) {
      case 'F': settings_.foreground = true; break;
      case 'B': settings_.foreground = false; break;
      case 'N': settings_.articulation = Articulation::normal; break;
      case 'S': settings_.articulation = Articulation::staccato; break;
      case 'L': settings_.articulation = Articulation::legato; break;
      default: fail("unknown M command");
    }
  }

  void note(char letter) {
    int semitone = kSemitoneOf[letter - 'A'];
    if (at_ < text_.size() && (text_[at_] == '#' || text_[at_] == '+')) {
      // With these sharps and the flats of C and F refused, semitone stays within 0 to 11.
      if (letter == 'B' || letter == 'E') return fail("no such sharp");
      ++semitone;
      ++at_;
    } else if (at_ < text_.size() && text_[at_] == '-') {
      if (letter == 'C' || letter == 'F') return fail("no such flat");
      --semitone;
      ++at_;
    }
    int length = settings_.length;
    // Digits here count for this note only; settings_.length stays as it was.
    if (peekDigit()) length = required(letter, 1, 64);
    const double total = seconds(length, dots());
    double sounding = total;
    // What the articulation cuts off becomes the rest, so the beat holds: 0.5 seconds splits into
    // 0.4375 and 0.0625.
    if (settings_.articulation == Articulation::normal) sounding = total * 7.0 / 8.0;
    if (settings_.articulation == Articulation::staccato) sounding = total * 3.0 / 4.0;
    notes_.push_back({notePitch(settings_.octave, semitone), sounding, total - sounding});
  }

  std::string text_;
  std::size_t at_ = 0;
  MusicSettings settings_;
  std::vector<MusicNote> notes_;
  std::string error_;
};

}  // namespace

int notePitch(int octave, int semitone) {
  // C in octave 4 lies 15 semitones above the reference A, and 440 * 2^(15/12) is about 1046.502,
  // so it plays at 1047.
  const int fromA2 = (octave - 2) * 12 + semitone - 9;
  return roundHalfEven(440.0 * std::pow(2.0, fromA2 / 12.0));
}

std::optional<ParsedMusic> parseMusic(std::string_view text, const MusicSettings& start, MusicError* error) {
  return Parser(text, start).run(error);
}

}  // namespace gourd
