// The replay's exports against the game: the WAV is the synthesis of the
// transcript's tones and tunes to the sample, with the title fanfare's
// notes at their pitches and places; the asciicast parses and, played into
// a real terminal emulator, shows the transcript's screens in their
// colours; the animated PNG shows every screen through the rasteriser at
// its time.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/console_observer.h"
#include "core/cp437.h"
#include "core/music.h"
#include "core/text_rules.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/terminal/tmux_harness.h"
#include "picture/raster.h"
#include "record/key_script.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"
#include "support/wave.h"
#include "tools/replay/apng_export.h"
#include "tools/replay/cast_export.h"
#include "tools/replay/looks.h"
#include "tools/replay/replay_run.h"
#include "tools/replay/terminal_paint.h"
#include "tools/replay/wav_export.h"

namespace gourd::replay {
namespace {

// Replays key scripts through the game, keeping both the screens and sounds reported to an
// observer and the footage the exporters work from, then checks each exported file against those
// records. The WAV is compared with sound rebuilt from the reported tones and tunes. The cast is
// parsed line by line and printed into tmux one screen at a time. The animated PNG is unpacked
// into frames, composed on a canvas and compared with freshly rasterised screens. One replay fills
// records and footage together, so their times can be compared directly.
struct SoundRecord {
  double t = 0;
  double hz = 0;
  double ticks = 0;
  std::string music;  // a tune's text; empty for a tone
};
// `at` is the observer's label for the moment, which the tests compare with "clearScreen" and
// "readLine"; `t` is in seconds.
struct ScreenRecord {
  std::string at;
  double t;
  Screen screen;
};

// What a transcript holds, kept as the console reported it, in its order.
class Records : public ConsoleObserver {
 public:
  void screen(std::string_view at, double t, const Screen& s) override { screens.push_back({std::string(at), t, s}); }
  void tone(double t, double hz, double ticks) override { sounds.push_back({t, hz, ticks, {}}); }
  // Only the text tells a tune from a tone, as its frequency and ticks are left at zero.
  void music(double t, std::string_view text) override { sounds.push_back({t, 0, 0, std::string(text)}); }

