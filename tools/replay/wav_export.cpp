// Rendering the tone timeline and framing it as RIFF WAVE.
#include "tools/replay/wav_export.h"

#include <algorithm>
#include <array>
#include <span>

#include "sound/sample_clock.h"
#include "sound/square_synth.h"

namespace gourd::replay {

namespace {

constexpr std::size_t kBlock = 4096;
constexpr int kChannels = 1;
constexpr int kBytesPerSample = 2;
// The sizes in a WAV header are 32 bits: about 12 hours of sound.
constexpr std::size_t kMostSamples = (0xFFFFFFFFu - 36) / kBytesPerSample;

// Writes the lowest `bytes` bytes of `value`, low byte first, whatever the host's order: 0x1234 in
// two bytes goes out as 34 12.
void little(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The synthesiser's output lags its wave by kDelay samples; rendering that
// many first and dropping them puts every edge at its own sample.
class Soundtrack {
 public:
  // Every span is added before the first render. An end is converted from the summed time, not
  // from a separately converted length, so two conversions' errors don't add up.
  explicit Soundtrack(const std::vector<SoundSpan>& sound) {
    for (const SoundSpan& span : sound)
      synth_.add(toSamples(span.start), toSamples(span.start + span.seconds), span.hz);
    std::array<std::int16_t, SquareSynth::kDelay> lag{};
    synth_.render(lag);
  }
  void render(std::span<std::int16_t> out) { synth_.render(out); }

 private:
  SquareSynth synth_;
};

// A negative length becomes 0 here; cast to an unsigned size it would ask for a huge buffer.
std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::max<std::int64_t>(toSamples(seconds), 0));
}

}  // namespace

std::vector<std::int16_t> renderSoundtrack(const std::vector<SoundSpan>& sound, double seconds) {
  Soundtrack track(sound);
  std::vector<std::int16_t> samples(samplesFor(seconds));
  track.render(samples);
  return samples;
}

bool writeWav(std::ostream& out, const Footage& footage) {
  const std::size_t count = samplesFor(footage.length());
  // Checked before the first byte goes out, and before the cast below could cut the size short.
  if (count > kMostSamples) return false;
  const auto dataBytes = static_cast<std::uint32_t>(count * kBytesPerSample);
  out << "RIFF";
  // Counts what follows this field: 36 more header bytes and the data. One second, 48000 samples,
  // has 96000 data bytes and gives 96036.
  little(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  little(out, 16, 4);
  little(out, 1, 2);  // integer samples
  little(out, kChannels, 2);
  little(out, kSampleRate, 4);
  little(out, kSampleRate * kChannels * kBytesPerSample, 4);
  little(out, kChannels * kBytesPerSample, 2);
  little(out, 8 * kBytesPerSample, 2);
  out << "data";
  little(out, dataBytes, 4);

  Soundtrack track(footage.sound);
  std::array<std::int16_t, kBlock> block{};
  std::array<char, kBlock * kBytesPerSample> bytes{};
  // One track serves all blocks, each render going on where the last stopped, so memory stays
  // fixed however long the footage. 10000 samples go as 4096, 4096 and 1808.
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(kBlock, count - done);
    track.render(std::span(block.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
      // Unsigned, so that the shift gives the plain high byte: -2 is 0xFFFE and is stored as FE
      // FF.
      const auto sample = static_cast<std::uint16_t>(block[i]);
      bytes[2 * i] = static_cast<char>(sample & 0xFF);
      bytes[2 * i + 1] = static_cast<char>(sample >> 8);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(n * kBytesPerSample));
    done += n;
  }
  // True means only that the length fitted; a failed write shows in the state of `out`, which is
  // the caller's to check.
  return true;
}

}  // namespace gourd::replay
