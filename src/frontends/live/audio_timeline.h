// The sound timeline the console's clock follows: tones placed on an SDL2
// audio device at exact sample positions, and the game's time read from the
// samples the device has taken. Without a device (or when it fails) the
// game runs silent at the same pace on the system clock.
//
// The device is opened beside the game (SDL loaded, its audio started, the
// device found) once the first picture is shown: that takes longer than
// the picture, and would slow it. The clock runs on the system clock until
// the device is there, and a tone queued before waits for it with the
// clock standing still, so that no tone is late or cut short.
//
// A device left with nothing to play rests: its thread is held off, so that
// a game waiting at a prompt does not wake for every block of silence
// (SDL's own pause plays silence and wakes as often), and the clock runs on
// the system clock meanwhile. The next tone or bell wakes it, the device's
// samples taking up the clock where it stands.
#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <vector>

#include "frontends/live/time_source.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"

namespace gourd::live {

struct SdlAudio;

// Where the tones go when the listener is not at this machine (a browser
// plays them itself): every tone and stop as the game places them.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  virtual void tone(double start, double seconds, double hz) = 0;
  // All sound from `at` on is stopped.
  virtual void stop(double at) = 0;
};

class AudioTimeline {
 public:
  // With the default device (or the driver SDL_AUDIODRIVER names), opened
  // on a thread of its own; silent if that cannot be done. The silent
  // clock, the device's stall watch and the pauses read `time` (from the
  // audio thread too, while a device is open).
  explicit AudioTimeline(TimeSource& time = steadyTime());
  // No device: the silent clock, with every tone handed to `sink`.
  explicit AudioTimeline(ToneSink& sink, TimeSource& time = steadyTime());
  ~AudioTimeline();
  AudioTimeline(const AudioTimeline&) = delete;
  AudioTimeline& operator=(const AudioTimeline&) = delete;

  // Starts opening the device, once: the live platform does it when its
  // first picture has been shown; the first tone or bell, or silent(), does
  // it if nothing did before. Nothing for a timeline without a device.
  void startOpening();
  // Whether there is no device, once its opening has come to an end (this
  // waits for it).
  bool silent();
  // Seconds since the start on the audio clock (or the system clock).
  double elapsed();
  // Far enough ahead of the end of queued sound that the next tone reaches
  // the device in time, even when the game wakes late.
  double toneLead() const;
  // How long after a moment on the clock its sound reaches the output.
  double outputDelay() const;
  void queueTone(double start, double seconds, double hz);
  void stopSound();
  // A short beep over whatever sounds, off the game's timeline, for a front
  // end that has no bell of its own; one at a time. Nothing when silent.
  void bell();
  // The sound's level, from 0 (mute) to 1 (full, the default), and a mute
  // over it that a player turns on and off; a change glides over one block,
  // so that it does not click.
  void setVolume(double level);
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  // While the program is suspended the clock stands still.
  void pause();
  void resume();
  // The process was stopped from outside and goes on: the device was
  // stopped with it and is no failed device.
  void continued();
  // Stops the device for good (also done on destruction; one still being
  // opened is waited for); the clock goes on.
  void close();
  // Samples the device has taken so far: all it took, once it is closed.
  // (Before the first of them, SDL may have played silence of its own.)
  std::int64_t samplesTaken();
  // The device's sample (of those it takes) that a moment on the clock
  // falls on: a rest moves the one against the other.
  std::int64_t sampleAt(double moment) const { return toSamples(moment) - origin_; }
  // The device has had nothing to play for a while and is held off.
  bool resting() const { return resting_; }
  // Seconds until the device may rest if nothing more is queued, for a
  // wait to look at the clock then (infinite when there is no device or it
  // rests).
  double untilRest();

 private:
  using Clock = std::chrono::steady_clock;
  // What the opening gave: no device (0), or one that takes `block`
  // samples at a time, paused.
  struct Opened {
    const SdlAudio* sdl = nullptr;
    std::uint32_t device = 0;
    int block = 0;
  };

  static Opened open(AudioTimeline* self);
  static Opened openDevice(const SdlAudio& sdl, AudioTimeline* self);
  static void callback(void* self, std::uint8_t* stream, int bytes);
  bool hasDevice() const { return device_ != 0; }
  // Takes the device once its opening is over, without waiting for it.
  void settle();
  // Opens the device if nothing did, and waits for the opening to end, the
  // clock standing still meanwhile.
  void awaitDevice();
  // Lets the opened device go on, its first sample on the clock now.
  void adopt(const Opened& opened);
  void fill(std::int16_t* samples, int count);
  void ringBell(std::int16_t* samples, int count);
  void applyGain(std::int16_t* samples, int count);
  void updateGain();
  double systemSeconds();
  // Holds the device off from `now`, the clock standing where it is.
  void rest(Clock::time_point now);
  // Lets a resting device go on, its samples from now on the clock.
  void wake();
  // The clock while the device rests: the system clock from where it stood.
  double restingClock();

  TimeSource& time_;
  ToneSink* sink_ = nullptr;
  bool toOpen_ = false;          // a device is wanted, and its opening not started
  std::future<Opened> opening_;  // valid until the opening is taken
  const SdlAudio* sdl_ = nullptr;
  std::uint32_t device_ = 0;
  int block_ = 0;  // samples the device takes at a time
  SquareSynth synth_;
  SquareSynth bell_;
  std::vector<std::int16_t> bellBlock_;
  bool bellSounding_ = false;
  double volume_ = 1;
  bool muted_ = false;
  // The level the audio thread is to reach (under the device's lock), and
  // the one it is at.
  double gain_ = 1;
  double gainNow_ = 1;
  // Read by the game thread, written by the audio thread under the device lock.
  std::int64_t blockStart_ = 0;
  Clock::time_point blockTime_;
  double last_ = 0;             // elapsed() never goes back
  std::int64_t origin_ = 0;     // the clock's sample less the device's
  std::int64_t lastSound_ = 0;  // the end of the last tone or bell, of the device's samples
  bool resting_ = false;        // the game thread holds the device's lock
  Clock::time_point restAt_;
  double restClock_ = 0;  // the clock when the rest began
  // The system clock, for silence and for the pauses.
  Clock::time_point start_;
  Clock::duration paused_{};
  Clock::time_point pausedAt_;
};

}  // namespace gourd::live
