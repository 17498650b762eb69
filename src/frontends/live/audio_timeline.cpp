// The SDL2 side of the sound timeline and the clock it gives the game.
#include "frontends/live/audio_timeline.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <span>
#include <system_error>

#include "frontends/live/sdl_audio.h"
#include "frontends/live/system_failure.h"
#include "sound/bell.h"
#include "sound/sample_clock.h"

namespace gourd::live {

namespace {

constexpr int kBlockSamples = 512;
// A device whose callback has not run for this long has failed: the game
// goes on silent rather than hang.
constexpr std::chrono::seconds kStall{2};
constexpr double kToneLead = 0.025;
// Samples of silence after the last sound before the device rests: short
// gaps in an animation keep it going.
constexpr std::int64_t kRestAfter = kSampleRate / 2;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Holds the device's lock (which keeps the callback out) for one scope.
class DeviceLock {
 public:
  DeviceLock(const SdlAudio& sdl, SDL_AudioDeviceID device) : sdl_(sdl), device_(device) {
    sdl_.lockAudioDevice(device_);
  }
  ~DeviceLock() { sdl_.unlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  const SdlAudio& sdl_;
  SDL_AudioDeviceID device_;
};

}  // namespace

AudioTimeline::AudioTimeline(TimeSource& time) : time_(time), toOpen_(true), start_(time_.now()) {}

// The opening runs on a thread that holds every signal off: the audio
// thread SDL starts from it keeps that mask, and signals go to the game.
// Without the mask (or a thread) there is no device, as when there is no
// card.
void AudioTimeline::startOpening() {
  if (!toOpen_) return;
  toOpen_ = false;
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  if (pthread_sigmask(SIG_BLOCK, &all, &old) != 0) return;
  try {
    opening_ = std::async(std::launch::async, &AudioTimeline::open, this);
  } catch (const std::system_error&) {
  }
  // Still masked, the game would hear no Ctrl+C nor any request to end.
  if (const int error = pthread_sigmask(SIG_SETMASK, &old, nullptr); error != 0) {
    close();
    throw SystemFailure("the game's signals could not be let through again", "pthread_sigmask", error);
  }
}

// SDL's audio started and the device opened, paused: its callback is not
// called before the game's thread takes it. What SDL keeps for this thread
// goes with it.
AudioTimeline::Opened AudioTimeline::open(AudioTimeline* self) {
  const SdlAudio* sdl = sdlAudio();
  if (!sdl) return {};
  const Opened opened = openDevice(*sdl, self);
  sdl->tlsCleanup();
  return opened;
}

AudioTimeline::Opened AudioTimeline::openDevice(const SdlAudio& sdl, AudioTimeline* self) {
  // The program handles its own signals; SDL must not take them.
  sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0) return {};
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = &AudioTimeline::callback;
  want.userdata = self;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = sdl.openAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    sdl.quitSubSystem(SDL_INIT_AUDIO);
    return {};
  }
  return {&sdl, device, have.samples};
}

void AudioTimeline::settle() {
  if (opening_.valid() && opening_.wait_for(Clock::duration::zero()) == std::future_status::ready)
    adopt(opening_.get());
}

// As while the program is suspended: the tone about to be queued keeps its
// place ahead of the clock.
void AudioTimeline::awaitDevice() {
  startOpening();
  if (!opening_.valid()) return;
  const Clock::time_point from = time_.now();
  opening_.wait();
  paused_ += time_.now() - from;
  adopt(opening_.get());
}

// The silent clock's time is the device's from its first sample on, as
// when a resting device wakes.
void AudioTimeline::adopt(const Opened& opened) {
  if (opened.device == 0) return;
  last_ = std::max(last_, systemSeconds());
  sdl_ = opened.sdl;
  device_ = opened.device;
  block_ = opened.block;
  origin_ = toSamples(last_);
  blockTime_ = time_.now();
  updateGain();
  sdl_->pauseAudioDevice(device_, 0);
}

