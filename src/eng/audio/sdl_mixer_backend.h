#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/audio/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Desktop sound through SDL_mixer: ".mp3" files stream as music (one at a time), anything else
// plays as an effect on a mixing channel. With no audio device it stays silent and says so once.
// Playback state is read on the main thread (poll), never from the mixer's callbacks.
class SdlMixerBackend : public AudioBackend {
  public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // False when the device could not be opened (everything then plays nothing).
    bool hasDevice() const { return open_; }

    int play(const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    bool isPlaying(int id) override;
    void poll() override;

  private:
    int playEffect(const std::string& path, bool loop, float volume);
    int playMusic(const std::string& path, bool loop, float volume);
    void warnOnce(const std::string& path, const char* what);

    bool open_ = false;
    bool audioSubsystem_ = false;
    int nextId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> channelOwner_;  // id of the effect each channel was last given
    std::map<int, int> effects_;     // id -> channel
    Mix_Music* music_ = nullptr;
    int musicId_ = 0;
    std::set<std::string> warned_;
};

}  // namespace eng
