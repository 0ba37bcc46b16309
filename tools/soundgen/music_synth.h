#pragma once

#include <vector>

namespace soundgen {

// The home music: a calm 24-second loop (eight bars of I-vi-IV-V at 80 beats a minute with a melody,
// bass, pad and arpeggio), mono at kSampleRate. Notes that ring past the end are carried over to the
// start, so the last sample runs on into the first without a seam.
std::vector<float> synthesizeMusic();

// Its length in seconds.
double musicDuration();

}  // namespace soundgen