bool AudioTimeline::silent() {
  awaitDevice();
  return !hasDevice();
}

AudioTimeline::AudioTimeline(ToneSink& sink, TimeSource& time) : time_(time), sink_(&sink), start_(time_.now()) {}

AudioTimeline::~AudioTimeline() { close(); }

void AudioTimeline::callback(void* self, std::uint8_t* stream, int bytes) {
  static_cast<AudioTimeline*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(std::int16_t)));
}

void AudioTimeline::fill(std::int16_t* samples, int count) {
  blockStart_ = synth_.rendered();
  synth_.render(std::span(samples, static_cast<std::size_t>(count)));
  if (bellSounding_) ringBell(samples, count);
  applyGain(samples, count);
  blockTime_ = time_.now();
}

void AudioTimeline::applyGain(std::int16_t* samples, int count) {
  if (gainNow_ == 1 && gain_ == 1) return;
  const double step = (gain_ - gainNow_) / count;
  for (int i = 0; i < count; ++i) {
    gainNow_ += step;
    samples[i] = static_cast<std::int16_t>(std::lround(samples[i] * gainNow_));
  }
  gainNow_ = gain_;
}

void AudioTimeline::setVolume(double level) {
  volume_ = std::clamp(level, 0.0, 1.0);
  updateGain();
}

void AudioTimeline::setMuted(bool muted) {
  muted_ = muted;
  updateGain();
}

void AudioTimeline::updateGain() {
  if (!hasDevice()) return;
  DeviceLock lock(*sdl_, device_);
  gain_ = muted_ ? 0 : volume_;
  // Before the first block there is no level to fade from: a game muted
  // from the start must not hear its first tone fade out.
  if (synth_.rendered() == 0) gainNow_ = gain_;
}

// The bell has its own timeline, which stands still while it is silent.
void AudioTimeline::ringBell(std::int16_t* samples, int count) {
  bellBlock_.resize(static_cast<std::size_t>(count));
  bell_.render(bellBlock_);
  // Each is at most a quarter of full scale: the sum fits.
  for (int i = 0; i < count; ++i)
    samples[i] = static_cast<std::int16_t>(samples[i] + bellBlock_[static_cast<std::size_t>(i)]);
  bellSounding_ = bell_.rendered() < bell_.queuedUntil() + 2 * BandLimitedStep::kTaps;
}

double AudioTimeline::systemSeconds() { return seconds(time_.now() - start_ - paused_); }

double AudioTimeline::elapsed() {
  settle();
  if (!hasDevice()) return std::max(last_, systemSeconds());
  if (resting_) {
    last_ = std::max(last_, restingClock());
    return last_;
  }
  std::int64_t blockStart = 0;
  std::int64_t rendered = 0;
  Clock::time_point blockTime;
  bool quiet = false;
  {
    DeviceLock lock(*sdl_, device_);
    blockStart = blockStart_;
    rendered = synth_.rendered();
    blockTime = blockTime_;
    quiet = synth_.quiet() && !bellSounding_ && rendered >= lastSound_ + kRestAfter;
  }
  const Clock::time_point now = time_.now();
  if (now - blockTime > kStall) {
    close();
    return elapsed();
  }
  // The device plays the block it took last; between callbacks the clock
  // runs on at the sample rate, but never past what has been rendered.
  const double frames =
      std::min(static_cast<double>(blockStart) + seconds(now - blockTime) * kSampleRate, static_cast<double>(rendered));
  last_ = std::max(last_, (frames + static_cast<double>(origin_)) / kSampleRate);
  if (quiet) rest(now);
  return last_;
}

double AudioTimeline::restingClock() { return restClock_ + seconds(time_.now() - restAt_); }

double AudioTimeline::untilRest() {
  settle();
  if (!hasDevice() || resting_) return std::numeric_limits<double>::infinity();
  DeviceLock lock(*sdl_, device_);
  const std::int64_t left = std::max(lastSound_ + kRestAfter - synth_.rendered(), std::int64_t{0});
  // A block more for the sound to ring out.
  return static_cast<double>(left + block_) / kSampleRate;
}