  std::vector<ScreenRecord> screens;
  // Tones and tunes share one list because their order matters: a tone of no length cuts off
  // whatever came before it.
  std::vector<SoundRecord> sounds;
};

struct Exported {
  Records records;
  Footage footage;
};

Exported replayKeys(std::string_view keys) {
  Exported run;
  ReplayInput input;
  // The script must be a valid one, since the parsed result is used without a check.
  input.keys = *parseKeyScript(keys);
  // A fixed time of day gives each replay the same input, whenever the tests run.
  input.timeOfDay = headless::HeadlessPlatform::kNoon;
  runReplay(input, run.records, &run.footage);
  return run;
}

// Every key after a pause, so that every wait stays on the display a while.
std::string paced(std::string_view keys) {
  // Works character by character, "ab" becoming "{wait 0.5}a{wait 0.5}b", so `keys` must hold
  // plain characters and no braced items.
  std::string out;
  for (const char c : keys) out += std::string("{wait 0.5}") + c;
  return out;
}

const std::string kGalleryKeys = "VOLTZ\nred\n";
const std::string kShortGame = paced("Blob\nred\n  r\n   p\n");

// The sound as the transcript has it: each tone and note from when it was
// reported or when the sound before it ends, at its frequency rounded as
// every real value the game passes for an integer, a tone of no length
// stopping everything at its time.
std::vector<SoundSpan> soundOfTheTranscript(const Records& records) {
  std::vector<SoundSpan> spans;
  double end = 0;
  const auto queue = [&](double from, double seconds, double hz) {
    // A sound reported at 1.0 for 0.5 s holds back one reported at 1.2 until 1.5, while one
    // reported at 2.0 starts at 2.0.
    const double start = std::max(from, end);
    spans.push_back({start, seconds, hz});
    end = start + seconds;
  };
  MusicSettings settings;
  for (const SoundRecord& sound : records.sounds) {
    if (!sound.music.empty()) {
      const auto parsed = parseMusic(sound.music, settings);
      // What one tune sets carries over to the next, so the tunes have to be parsed in the order
      // they were reported.
      settings = parsed->settings;
      for (const MusicNote& note : parsed->notes) {
        if (note.soundSeconds > 0) queue(sound.t, note.soundSeconds, note.hz);
        // The rest is queued as a span of 0 Hz, which keeps the next note from starting early.
        if (note.restSeconds > 0) queue(sound.t, note.restSeconds, 0);
      }
    } else if (sound.ticks == 0) {
      // A span from 1.0 lasting 2 s and stopped at 1.5 keeps 0.5 s. One that had already ended
      // keeps its length, and one that had not begun falls to zero.
      for (SoundSpan& span : spans) span.seconds = std::clamp(sound.t - span.start, 0.0, span.seconds);
      // Moves the end of the queue back too, or the next sound would wait for sounds that were cut
      // off.
      end = sound.t;
    } else if (toneSeconds(sound.ticks) > 0) {
      // A tone that has ticks but comes out with no length is passed over without stopping
      // anything.
      queue(sound.t, toneSeconds(sound.ticks), roundHalfEven(sound.hz));
    }
  }
  return spans;
}

// Checks the header of a WAV file and gives its samples, with the rate, channels and bits through
// the references. The fixed offsets suit a 44-byte header whose data chunk directly follows the
// format chunk; another chunk between them would fail the check for "data".
std::vector<std::int16_t> wavSamples(const std::string& file, int& rate, int& channels, int& bits) {
  const auto little = [&](std::size_t at, int bytes) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first, as the lowest comes first in the file: E8 03 gives
    // 0x03E8, or 1000.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
    return value;
  };
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
  // The RIFF size leaves out its own 8 bytes and the data size the whole header: 100 samples make
  // a file of 244 bytes with sizes 236 and 200.
  EXPECT_EQ(little(4, 4), file.size() - 8);
  channels = static_cast<int>(little(22, 2));
  rate = static_cast<int>(little(24, 4));
  bits = static_cast<int>(little(34, 2));
  EXPECT_EQ(file.substr(36, 4), "data");
  EXPECT_EQ(little(40, 4), file.size() - 44);
  std::vector<std::int16_t> samples((file.size() - 44) / 2);
  // The narrowing brings the sign back: 0xFFFF becomes -1.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(little(44 + 2 * i, 2));
  return samples;
}

TEST(WavExport, IsTheSynthesisOfTheTranscriptsTonesAndTunesToTheSample) {
  const Exported run = replayKeys(kGalleryKeys);
  std::ostringstream out;
  ASSERT_TRUE(writeWav(out, run.footage));
  int rate = 0, channels = 0, bits = 0;
  const std::vector<std::int16_t> wave = wavSamples(out.str(), rate, channels, bits);
  EXPECT_EQ(rate, 48000);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(bits, 16);
  // The file runs to the end of the footage, not just to the end of the last sound.
  ASSERT_EQ(wave.size(), static_cast<std::size_t>(toSamples(run.footage.length())));

  // The synthesiser straight from the records, its lag rendered away.
  SquareSynth synth;
  // Both ends are converted from seconds, rather than the length, so that a span ends on the same
  // sample on which the one right after it begins.
  for (const SoundSpan& span : soundOfTheTranscript(run.records))
    synth.add(toSamples(span.start), toSamples(span.start + span.seconds), span.hz);
  // Takes the first kDelay samples off the synthesiser's output, so that direct[0] lines up with
  // wave[0].
  std::vector<std::int16_t> lag(SquareSynth::kDelay);
  synth.render(lag);
  std::vector<std::int16_t> direct(wave.size());
  synth.render(direct);
  // Counting the differences gives one message for a bad file instead of one for each sample.
  std::size_t differing = 0;
  for (std::size_t i = 0; i < wave.size(); ++i) differing += wave[i] != direct[i];
  EXPECT_EQ(differing, 0u) << "of " << wave.size() << " samples";
}

TEST(WavExport, TheTitleFanfareHasItsFortyFourNotesAtTheirPitchesAndPlaces) {
  const Exported run = replayKeys("quit\n");
  ASSERT_FALSE(run.records.sounds.empty());
  const SoundRecord& fanfare = run.records.sounds.front();
  // The fanfare is the first sound of the run, so it is parsed from default settings.
  const auto parsed = parseMusic(fanfare.music, {});
  ASSERT_TRUE(parsed);
  std::ostringstream out;
  ASSERT_TRUE(writeWav(out, run.footage));
  int rate = 0, channels = 0, bits = 0;
  const std::vector<std::int16_t> wave = wavSamples(out.str(), rate, channels, bits);

  // An edge is placed where the wave passes half its level.
  constexpr double kHalf = SquareSynth::kLevel / 2;
  // A margin in samples: the edges are searched for this far outside a note, and its frequency is
  // measured this far inside it.
  constexpr std::size_t kRing = 32;
  int notes = 0;
  double at = fanfare.t;
  for (const MusicNote& note : parsed->notes) {
    const double start = static_cast<double>(toSamples(at));
    const double end = static_cast<double>(toSamples(at + note.soundSeconds));
    // Moves on before pauses are skipped, since a pause also takes up time.
    at += note.soundSeconds + note.restSeconds;
    if (note.hz == 0) continue;
    ++notes;
    SCOPED_TRACE("note " + std::to_string(notes) + " of " + std::to_string(note.hz) + " Hz");
    const auto from = static_cast<std::size_t>(start);
    const auto to = static_cast<std::size_t>(end);
    // firstLoud needs a quieter sample before the edge. A note that begins within the margin has
    // no room for that, so it is only checked to be loud once the margin is past.
    if (from >= kRing) {
      EXPECT_NEAR(testkit::firstLoud(wave, kHalf, from - kRing, to), start, 1.0);
    } else {
      EXPECT_GE(std::abs(wave[kRing]), kHalf) << "sounding from the first sample";
    }
    EXPECT_NEAR(testkit::lastLoud(wave, kHalf, from, to + kRing), end, 1.0);
    EXPECT_NEAR(testkit::frequency(wave, from + kRing, to - kRing, kSampleRate), note.hz, 1.0);
  }
  EXPECT_EQ(notes, 44);
}

// --- asciicast -----------------------------------------------------------

std::vector<nlohmann::json> castLines(const std::string& cast) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(cast);
  // Each line must be a JSON value of its own; parse throws on one that is not, which fails the
  // test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(CastExport, HasItsHeaderAndOutputEventsInTimeOrder) {
  const Exported run = replayKeys(kShortGame);
  std::ostringstream out;
  writeCast(out, run.footage);
  const std::vector<nlohmann::json> lines = castLines(out.str());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0]["version"], 2);
  EXPECT_EQ(lines[0]["width"], 80);
  EXPECT_EQ(lines[0]["height"], 25);
  double last = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const nlohmann::json& event = lines[i];
    // Has to stop the test on failure, because the lines below index into the event.
    ASSERT_TRUE(event.is_array() && event.size() == 3) << event;
    EXPECT_GE(event[0].get<double>(), last);
    last = event[0].get<double>();
    EXPECT_EQ(event[1], "o");
    EXPECT_TRUE(event[2].is_string());
  }
  // The last event lies at the very end of the footage, so a player keeps the final screen up for
  // its full time.
  EXPECT_DOUBLE_EQ(last, run.footage.length());
}

