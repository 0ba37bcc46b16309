#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where sounds go. The desktop host uses SDL_mixer; tests record calls.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Returns an id > 0, or -1 when nothing plays (missing file, no device).
    virtual int play(const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool isPlaying(int id) = 0;
    // Called on the main thread each frame so finished sounds are noticed.
    virtual void poll() {}
};

// Plays nothing; every id is -1.
class SilentAudioBackend : public AudioBackend {
  public:
    int play(const std::string&, bool, float) override { return -1; }
    void stop(int) override {}
    void stopAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    bool isPlaying(int) override { return false; }
};

// Records every command (play, stop, stopAll, pauseAll, resumeAll; not the isPlaying queries).
// A sound "plays" until it is stopped, paused sounds count as not playing, and paths are as
// AudioEngine passed them (full paths under the resource root).
class RecordingAudioBackend : public AudioBackend {
  public:
    struct Call {
        std::string op;
        std::string path;
        bool loop = false;
        int id = 0;
        float volume = 1.0f;
    };
    int play(const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    bool isPlaying(int id) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> playedPaths() const;
    void clear() { calls_.clear(); }
    bool isPaused() const { return paused_; }

  private:
    std::vector<Call> calls_;
    std::vector<int> playing_;
    std::vector<int> pausedIds_;
    int nextId_ = 1;
    bool paused_ = false;
};

// The game's audio front: effects and looped music by file, with ids.
class AudioEngine {
  public:
    static constexpr int INVALID_AUDIO_ID = -1;

    // Backend used from now on (owned). Null means silence.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use; a silent one when none was set (never null).
    static AudioBackend* getBackend();

    // Resolves the file through FileUtils; a missing file plays nothing and returns -1.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static bool isPlaying(int id);
    static void poll();
    // Stops everything and drops the backend (back to silence).
    static void end();
};

}  // namespace eng
