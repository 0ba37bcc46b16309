#include "eng/audio/audio_engine.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "eng/io/file_utils.h"

namespace eng {
namespace {

SilentAudioBackend gSilence;
std::unique_ptr<AudioBackend> gBackend;

AudioBackend& backend() { return gBackend ? *gBackend : gSilence; }

// Once per file for the whole run: the same effect is asked for again and again.
void reportMissing(const std::string& file) {
    static std::set<std::string> reported;
    if (reported.insert(file).second)
        std::fprintf(stderr, "audio: no sound file %s under the resource root; it plays nothing\n",
                     file.c_str());
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> b) {
    if (gBackend) gBackend->stopAll();
    gBackend = std::move(b);
}

AudioBackend* AudioEngine::getBackend() { return &backend(); }

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    // A sound that went missing since it was found fails in the player, which then plays nothing.
    const std::string& path = FileUtils::getInstance()->rememberedPathForFilename(file);
    if (path.empty()) {
        if (!file.empty()) reportMissing(file);
        return INVALID_AUDIO_ID;
    }
    const int id = backend().play(path, loop, std::clamp(volume, 0.0f, 1.0f));
    return id > 0 ? id : INVALID_AUDIO_ID;
}

void AudioEngine::stop(int id) {
    if (id > 0) backend().stop(id);
}

void AudioEngine::stopAll() { backend().stopAll(); }
void AudioEngine::pauseAll() { backend().pauseAll(); }
void AudioEngine::resumeAll() { backend().resumeAll(); }
bool AudioEngine::isPlaying(int id) { return id > 0 && backend().isPlaying(id); }
void AudioEngine::poll() { backend().poll(); }

void AudioEngine::end() {
    if (gBackend) gBackend->stopAll();
    gBackend.reset();
}

}  // namespace eng
