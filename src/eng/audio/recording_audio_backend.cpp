/*
 * Keeps a log of commands and a small model of what would be heard, without making a sound. play()
 * adds an id to the playing list, the stops take ids out, and pauseAll() copies that list so that
 * isPlaying() can tell paused sounds apart. The log keeps growing until clear(), which leaves the
 * playing state and the id counter alone.
 */
#include <algorithm>

#include "eng/audio/audio_engine.h"

namespace eng {
namespace {

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void erase(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

}  // namespace

int RecordingAudioBackend::play(const std::string& path, bool loop, float volume) {
    const int id = nextId_++;
    calls_.push_back({"play", path, loop, id, volume});
    playing_.push_back(id);
    return id;
}

void RecordingAudioBackend::stop(int id) {
    // Logged even when the id is unknown or already stopped; the lists then stay as they are.
    calls_.push_back({"stop", "", false, id});
    erase(playing_, id);
    erase(pausedIds_, id);
}

void RecordingAudioBackend::stopAll() {
    calls_.push_back({"stopAll", "", false, 0});
    // paused_ is left alone: only pauseAll() and resumeAll() change it.
    playing_.clear();
    pausedIds_.clear();
}

void RecordingAudioBackend::pauseAll() {
    calls_.push_back({"pauseAll", "", false, 0});
    paused_ = true;
    // Only what plays now is paused; a sound started afterwards plays.
    pausedIds_ = playing_;
}

void RecordingAudioBackend::resumeAll() {
    calls_.push_back({"resumeAll", "", false, 0});
    paused_ = false;
    pausedIds_.clear();
}

bool RecordingAudioBackend::isPlaying(int id) { return contains(playing_, id) && !contains(pausedIds_, id); }

std::vector<std::string> RecordingAudioBackend::playedPaths() const {
    std::vector<std::string> paths;
    for (const auto& c : calls_) {
        if (c.op == "play") paths.push_back(c.path);
    }
    return paths;
}

}  // namespace eng
