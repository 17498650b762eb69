// SDL's disk audio driver for the tests: it writes exactly the samples the
// device was given to a file of the test's own, read back as a wave.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "sound/band_limited_step.h"
#include "sound/square_synth.h"
#include "support/wave.h"

namespace gourd::live {

using testkit::readSamples;

// A tone is heard where the wave is past half its level; a step rings on for
// the band-limited step's taps.
inline constexpr double kHalf = SquareSynth::kLevel / 2;
inline constexpr std::size_t kRing = BandLimitedStep::kTaps;

// The driver is chosen for the test and its file removed after it. It keeps
// its own pace (about real time), so that timing means something.
class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string file_;
};

}  // namespace gourd::live
