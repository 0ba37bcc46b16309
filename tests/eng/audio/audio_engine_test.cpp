/*
 * Exercises the audio engine against two backends: a recorder that lists the calls it gets, and
 * the SDL mixer on a real or dummy device. The fixture writes small generated sounds to a
 * temporary directory and makes it the resource root, so the short names given to play2d resolve
 * there. The engine takes ownership of a backend and hands out ids, through which the tests stop
 * and query sounds. Backend and resource root are shared by the whole process, so a test sets them
 * up first and the fixture takes them down afterwards.
 */
#include "eng/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "eng/audio/sdl_mixer_backend.h"
#include "eng/io/file_utils.h"
#include "support/harness.h"

namespace fs = std::filesystem;
using eng::AudioEngine;
using eng::RecordingAudioBackend;

namespace {

// A short PCM WAV; the mixer recognises the content whatever the file is called.
std::string wavBytes(double seconds) {
    // One channel with two bytes per sample: 2.0 s gives 44100 samples and 88200 bytes of data.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), dataSize = samples * 2;
    std::string b;
    // WAV numbers are little-endian, so the low byte goes first, whatever the byte order of the
    // host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header. WAVE takes 4 bytes, the format chunk 24 and
    // the data header 8, which makes the 36.
    u32(36 + dataSize);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(dataSize);
    // A ramp from 0 to 14700 that starts again every 50 samples, so the sound is not silent and
    // stays within a signed 16-bit sample.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 300));
    return b;
}

// Silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, mono), about 26 ms each.
std::string mp3Bytes(double seconds) {
    // A frame without padding is 144 * 128000 / 44100 = 417.96 bytes, cut to 417. With another
    // length the next header would not be where a decoder looks for it.
    std::string frame(417, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0xC4);
    std::string b;
    // A frame holds 1152 samples. 2.0 s is 76.6 frames, cut to 76, and the extra one makes 77, so
    // the sound is not shorter than asked for.
    for (int i = 0; i < static_cast<int>(seconds * 44100 / 1152) + 1; ++i) b += frame;
    return b;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = qbtest::makeTempDir("audio");
        put("family/yk_wor_must.ogg", wavBytes(2.0));
        put("family/yk_soo_uri.mp3", mp3Bytes(2.0));
        // This file exists, so it gets past the check for missing files and is refused only when
        // the mixer tries to load it.
        put("family/broken.ogg", "not a sound at all");
        eng::FileUtils::getInstance()->setResourceRoot(root_);
    }
    void TearDown() override {
        // The engine ends first, while the resource root and the files it plays from are still
        // there.
        AudioEngine::end();
        eng::FileUtils::destroyInstance();
        // Takes the error of a failed delete, which remove_all would otherwise throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // An ofstream does not create directories, so they are made first. The temporary stream closes
    // at the end of its statement, so the bytes are written out before a test plays the file.
    void put(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(root_ + "/" + name).parent_path());
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string root_;
};

TEST_F(AudioTest, EngineHandsOutIdsAndTheRecorderTracksPlayback) {
    auto owned = std::make_unique<RecordingAudioBackend>();
    // Taken before the move empties the owning pointer. It is good only as long as the engine
    // keeps this backend, so it must not be used after the next setBackend.
    RecordingAudioBackend* rec = owned.get();
    AudioEngine::setBackend(std::move(owned));

    EXPECT_EQ(AudioEngine::play2d("family/missing.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(rec->calls().empty());  // nothing reaches the backend for a missing file

    const int effect = AudioEngine::play2d("family/yk_wor_must.ogg");
    const int music = AudioEngine::play2d("family/yk_soo_uri.mp3", true, 3.0f);
    EXPECT_GT(effect, 0);
    EXPECT_GT(music, 0);
    EXPECT_NE(effect, music);
    // Has to stop the test on failure, since the second entry is read next.
    ASSERT_EQ(rec->calls().size(), 2u);
    EXPECT_EQ(rec->calls()[1].path, root_ + "/family/yk_soo_uri.mp3");
    EXPECT_TRUE(rec->calls()[1].loop);
    EXPECT_EQ(rec->calls()[1].volume, 1.0f);  // clamped
    EXPECT_TRUE(AudioEngine::isPlaying(effect));
    EXPECT_TRUE(AudioEngine::isPlaying(music));

    AudioEngine::stop(effect);
    AudioEngine::poll();
    EXPECT_FALSE(AudioEngine::isPlaying(effect));
    EXPECT_TRUE(AudioEngine::isPlaying(music));

    AudioEngine::pauseAll();
    EXPECT_TRUE(rec->isPaused());
    EXPECT_FALSE(AudioEngine::isPlaying(music));  // paused is not playing
    // The pause covers the sounds already running; one started after it counts as playing without
    // a resume.
    const int during = AudioEngine::play2d("family/yk_wor_must.ogg");
    EXPECT_TRUE(AudioEngine::isPlaying(during));
    AudioEngine::resumeAll();
    EXPECT_TRUE(AudioEngine::isPlaying(music));

    AudioEngine::stopAll();
    EXPECT_FALSE(AudioEngine::isPlaying(music));
    EXPECT_FALSE(AudioEngine::isPlaying(during));
    EXPECT_FALSE(AudioEngine::isPlaying(AudioEngine::INVALID_AUDIO_ID));
    AudioEngine::stop(AudioEngine::INVALID_AUDIO_ID);  // ignored, not recorded

    std::vector<std::string> ops;
    // The two refused plays and the stop of the invalid id leave no entry, and neither do poll and
    // isPlaying, so seven calls remain.
    for (const auto& c : rec->calls()) ops.push_back(c.op);
    EXPECT_EQ(ops,
              (std::vector<std::string>{"play", "play", "stop", "pauseAll", "play", "resumeAll", "stopAll"}));
    EXPECT_EQ(rec->playedPaths().size(), 3u);

    // Without a backend everything is silent.
    AudioEngine::setBackend(nullptr);
    // The file exists, so the invalid id comes from the lack of a backend and not from the lookup.
    EXPECT_EQ(AudioEngine::play2d("family/yk_wor_must.ogg"), AudioEngine::INVALID_AUDIO_ID);
    // Setting null still leaves an object in place, so a caller of getBackend gets something to
    // call.
    EXPECT_NE(AudioEngine::getBackend(), nullptr);
}

TEST_F(AudioTest, AMissingSoundIsReportedOncePerFile) {
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    ::testing::internal::CaptureStderr();
    // Six failed plays, plain and looped, of two files must give two lines in all.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioEngine::play2d("family/never_there.ogg"), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(AudioEngine::play2d("family/nor_this.mp3", true), AudioEngine::INVALID_AUDIO_ID);
    }
    // A sound that is found must not add a line.
    AudioEngine::play2d("family/yk_wor_must.ogg");
    const std::string err = ::testing::internal::GetCapturedStderr();
    auto count = [&err](const std::string& what) {
        size_t n = 0;
        for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("family/never_there.ogg"), 1u) << err;
    EXPECT_EQ(count("family/nor_this.mp3"), 1u) << err;
    // Counting line ends also catches other messages, which the searches by name would miss.
    EXPECT_EQ(count("\n"), 2u) << err;
}

TEST_F(AudioTest, MixerBackendPlaysStopsAndRefusesUnreadableFiles) {
    // The final 0 keeps a driver that the environment has already chosen. The variable must be set
    // before the backend is built and opens its device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto owned = std::make_unique<eng::SdlMixerBackend>();
    if (!owned->hasDevice()) GTEST_SKIP() << "no audio device, even the dummy one";
    AudioEngine::setBackend(std::move(owned));

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(AudioEngine::play2d("family/broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("family/broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.ogg"), std::string::npos);
    EXPECT_EQ(err.find("broken.ogg"), err.rfind("broken.ogg"));  // said once

    // Both sounds last about 2 s, which leaves the one-shot effect still running while the checks
    // below are made.
    const int effect = AudioEngine::play2d("family/yk_wor_must.ogg");
    const int music = AudioEngine::play2d("family/yk_soo_uri.mp3", true);
    ASSERT_GT(effect, 0);
    ASSERT_GT(music, 0);
    EXPECT_TRUE(AudioEngine::isPlaying(effect));
    EXPECT_TRUE(AudioEngine::isPlaying(music));

    AudioEngine::pauseAll();
    EXPECT_FALSE(AudioEngine::isPlaying(effect));
    EXPECT_FALSE(AudioEngine::isPlaying(music));
    AudioEngine::resumeAll();
    EXPECT_TRUE(AudioEngine::isPlaying(effect));

    AudioEngine::stop(effect);
    AudioEngine::poll();
    EXPECT_FALSE(AudioEngine::isPlaying(effect));
    EXPECT_TRUE(AudioEngine::isPlaying(music));

    // A second piece of music replaces the first.
    const int next = AudioEngine::play2d("family/yk_soo_uri.mp3", true);
    EXPECT_TRUE(AudioEngine::isPlaying(next));
    EXPECT_FALSE(AudioEngine::isPlaying(music));

    // A short one-shot ends by itself and poll notices.
    put("family/tick.ogg", wavBytes(0.05));
    const int tick = AudioEngine::play2d("family/tick.ogg");
    ASSERT_GT(tick, 0);
    // Waits at most 200 * 10 ms = 2 s for a sound of 0.05 s and leaves as soon as it has ended, so
    // a slow machine gets time and a fast one loses little.
    for (int i = 0; i < 200 && AudioEngine::isPlaying(tick); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioEngine::poll();
    }
    EXPECT_FALSE(AudioEngine::isPlaying(tick));

    AudioEngine::stopAll();
    EXPECT_FALSE(AudioEngine::isPlaying(next));
}

}  // namespace
