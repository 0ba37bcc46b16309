#pragma once

#include <vector>

#include "soundgen/sound_list.h"

namespace soundgen {

// Synthesises one effect: mono samples in [-1, 1] at kSampleRate, the same for the same entry on every
// run. The kind gives the recipe, the shift the pitch and the name the seed of any noise. An entry of kind
// Music gives no samples (see synthesizeMusic).
std::vector<float> synthesizeEffect(const SoundEntry& entry);

// The length in seconds that every effect of this kind has (0 for Music).
double effectDuration(SoundKind kind);

}  // namespace soundgen