// Every code of the character set, blinking or not, on a screen: what the
// painter writes holds no control byte but those of its own sequences.
TEST(CastExport, NoCharacterOnTheScreenReachesTheTerminalAsAControl) {
  Screen screen;
  screen.reset();
  for (int code = 0; code < 256; ++code) {
    screen.setForeground(code % 32);
    // Lays the codes out 80 to a row: code 0 at row 1, column 1, code 80 at row 2, column 1, and
    // code 255 at row 4, column 16.
    screen.put(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code));
  }
  for (const bool phase : {true, false}) {
    TerminalPainter painter;
    const std::string bytes = painter.paint(screen, phase, true);
    // Gathers what is left once the escape sequences are taken out: the text itself.
    std::string rest;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x1b') {
        rest += bytes[i];
        continue;
      }
      ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
      std::size_t end = i + 2;
      while (end < bytes.size() &&
             (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';' || bytes[end] == '?'))
        ++end;
      ASSERT_LT(end, bytes.size());
      // Only sequences ending in one of these four letters are accepted from the painter.
      EXPECT_NE(std::string("mHhl").find(bytes[end]), std::string::npos) << bytes.substr(i, end - i + 1);
      // Leaves `i` on the final letter, which the loop's own step then passes.
      i = end;
    }
    // Compared as unsigned, since the bytes of UTF-8 characters above 0x7F could otherwise be
    // negative and look like controls.
    for (const char c : rest) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << int(c);
    // Row 1 holds codes 0 to 79, so this shows that the control codes came out as glyphs and were
    // not just dropped.
    EXPECT_NE(rest.find(cp437ToUtf8(screen.rowText(1))), std::string::npos);
  }
}

