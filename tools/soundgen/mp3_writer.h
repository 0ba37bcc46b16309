#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// Encodes mono samples in [-1, 1] at `rate` as a constant-bit-rate MP3 (96 kbit/s) with an Info frame
// first, which carries the encoder delay and padding so players can loop it without a gap. No ID3 tags,
// nothing that varies between runs. Empty on an encoder failure.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int rate);

}  // namespace soundgen
