#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Encodes mono samples in [-1, 1] at `rate` as an Ogg Vorbis file (VBR, quality 0.4) titled `title`.
// The stream's serial number comes from the title, so the same input always gives the same bytes.
// Empty on an encoder failure.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate,
                                          const std::string& title);

}  // namespace soundgen