// One cell of a pane as tmux gives it back.
struct PaneCell {
  std::string glyph;
  // Empty, like the background, while the terminal's default colour applies.
  std::string foreground;  // "r;g;b"
  std::string background;
};

// capture-pane -e: UTF-8 text and the SGR sequences before it, rows a
// line each; colours carry on from one row to the next.
std::vector<std::vector<PaneCell>> paneCells(const std::string& text) {
  std::vector<std::vector<PaneCell>> rows(1);
  std::string fg;
  std::string bg;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    const std::string_view line = text;
    if (line[i] == '\x1b') {
      const std::size_t end = line.find('m', i);
      // Skips the ESC and the bracket and stops before the "m", leaving numbers parted by
      // semicolons.
      std::istringstream params(std::string(line.substr(i + 2, end - i - 2)));
      std::vector<std::string> p;
      for (std::string n; std::getline(params, n, ';');) p.push_back(n);
      for (std::size_t k = 0; k < p.size(); ++k) {
        if ((p[k] == "38" || p[k] == "48") && k + 4 < p.size() && p[k + 1] == "2") {
          (p[k] == "38" ? fg : bg) = p[k + 2] + ";" + p[k + 3] + ";" + p[k + 4];
          // Steps over the colour's parts, or a component of 0 would be taken for a reset. In
          // 0;38;2;255;0;0 the first 0 resets, and the rest sets the foreground to 255;0;0.
          k += 4;
        } else if (p[k] == "0" || p[k] == "39" || p[k] == "49") {
          // 0 clears both colours, 39 only the foreground and 49 only the background.
          if (p[k] != "49") fg.clear();
          if (p[k] != "39") bg.clear();
        }
      }
      i = end + 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(line[i]);
    // The first byte of a UTF-8 character tells its length: 0x41 stands alone, while 0xE2 begins
    // three bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    rows.back().push_back({std::string(line.substr(i, length)), fg, bg});
    i += length;
  }
  return rows;
}

// Written in the same form as the colours of a PaneCell, so that the two compare as strings.
std::string rgbText(Rgb c) { return std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b); }

