// The built sounds as the game meets them: every listed name has a file in family/ that SDL_mixer loads.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "formats/tool_run.h"
#include "soundgen/sound_list.h"

namespace fs = std::filesystem;
using soundgen::SoundKind;

namespace {

// Reads and parses the list afresh on each call; parse errors come back in the result's errors, so
// a caller that needs a faultless list checks them first.
soundgen::SoundList loadList() { return soundgen::parseSoundList(qbtest::readAll(QUIMBO_SOUND_LIST)); }

fs::path builtSound(const soundgen::SoundEntry& entry) {
    return fs::path(QUIMBO_ASSETS_DIR) / "family" / soundgen::outputFileName(entry);
}

// One mixer serves the whole suite: it is opened before the first test, and its real format is
// kept in statics that the tests use to turn bytes into frames and seconds.
class SoundAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already set in the environment. This must precede the audio
        // start, which is when SDL reads the variable.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) return;
        // The mixer may settle on another rate or channel count than requested, so the actual
        // values are asked for. A zero result means no open device, which leaves open_ false.
        open_ = Mix_QuerySpec(&rate_, &format_, &channels_) != 0;
    }
    static void TearDownTestSuite() {
        if (open_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }
    // A failed start returns early from SetUpTestSuite with open_ still false, so a machine
    // without audio skips these tests rather than failing them.
    void SetUp() override {
        if (!open_) GTEST_SKIP() << "no audio device, even the dummy one: " << Mix_GetError();
    }

    static inline bool open_ = false;
    static inline int rate_ = 0, channels_ = 0;
    static inline Uint16 format_ = 0;
};

TEST_F(SoundAssets, EveryListedSoundLoadsInTheMixerWithAPlausibleLengthAndLevel) {
    const soundgen::SoundList list = loadList();
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    ASSERT_EQ(format_, AUDIO_S16SYS) << "the checks below read 16-bit samples";
    int music = 0;
    for (const soundgen::SoundEntry& entry : list.entries) {
        const fs::path path = builtSound(entry);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        if (entry.kind == SoundKind::Music) {
            ++music;
            Mix_Music* loaded = Mix_LoadMUS(path.c_str());
            ASSERT_NE(loaded, nullptr) << Mix_GetError();
            EXPECT_EQ(Mix_GetMusicType(loaded), MUS_MP3);
            // The duration is in seconds and negative on failure, so an unreadable length also
            // fails the lower bound.
            const double length = Mix_MusicDuration(loaded);
            EXPECT_GE(length, 20.0);
            EXPECT_LE(length, 30.0);
            Mix_FreeMusic(loaded);
            continue;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // alen counts bytes, with two bytes per sample and one sample per channel in a frame. In
        // mono, 88200 bytes make 44100 frames, one second at 44100 Hz.
        const std::size_t frames = chunk->alen / (2u * static_cast<unsigned>(channels_));
        const double length = static_cast<double>(frames) / rate_;
        EXPECT_GE(length, 0.05);
        EXPECT_LE(length, 1.5);
        // Audible, yet with headroom: a silent or clipping effect is a broken recipe.
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        int peak = 0;
        // Widening to int before abs matters: -32768 becomes 32768, which a Sint16 cannot hold.
        for (std::size_t i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        EXPECT_GT(peak, 32767 / 4);
        EXPECT_LT(peak, 32767);
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(music, 1);
}

TEST(SoundList, NamesEverySoundTheGameCodeAsksFor) {
    // The game's sound names all begin "yk_"; one missing from the list would play nothing.
    std::set<std::string> listed;
    for (const auto& entry : loadList().entries) listed.insert(entry.name);
    int files = 0;
    for (const auto& item : fs::recursive_directory_iterator(QUIMBO_GAME_SOURCES)) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        const std::string text = qbtest::readAll(item.path());
        // This is a plain text search, so a "yk_" in a comment or an identifier counts as a name
        // too.
        for (std::size_t at = text.find("yk_"); at != std::string::npos; at = text.find("yk_", at + 1)) {
            std::size_t end = at + 3;
            // The name runs to the first character that is neither alphanumeric nor an underscore,
            // such as the closing quote. The cast keeps bytes above 127 from reaching isalnum as
            // negative values, which is undefined.
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            const std::string name = text.substr(at, end - at);
            EXPECT_TRUE(listed.count(name)) << name << " in " << item.path().string();
        }
    }
    // Without this a source tree holding no .cpp or .h file would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
