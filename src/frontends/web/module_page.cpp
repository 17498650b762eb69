// The calls between the game's module and the page's script.
#include "frontends/web/module_page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, gourd_page_send, (const char* data, int length), {
  Module.page.records(HEAPU8.slice(data, data + length).buffer);
});
// Negative when no message waits; 0 is a message without bytes.
EM_JS(int, gourd_page_next_length, (), { return Module.page.nextLength(); });
// The buffer must already have room for the length that gourd_page_next_length gave.
EM_JS(void, gourd_page_take, (char* buffer), { HEAPU8.set(Module.page.take(), buffer); });
EM_JS(int, gourd_page_closed, (), { return Module.page.closed() ? 1 : 0; });
EM_ASYNC_JS(void, gourd_page_wait, (double seconds), { await Module.page.wait(seconds); });
EM_JS(int, gourd_page_recorded, (const char* data, int length), {
  return Module.page.recorded(HEAPU8.slice(data, data + length)) ? 1 : 0;
});
EM_JS(int, gourd_page_playback_length, (int part), { return Module.page.playbackLength(part); });
EM_JS(void, gourd_page_playback_take, (int part, char* buffer), { HEAPU8.set(Module.page.playback(part), buffer); });
EM_JS(void, gourd_page_over, (int status), { Module.page.over(status); });
// clang-format on

namespace gourd::web {

namespace {

constexpr int kPlaybackText = 0;
constexpr int kPlaybackName = 1;

double pageSeconds() { return emscripten_get_now() / 1000; }

// The length is cast to unsigned, so the part must exist: a negative length would ask for a huge
// string.
std::string playbackPart(int part) {
  std::string text(static_cast<std::size_t>(gourd_page_playback_length(part)), '\0');
  gourd_page_playback_take(part, text.data());
  return text;
}

}  // namespace

// The script slices the heap, which copies the bytes, so the caller may clear its buffer at once,
// as LocalBackend::flush does.
void ModulePage::send(std::string_view records) { gourd_page_send(records.data(), static_cast<int>(records.size())); }

bool ModulePage::receive(double seconds, std::string& message) {
  const bool waiting = gourd_page_next_length() < 0;
  // Gives the thread back either to wait for a message or because the game has been busy too long.
  // With a message already there and the last wait 0.06 s ago, it waits 0 s and then takes the
  // message; with none there, `seconds` 0 and the last wait 0.02 s ago, it returns false without
  // waiting.
  if ((waiting && seconds > 0) || pageSeconds() - lastWait_ > kMostBusySeconds) {
    gourd_page_wait(waiting ? seconds : 0);
    // Read after the wait, so that time spent waiting does not count as busy.
    lastWait_ = pageSeconds();
  }
  // Asked again, because a message may have come during the wait.
  const int length = gourd_page_next_length();
  if (length < 0) return false;
  message.resize(static_cast<std::size_t>(length));
  gourd_page_take(message.data());
  return true;
}

bool ModulePage::closed() { return gourd_page_closed() != 0; }

std::optional<PageRecording> recordingToPlay() {
  // A negative length for the text means there is nothing to play back.
  if (gourd_page_playback_length(kPlaybackText) < 0) return std::nullopt;
  return PageRecording{playbackPart(kPlaybackText), playbackPart(kPlaybackName)};
}

void tellGameOver(int status) { gourd_page_over(status); }

bool PageRecordingWriter::write(std::string_view lines) {
  // Once the page has refused lines, no later ones are handed over, so what it kept has no gap in
  // the middle.
  if (!failure_.empty()) return false;
  if (gourd_page_recorded(lines.data(), static_cast<int>(lines.size())) != 0) return true;
  failure_ = "The game is too long to keep its recording: what came before can still be saved.";
  return false;
}

}  // namespace gourd::web
