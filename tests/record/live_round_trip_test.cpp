// Live games recorded and replayed: whole games through the live platform
// (a fake clock that moves only when the platform waits, and a keyboard
// that types a key script whenever the game wants a key), recorded as the
// program records them, give the same transcript, record for record, when
// the recording is replayed on the virtual clock: the live clock and the
// time of day it started at do not matter, since the readings come from
// the recording.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "game/flow/game_flow.h"
#include "game/flow/name_codes.h"
#include "record/key_script.h"
#include "record/recorder.h"
#include "record/transcript.h"
#include "tools/replay/replay_run.h"

namespace gourd {
namespace {

constexpr std::string_view kGame = "test";
// The keyboard has no more keys: the game is ended as a SIGTERM would.
constexpr int kOutOfKeys = 143;

class FakeTime : public live::TimeSource {
 public:
  Clock::time_point now() override { return Clock::time_point{} + offset_; }
  // As a real clock, it has always moved after a wait, however short.
  void advance(double seconds) {
    offset_ += std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(seconds));
  }

 private:
  Clock::duration offset_{std::chrono::hours(1)};
};

// Types the script's next key when the game wants one; any other wait just
// lets the fake time pass.
class ScriptedKeyboard : public live::Backend {
 public:
  ScriptedKeyboard(FakeTime& time, std::vector<ScriptItem> script) : time_(time), script_(std::move(script)) {}

  void want() { wanted_ = true; }

  bool present(const Screen&, bool, bool) override { return true; }
  void service(double seconds, live::KeyQueue& keys) override {
    if (wanted_) {
      for (; next_ < script_.size() && script_[next_].type == ScriptItem::Type::wait; ++next_)
        time_.advance(script_[next_].seconds);
      if (next_ == script_.size()) throw ProgramEnd{kOutOfKeys, {}};
      keys.offer(script_[next_++].key);
      wanted_ = false;
      return;
    }
    time_.advance(seconds);
  }
  bool stale() const override { return false; }
  void beep() override {}

 private:
  FakeTime& time_;
  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  bool wanted_ = false;
};

// The live platform, started at a chosen time of day, telling the keyboard
// when the game wants a key.
class LiveUnderTest : public live::LivePlatform {
 public:
  LiveUnderTest(ScriptedKeyboard& keyboard, live::AudioTimeline& audio, FakeTime& time, double startTimeOfDay)
      : LivePlatform(keyboard, audio, startTimeOfDay, time), keyboard_(keyboard) {}

  Key nextKey(const Screen& screen, WaitKind kind) override {
    keyboard_.want();
    return LivePlatform::nextKey(screen, kind);
  }

 private:
  ScriptedKeyboard& keyboard_;
};

// No sound card: the tones go nowhere, and the clock is the fake one.
class NoSpeaker : public live::ToneSink {
 public:
  void tone(double, double, double) override {}
  void stop(double) override {}
};

struct LiveRun {
  std::string recording;
  std::string transcript;
};

LiveRun playLive(std::string_view keys, double startTimeOfDay) {
  FakeTime time;
  ScriptedKeyboard keyboard(time, *parseKeyScript(keys));
  NoSpeaker speaker;
  live::AudioTimeline audio(speaker, time);
  LiveUnderTest platform(keyboard, audio, time, startTimeOfDay);
  RecordingText recording;
  std::ostringstream transcript;
  Recorder recorder(platform, recording, kGame);
  Console console(recorder);
  TranscriptWriter writer(transcript, true, true);
  console.setObserver(&writer);
  Game game{console, {}};
  const auto end = runProgram([&] { recorder.record([&] { runGame(game); }); });
  writer.screen("exit", console.elapsed(), console.screen());
  writer.exit(end ? end->status : 0);
  return {recording.text(), transcript.str()};
}

std::string replayed(const std::string& recording) {
  replay::ReplayInput input;
  RecordingError error;
  input.recording = parseRecording(recording, kGame, &error);
  if (!input.recording) return "refused at line " + std::to_string(error.line) + ": " + error.message;
  std::ostringstream transcript;
  TranscriptWriter writer(transcript, true, true);
  const replay::ReplayOutcome outcome = replay::runReplay(input, writer, nullptr);
  writer.exit(outcome.status);
  return transcript.str();
}

// The records without their times: the live clock and the virtual one differ.
std::string withoutTimes(const std::string& transcript) {
  static const std::regex time(R"("t":[-+.e0-9]+,)");
  return std::regex_replace(transcript, time, "");
}

// Points at the first record where they part, not at two whole transcripts.
void expectSameRecords(const std::string& replay, const std::string& live) {
  std::istringstream a(replay);
  std::istringstream b(live);
  for (int record = 1;; ++record) {
    std::string x;
    std::string y;
    // Both are read each time, so that the two stay in step.
    const bool moreReplay = static_cast<bool>(std::getline(a, x));
    const bool moreLive = static_cast<bool>(std::getline(b, y));
    if (!moreReplay && !moreLive) return;
    if (x != y) {
      ADD_FAILURE() << "record " << record << " differs:\nreplay: " << x.substr(0, 300)
                    << "\nlive:   " << y.substr(0, 300);
      return;
    }
  }
}

std::string keysOf(const NameCode& code) { return std::string(code.name) + "\n" + std::string(code.colour) + "\n"; }

std::string ordinaryGame() {
  std::string keys = "Bob\ngreen\n";
  // A key for every wait, and rock (anything but P or S) for every throw.
  for (int turn = 0; turn < 40; ++turn) keys += "r\n";
  return keys;
}

struct RoundTripCase {
  const char* name;
  std::string keys;
  // What the live transcript must show for the case to count; the first
  // start time whose game shows it is taken.
  const char* shows;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class LiveRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LiveRoundTrip, TheReplayOfTheRecordingShowsWhatTheLiveGameShowed) {
  const RoundTripCase& c = GetParam();
  constexpr int kStartTimesTried = 40;
  LiveRun live;
  for (int attempt = 0; attempt < kStartTimesTried; ++attempt) {
    live = playLive(c.keys, 36000.0 + 997.3 * attempt);
    if (live.transcript.find(c.shows) != std::string::npos) break;
  }
  ASSERT_NE(live.transcript.find(c.shows), std::string::npos) << "no game showed " << c.shows;
  EXPECT_NE(live.recording.find("\nclock "), std::string::npos);
  expectSameRecords(withoutTimes(replayed(live.recording)), withoutTimes(live.transcript));
}

INSTANTIATE_TEST_SUITE_P(
    Games, LiveRoundTrip,
    ::testing::Values(RoundTripCase{"Ordinary", ordinaryGame(), R"("at":"exit")"},
                      RoundTripCase{"Superpower", ordinaryGame(), " S-U-P-E-R-P-O-W-A-!-!-!"},
                      RoundTripCase{"EvilPower", ordinaryGame(), "E-V-I-L---S-U-P-E-R-P-O-W-A-!-!-!"},
                      RoundTripCase{"AWonGame", ordinaryGame() + ordinaryGame(), "Y  O  U         W  I  N"},
                      RoundTripCase{"ALostGame", ordinaryGame() + ordinaryGame(), "Y  O  U       L  O  S  E"},
                      RoundTripCase{"SuperpowerGallery", keysOf(kGalleryCode) + "quit\n",
                                    R"({"event":"exit","status":0})"},
                      RoundTripCase{"RiddleMarathon", keysOf(kRiddleCode) + "kkkkkkkkkk" + "quit\n",
                                    R"({"event":"exit","status":0})"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
