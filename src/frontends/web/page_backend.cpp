// The records both web backends make.
#include "frontends/web/page_backend.h"

namespace gourd::web {

double PageBackend::now() const { return audio_ ? audio_->elapsed() : 0.0; }

bool PageBackend::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  encoder_.append(outbox_, now(), screen, blinkShown, cursorShown);
  return true;
}

void PageBackend::tone(double start, double seconds, double hz) {
  // A rest is only time between tones: the page needs nothing for it.
  if (hz > 0) appendTone(outbox_, start, seconds, hz);
}

void PageBackend::stop(double at) { appendStop(outbox_, at); }

void PageBackend::beep() {
  const double t = now();
  if (lastBeep_ >= 0 && t - lastBeep_ < kBeepSeconds) return;
  lastBeep_ = t;
  appendBeep(outbox_, t);
}

}  // namespace gourd::web
