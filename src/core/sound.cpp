/*
 * Plays effects and the looping home music, each behind its own stored switch. The music's id is
 * kept between calls so that it can be stopped alone and is not started twice.
 */
#include "core/sound.h"

#include "core/user_store.h"
#include "eng/audio/audio_engine.h"

namespace qb {

namespace {
constexpr const char* kKeySound = "sound";
constexpr const char* kKeyMusic = "music";
int gMusicId = eng::AudioEngine::INVALID_AUDIO_ID;

std::string effectFile(const std::string& name) { return "family/" + name + ".ogg"; }

int playEffectFile(const std::string& file) {
    if (!isSoundOn()) return eng::AudioEngine::INVALID_AUDIO_ID;
    return eng::AudioEngine::play2d(file, false, 1.0f);
}
}  // namespace

int playSoundEffect(const std::string& name) { return playEffectFile(effectFile(name)); }

// The path is built once here, so repeated play() calls do not join strings again.
SoundEffect::SoundEffect(const std::string& name) : file_(effectFile(name)) {}

int SoundEffect::play() const { return playEffectFile(file_); }

// A stored 0 means on, so a player with nothing stored hears sound.
bool isSoundOn() { return getStoredInt(kKeySound, 0) == 0; }
bool isMusicOn() { return getStoredInt(kKeyMusic, 0) == 0; }

void playHomeMusic() {
    if (!isMusicOn()) return;
    // A track still playing runs on; an id whose track has ended falls through and starts a new
    // one.
    if (gMusicId != eng::AudioEngine::INVALID_AUDIO_ID && eng::AudioEngine::isPlaying(gMusicId)) return;
    gMusicId = eng::AudioEngine::play2d(kHomeMusicFile, true, 1.0f);
}

void switchMusicOff() {
    setStoredInt(kKeyMusic, 1);
    if (gMusicId == eng::AudioEngine::INVALID_AUDIO_ID) {
        // With no id to single out the music, everything is stopped, effects included.
        eng::AudioEngine::stopAll();
    } else {
        eng::AudioEngine::stop(gMusicId);
    }
}

int homeMusicId() { return gMusicId; }
void resetHomeMusicId() { gMusicId = eng::AudioEngine::INVALID_AUDIO_ID; }

}  // namespace qb