// The audio thread waits on the device's lock at its next block, once the
// block it played last (silence) is out.
void AudioTimeline::rest(Clock::time_point now) {
  sdl_->lockAudioDevice(device_);
  resting_ = true;
  restAt_ = now;
  restClock_ = last_;
}

void AudioTimeline::wake() {
  if (!resting_) return;
  const Clock::time_point now = time_.now();
  last_ = std::max(last_, restingClock());
  // The next sample the device takes is the clock's now.
  origin_ = toSamples(last_) - synth_.rendered();
  blockStart_ = synth_.rendered();
  blockTime_ = now;
  resting_ = false;
  sdl_->unlockAudioDevice(device_);
}

std::int64_t AudioTimeline::samplesTaken() {
  if (!hasDevice()) return synth_.rendered();
  DeviceLock lock(*sdl_, device_);
  return synth_.rendered();
}

double AudioTimeline::toneLead() const { return kToneLead; }

// Tones go a block after the clock, and an edge is half done the step's
// delay after its time. SDL2 tells nothing of the device's own latency; the
// disk driver, which the timing is measured on, has none.
double AudioTimeline::outputDelay() const {
  if (!hasDevice()) return 0;
  return static_cast<double>(block_ + SquareSynth::kDelay) / kSampleRate;
}

// Tones are placed one block later than the clock reads: the block being
// rendered now is then always before them.
void AudioTimeline::queueTone(double start, double seconds, double hz) {
  if (sink_) sink_->tone(start, seconds, hz);
  awaitDevice();
  if (!hasDevice()) return;
  wake();
  DeviceLock lock(*sdl_, device_);
  const std::int64_t end = sampleAt(start + seconds) + block_;
  synth_.add(sampleAt(start) + block_, end, hz);
  lastSound_ = std::max(lastSound_, end);
}

void AudioTimeline::stopSound() {
  if (sink_) sink_->stop(elapsed());
  settle();
  if (!hasDevice() || resting_) return;
  DeviceLock lock(*sdl_, device_);
  synth_.stopAt(synth_.rendered());
}

void AudioTimeline::bell() {
  awaitDevice();
  if (!hasDevice()) return;
  wake();
  DeviceLock lock(*sdl_, device_);
  if (bellSounding_) return;
  const std::int64_t from = bell_.placeableFrom();
  bell_.add(from, from + toSamples(kBellSeconds), kBellHz);
  bellSounding_ = true;
  lastSound_ = std::max(lastSound_, synth_.rendered() + block_ + toSamples(kBellSeconds));
}

void AudioTimeline::pause() {
  pausedAt_ = time_.now();
  if (hasDevice()) sdl_->pauseAudioDevice(device_, 1);
}

void AudioTimeline::resume() {
  const Clock::time_point now = time_.now();
  paused_ += now - pausedAt_;
  if (resting_) restAt_ += now - pausedAt_;
  if (!hasDevice()) return;
  {
    DeviceLock lock(*sdl_, device_);
    blockTime_ = now;
  }
  sdl_->pauseAudioDevice(device_, 0);
}

void AudioTimeline::continued() {
  if (!hasDevice()) return;
  DeviceLock lock(*sdl_, device_);
  blockTime_ = time_.now();
}

// The system clock carries the time on from where the device left it.
void AudioTimeline::close() {
  toOpen_ = false;
  if (opening_.valid()) adopt(opening_.get());
  if (!hasDevice()) return;
  if (resting_) {
    last_ = std::max(last_, restingClock());
    resting_ = false;
    sdl_->unlockAudioDevice(device_);
  }
  sdl_->closeAudioDevice(device_);
  device_ = 0;
  sdl_->quitSubSystem(SDL_INIT_AUDIO);
  start_ = time_.now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(last_));
  paused_ = {};
}

}  // namespace gourd::live