std::vector<std::string> rowsOf(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// Applied to both the expected and the captured rows, so blanks at the end of a row make no
// difference.
std::string trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// A transcript's screen at a key wait is the one shown until the key comes,
// at the record's time; the last one stays to the end.

// The cast's events up to each screen of the transcript go to a shell that
// prints them into tmux, one batch at each Enter; the pane then shows that
// screen, its text and the colours of its glyphs and background.
TEST(CastExport, PlayedIntoATerminalItShowsTheTranscriptsScreens) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Exported run = replayKeys(kShortGame);
  std::ostringstream out;
  writeCast(out, run.footage);
  const std::vector<nlohmann::json> lines = castLines(out.str());

  const std::string dir = ::testing::TempDir() + "gourd-cast-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::ofstream script(dir + "/play.sh");
  // Without this the Enter that asks for the next batch would be echoed into the pane and disturb
  // the screen.
  script << "stty -echo\n";
  std::size_t next = 1;
  const auto& screens = run.records.screens;
  for (std::size_t s = 0; s < screens.size(); ++s) {
    // `next` stays where it is, so the events up to a cleared screen go out with the following
    // batch.
    if (screens[s].at == "clearScreen") continue;
    std::ofstream part(dir + "/" + std::to_string(s), std::ios::binary);
    const bool last = s + 1 == screens.size();
    // An event at the screen's own time already belongs to what follows the key. With events at
    // 0.0, 0.4 and 0.5 and a screen at 0.5, only the first two go into this batch. The last screen
    // takes all that remain.
    for (; next < lines.size() && (last || lines[next][0].get<double>() < screens[s].t); ++next)
      part << lines[next][2].get<std::string>();
    // The `read` holds the shell on this screen until the test has looked at it and sent Enter.
    script << "cat '" << dir << "/" << s << "'; read x\n";
  }
  // Keeps the pane alive after the last Enter.
  script << "exec sleep 600\n";
  // The script has to be written out in full before the shell in the pane opens it.
  script.close();

  // The pane has the size of the game's screen, so rows neither wrap nor scroll.
  testkit::TmuxRun pane("sh " + dir + "/play.sh", "xterm-256color", Screen::kColumns, Screen::kRows);
  for (std::size_t s = 0; s < screens.size(); ++s) {
    const ScreenRecord& shown = screens[s];
    if (shown.at == "clearScreen") continue;
    SCOPED_TRACE("screen " + std::to_string(s + 1) + " (" + shown.at + ")");
    std::vector<std::string> expected;
    for (int row = 1; row <= Screen::kRows; ++row) expected.push_back(trimmed(cp437ToUtf8(shown.screen.rowText(row))));
    const auto textShown = [&] {
      const std::vector<std::string> rows = rowsOf(pane.screen());
      if (rows.size() < expected.size()) return false;
      for (std::size_t r = 0; r < expected.size(); ++r)
        if (trimmed(rows[r]) != expected[r]) return false;
      return true;
    };
    // The shell prints in its own time, so the text is waited for. The colours are read only once
    // it matches, and Enter follows only after that, which keeps pane and records in step.
    ASSERT_TRUE(testkit::eventually(textShown, std::chrono::seconds(20))) << pane.screen();

    const std::vector<std::vector<PaneCell>> coloured = paneCells(pane.screenWithColours());
    ASSERT_GE(coloured.size(), static_cast<std::size_t>(Screen::kRows));
    const std::string paper = rgbText(backgroundRgb(shown.screen.background()));
    for (int row = 1; row <= Screen::kRows; ++row) {
      const std::vector<PaneCell>& cells = coloured[static_cast<std::size_t>(row - 1)];
      // Goes by the cells tmux gave back, which may be fewer than the screen's columns.
      for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
        const PaneCell& cell = cells[static_cast<std::size_t>(column - 1)];
        EXPECT_EQ(cell.background, paper) << row << "," << column;
        // A space shows no ink, so only its background matters.
        if (cell.glyph == " ") continue;
        const auto ink = picture::glyphColour(shown.screen.at(row, column).colour, blinkShownAt(shown.t));
        // A glyph without ink at this moment of the blinking is expected in the colour of the
        // background: invisible, but still there for the comparison of the text.
        EXPECT_EQ(cell.foreground, ink ? rgbText(*ink) : paper) << row << "," << column;
      }
    }
    pane.sendKeys("Enter");
  }
  std::filesystem::remove_all(dir);
}

// --- animated PNG ---------------------------------------------------------

struct ApngFrame {
  std::uint32_t width, height, x, y;
  // A frame stays for delay / perSecond seconds.
  std::uint16_t delay, perSecond;
  std::uint8_t dispose, blend;
  // The zlib stream, joined from the frame's IDAT or fdAT chunks.
  std::string data;
};

std::uint32_t big(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  // The highest byte comes first, the opposite of the WAV's order: 01 2C gives 300.
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(s[at + i]);
  return value;
}

// The chunks of an APNG file: every CRC checked, sequence numbers in order.
std::vector<ApngFrame> apngFrames(const std::string& file, std::uint32_t& declared) {
  std::vector<ApngFrame> frames;
  EXPECT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::uint32_t sequence = 0;
  for (std::size_t at = 8; at < file.size();) {
    const std::uint32_t length = big(file, at, 4);
    const std::string type = file.substr(at + 4, 4);
    const std::string data = file.substr(at + 8, length);
    // The CRC covers the type and the data but not the length field, hence the 4 added here.
    const std::string body = file.substr(at + 4, length + 4);
    EXPECT_EQ(big(file, at + 8 + length, 4),
              crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())))
        << type;
    // Length, type and CRC take 4 bytes each beside the data.
    at += 12 + length;
    if (type == "acTL") declared = big(data, 0, 4);
    if (type == "fcTL") {
      // fcTL and fdAT chunks draw on the same run of numbers: a first fcTL has 0, the next 1, and
      // the fdAT after it 2.
      EXPECT_EQ(big(data, 0, 4), sequence++);
      frames.push_back({big(data, 4, 4),
                        big(data, 8, 4),
                        big(data, 12, 4),
                        big(data, 16, 4),
                        static_cast<std::uint16_t>(big(data, 20, 2)),
                        static_cast<std::uint16_t>(big(data, 22, 2)),
                        static_cast<std::uint8_t>(data[24]),
                        static_cast<std::uint8_t>(data[25]),
                        {}});
    }
    // Goes to the latest frame, so an fcTL must have come before the first IDAT.
    if (type == "IDAT") frames.back().data += data;
    if (type == "fdAT") {
      EXPECT_EQ(big(data, 0, 4), sequence++);
      // The first 4 bytes of an fdAT are its sequence number and not part of the stream.
      frames.back().data += data.substr(4);
    }
  }
  return frames;
}

