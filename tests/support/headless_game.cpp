// The headless test game.
#include "support/headless_game.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "core/program_end.h"
#include "record/key_script.h"
#include "record/transcript.h"

namespace gourd::testkit {

// Runs a game procedure on scripted keys and keeps what it shows and sounds. Screens, tones and
// tunes arrive at the recorder, which stores each one and, for sound, then calls the hook that the
// HeadlessGame constructor installed. That hook first settles which part of the platform's
// timeline belongs to which tune, then calls the test's own hook.
void Recorder::screen(std::string_view at, double t, const Screen& screen) {
  screens.push_back({std::string(at), t, screen});
}
void Recorder::tone(double t, double hz, double ticks) {
  tones.push_back({t, hz, ticks});
  if (afterTone) afterTone(tones.back());
}
void Recorder::music(double t, std::string_view text) {
  tunes.push_back({t, std::string(text)});
  if (afterMusic) afterMusic();
}

namespace {
// A script that does not parse fails the test but still yields an empty script, so the game can be
// built.
std::vector<ScriptItem> scriptOf(std::string_view keys) {
  KeyScriptError error;
  auto items = parseKeyScript(keys, &error);
  if (!items) {
    ADD_FAILURE() << "bad key script: " << error.message;
    return {};
  }
  return *items;
}
}  // namespace

HeadlessGame::HeadlessGame(std::string_view keys, double timeOfDay)
    : platform(scriptOf(keys), timeOfDay), console(platform), game{console, {}} {
  console.setObserver(&recorder);
  // The hooks hold `this`, so the game must stay at the address where it was built.
  recorder.afterTone = [this](const ToneCall& tone) {
    soundEvent(false);
    if (onTone) onTone(game, tone);
  };
  recorder.afterMusic = [this] {
    soundEvent(true);
    if (onMusic) onMusic(game);
  };
}

// Both are seen before what they queue, so a tune's sound is what the
// timeline gained from its call to the next.
void HeadlessGame::soundEvent(bool tune) {
  const std::vector<headless::QueuedTone>& timeline = platform.timeline();
  // If a tune was called at timeline size 4 and the next call finds size 7, its sound is entries 4
  // to 6.
  if (openTune_) tuneSounds_.emplace_back(timeline.begin() + static_cast<std::ptrdiff_t>(*openTune_), timeline.end());
  openTune_.reset();
  if (tune) openTune_ = timeline.size();
}

std::vector<headless::QueuedTone> HeadlessGame::tuneSound(std::size_t n) const {
  if (n < tuneSounds_.size()) return tuneSounds_[n];
  const std::vector<headless::QueuedTone>& timeline = platform.timeline();
  // The latest tune has no later call to close it, so its sound is read live up to the timeline's
  // end.
  if (n == tuneSounds_.size() && openTune_)
    return {timeline.begin() + static_cast<std::ptrdiff_t>(*openTune_), timeline.end()};
  return {};
}

Outcome HeadlessGame::run(const std::function<void(Game&)>& procedure) {
  const headless::RunEnd end = headless::runScript([&] { procedure(game); });
  Outcome outcome;
  if (end.outOfKeys) {
    outcome.outOfKeys = true;
    // Keeps the screen on which the game was left waiting as the last one recorded.
    recorder.screen("end-of-keys", console.elapsed(), console.screen());
  } else if (end.end) {
    outcome.status = end.end->status;
  } else {
    outcome.returned = true;
  }
  return outcome;
}

std::string HeadlessGame::text(const Screen& screen, int row) { return cp437ToUtf8(screen.rowText(row)); }

std::string HeadlessGame::colours(const Screen& screen, int row) {
  std::string out;
  for (int column = 1; column <= Screen::kColumns; ++column) out += colourDigit(screen.at(row, column).colour);
  return out;
}

// Named keys in braces are dropped, and text that does not parse gives an empty string.
std::string cp437(std::string_view utf8) {
  auto items = parseKeyScript(utf8);
  std::string out;
  if (!items) return out;
  for (const ScriptItem& item : *items)
    if (item.type == ScriptItem::Type::key && item.key.kind == Key::Kind::character)
      out += static_cast<char>(item.key.code);
  return out;
}

}  // namespace gourd::testkit
