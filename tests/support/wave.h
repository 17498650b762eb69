// Measuring rendered square waves: where sound starts and stops, the
// frequency from the zero crossings, silent stretches, and the strength of
// one frequency, and the noise between a tone's harmonics.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gourd::testkit {

// The 16-bit mono samples of a raw file, as SDL's disk audio driver writes
// them.
std::vector<std::int16_t> readSamples(const std::string& file);

// The first and last times (in samples, interpolated) at which the wave is
// at least `level` away from zero, searched within [from, to). Negative
// when it never is.
double firstLoud(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to);
double lastLoud(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to);

// The frequency in Hz from the zero crossings inside [from, to).
double frequency(std::span<const std::int16_t> wave, std::size_t from, std::size_t to, int sampleRate);

// The longest run of samples closer to zero than `level` inside [from, to).
std::size_t longestQuietRun(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to);

// The amplitude of the component at `hz` (Goertzel over [from, to)).
double amplitudeAt(std::span<const std::int16_t> wave, double hz, std::size_t from, std::size_t to, int sampleRate);

// The power of a steady tone of a whole number of Hz outside its harmonics
// (the DC, aliases and noise), in dB relative to the power of a square wave
// of `level` (level squared), over the second of samples from `from`.
double nonHarmonicDecibels(std::span<const std::int16_t> wave, std::size_t from, int hz, int sampleRate, double level);

}  // namespace gourd::testkit