// Draws a frame's region onto the canvas.
void compose(picture::Image& canvas, const ApngFrame& frame) {
  // Each row has a filter byte ahead of its RGBA pixels: 10 pixels make 41 bytes.
  const std::size_t stride = frame.width * 4 + 1;
  std::string raw(stride * frame.height, '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  // `size` goes in as the room there is and comes back as the bytes unpacked, which must fill the
  // region exactly.
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(frame.data.data()),
                       static_cast<uLong>(frame.data.size())),
            Z_OK);
  ASSERT_EQ(size, raw.size());
  for (std::uint32_t y = 0; y < frame.height; ++y) {
    ASSERT_EQ(raw[y * stride], '\0') << "filter 0 on every row";
    for (std::uint32_t x = 0; x < frame.width; ++x) {
      const char* pixel = &raw[y * stride + 1 + x * 4];
      // When blending over, a fully transparent pixel leaves the canvas as it was. Other pixels
      // are copied whole, with no mixing by alpha.
      if (frame.blend == 1 && pixel[3] == 0) continue;
      std::memcpy(&canvas.rgba[((frame.y + y) * static_cast<std::uint32_t>(canvas.width) + frame.x + x) * 4], pixel, 4);
    }
  }
}

TEST(ApngExport, ShowsEveryScreenThroughTheRasteriserAtItsTime) {
  std::string error;
  // The exporter and the expected pictures below use the same font, so a difference comes from the
  // export.
  const auto font = picture::loadFont(picture::kFontFile, error);
  ASSERT_TRUE(font) << error;
  const Exported run = replayKeys(kShortGame);
  std::ostringstream out;
  writeApng(out, run.footage, *font);
  std::uint32_t declared = 0;
  const std::vector<ApngFrame> frames = apngFrames(out.str(), declared);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(declared, frames.size());
  EXPECT_EQ(frames[0].width, static_cast<std::uint32_t>(picture::kWidth));
  EXPECT_EQ(frames[0].height, static_cast<std::uint32_t>(picture::kHeight));

  // The canvas at each frame's start, in 60ths of a second.
  std::vector<std::pair<std::int64_t, picture::Image>> shown;
  picture::Image canvas;
  std::int64_t tick = 0;
  for (const ApngFrame& frame : frames) {
    EXPECT_EQ(frame.perSecond, kApngFramesPerSecond);
    EXPECT_GT(frame.delay, 0);
    // The canvas is carried from frame to frame, as a frame may redraw only a part of it.
    compose(canvas, frame);
    // Stored with the tick at which the frame begins, so this has to come before the delay is
    // added.
    shown.emplace_back(tick, canvas);
    tick += frame.delay;
  }
  // The delays must add up to the footage's whole length, so rounding may not build up over the
  // frames.
  EXPECT_EQ(tick, std::llround(run.footage.length() * kApngFramesPerSecond));

  // Each screen of the transcript is on the canvas in the frame before its
  // key came; the last one at the end.
  for (const ScreenRecord& record : run.records.screens) {
    if (record.at == "clearScreen") continue;
    // Told by address, as `record` refers to the element in the vector itself.
    const bool last = &record == &run.records.screens.back();
    // A key at 2.0 s falls on tick 120, so tick 119 is the last to show the screen before it.
    const auto at = last ? tick - 1 : std::llround(record.t * kApngFramesPerSecond) - 1;
    // upper_bound finds the first frame that begins after `at`, and the one before it is on show
    // then: with frames from 0, 30 and 120, tick 119 finds the one from 30.
    const auto& [from, image] = *std::prev(std::upper_bound(
        shown.begin(), shown.end(), at, [](std::int64_t t, const auto& entry) { return t < entry.first; }));
    const picture::Image expected =
        picture::rasterise(record.screen, {blinkShownAt(record.t), record.at == "readLine"}, *font);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the pixels of both pictures.
    EXPECT_TRUE(image.rgba == expected.rgba)
        << record.at << " at " << record.t << " s (frame from tick " << from << ")";
  }
}

}  // namespace
}  // namespace gourd::replay
