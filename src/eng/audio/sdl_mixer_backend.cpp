/*
 * Sends files either to the mixer's single music stream or to its effect channels, and gives both
 * kinds ids from one counter. Channels are reused, so an effect id counts only while channelOwner_
 * still names it for its channel; stop(), isPlaying() and poll() all check this. Loaded effects
 * stay in chunks_ until destruction, while a music piece is freed when the next one replaces it.
 * Unless the constructor got as far as setting open_, the public calls do nothing.
 */
#include "eng/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

constexpr int kChannels = 32;

bool isMusicFile(const std::string& path) {
    // The size test comes first so that the pointer to the last four characters stays inside the
    // string.
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".mp3") == 0;
}

int mixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90,
    // not 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); the game runs silent\n", SDL_GetError());
        return;
    }
    // Set before the device is opened, so the destructor also shuts the subsystem down when
    // opening fails.
    audioSubsystem_ = true;
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int got = Mix_Init(wanted);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: cannot open the audio device (%s); the game runs silent\n",
                     Mix_GetError());
        Mix_Quit();
        return;
    }
    if ((got & wanted) != wanted) {
        std::fprintf(stderr, "audio: %s%s decoding unavailable; those sounds stay silent\n",
                     (got & MIX_INIT_OGG) ? "" : "Ogg ", (got & MIX_INIT_MP3) ? "" : "MP3 ");
    }
    open_ = true;
    // The table takes its size from the channels actually allocated. 0 means no owner yet, as ids
    // start at 1.
    channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    if (open_) {
        // Playback is halted before the chunks and music are freed, and they are freed before the
        // mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::warnOnce(const std::string& path, const char* what) {
    // Keyed by path alone, so a file gets one message whichever step failed first.
    if (warned_.insert(path).second)
        std::fprintf(stderr, "audio: %s %s: %s\n", what, path.c_str(), Mix_GetError());
}

int SdlMixerBackend::play(const std::string& path, bool loop, float volume) {
    if (!open_ || path.empty()) return -1;
    return isMusicFile(path) ? playMusic(path, loop, volume) : playEffect(path, loop, volume);
}

int SdlMixerBackend::playEffect(const std::string& path, bool loop, float volume) {
    auto it = chunks_.find(path);
    // A failed load is not stored, so the next play() of that path tries the disk again.
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            warnOnce(path, "cannot load");
            return -1;
        }
        it = chunks_.emplace(path, chunk).first;
    }
    // The first -1 asks for any free channel; when all are busy the call fails and the new sound
    // is dropped. The last argument counts repeats: -1 is endless, 0 plays once.
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return -1;
    Mix_Volume(channel, mixVolume(volume));
    const int id = nextId_++;
    // Taking over the channel makes the id of its earlier effect stale, even if that id is still
    // in effects_.
    channelOwner_[static_cast<size_t>(channel)] = id;
    effects_[id] = channel;
    return id;
}

int SdlMixerBackend::playMusic(const std::string& path, bool loop, float volume) {
    // Loaded before the old piece is halted, so a file that cannot be read leaves the current
    // music playing.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        warnOnce(path, "cannot load");
        return -1;
    }
    // One music stream at a time: the new piece replaces the old one.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = music;
    // Cleared first, so that if starting fails the old id no longer counts as playing.
    musicId_ = 0;
    Mix_VolumeMusic(mixVolume(volume));
    // Here the count is of plays, so once is 1, not 0 as for an effect.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        warnOnce(path, "cannot play");
        return -1;
    }
    musicId_ = nextId_++;
    return musicId_;
}

void SdlMixerBackend::stop(int id) {
    if (!open_) return;
    if (id == musicId_ && musicId_ != 0) {
        Mix_HaltMusic();
        musicId_ = 0;
        return;
    }
    const auto it = effects_.find(id);
    if (it == effects_.end()) return;
    // Suppose effect 5 ended on channel 2 and effect 9 now plays there: stop(5) must drop its
    // entry without silencing 9.
    if (channelOwner_[static_cast<size_t>(it->second)] == id) Mix_HaltChannel(it->second);
    effects_.erase(it);
}

void SdlMixerBackend::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    effects_.clear();
    musicId_ = 0;
}

void SdlMixerBackend::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlMixerBackend::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

bool SdlMixerBackend::isPlaying(int id) {
    if (!open_ || id <= 0) return false;
    // Ids of 0 or less were turned away above, so a musicId_ of 0 (no music) cannot match.
    if (id == musicId_) return Mix_PlayingMusic() && !Mix_PausedMusic();
    const auto it = effects_.find(id);
    if (it == effects_.end()) return false;
    const int channel = it->second;
    return channelOwner_[static_cast<size_t>(channel)] == id && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlMixerBackend::poll() {
    if (!open_) return;
    // Forget effects that finished or whose channel went to a newer sound (paused ones still count as
    // playing).
    for (auto it = effects_.begin(); it != effects_.end();) {
        const int channel = it->second;
        if (channelOwner_[static_cast<size_t>(channel)] != it->first || !Mix_Playing(channel)) {
            // erase() returns the next entry, so the loop steps forward itself only when it keeps
            // one.
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    if (musicId_ != 0 && !Mix_PlayingMusic() && !Mix_PausedMusic()) musicId_ = 0;
}

}  // namespace eng
