// The sound synthesiser: its list format, its recipes and the repeatability of its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formats/tool_run.h"
#include "soundgen/dsp.h"
#include "soundgen/effect_synth.h"
#include "soundgen/music_synth.h"
#include "soundgen/sound_list.h"

namespace fs = std::filesystem;
using soundgen::SoundKind;

namespace {

// The text mixes spaces, tabs, a CRLF ending, a blank line and comments, so that one parse covers
// each way a line may be laid out.
TEST(SoundList, ReadsNamesKindsAndShifts) {
    const soundgen::SoundList list = soundgen::parseSoundList(
        "# heading\n"
        "\n"
        "yk_wor_must   open        # a popup opens\r\n"
        "Combo2\tchime\t+2\n"
        "itemtaped click -3#tight comment\n"
        "yk_soo_uri music\n");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    ASSERT_EQ(list.entries.size(), 4u);
    EXPECT_EQ(list.entries[0].name, "yk_wor_must");
    EXPECT_EQ(list.entries[0].kind, SoundKind::Open);
    EXPECT_EQ(list.entries[0].line, 3);
    // This entry gives no shift, so only the range of the derived one is checked, not its value.
    EXPECT_GE(list.entries[0].semitones, -2);  // picked from the name
    EXPECT_LE(list.entries[0].semitones, 2);
    EXPECT_EQ(list.entries[1].semitones, 2);
    // The "#" directly after "-3" starts a comment even without a space before it, so the shift
    // still reads as a number.
    EXPECT_EQ(list.entries[2].semitones, -3);
    EXPECT_EQ(list.entries[2].kind, SoundKind::Click);
    // The extension follows the kind: effects become .ogg and the music .mp3.
    EXPECT_EQ(soundgen::outputFileName(list.entries[2]), "itemtaped.ogg");
    EXPECT_EQ(soundgen::outputFileName(list.entries[3]), "yk_soo_uri.mp3");
}

// Each text holds exactly one fault, so a parser that reports the same fault twice, or trips over
// a good line, fails as well.
TEST(SoundList, RefusesFaultyLinesWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;  // the start of the one expected message
    };
    // The blank line in the "a pop" case shows that numbering counts empty lines, and that a name
    // may not return even with another kind. The shifts 13 and -13 lie just outside the accepted
    // range, while 2.5 and a bare "+" are not whole numbers.
    const Case cases[] = {
        {"a click\nb buzz\n", "2: unknown kind \"buzz\""},
        {"a\n", "1: expected NAME KIND [SHIFT]"},
        {"a click 1 2\n", "1: expected NAME KIND [SHIFT]"},
        {"../escape click\n", "1: \"../escape\" is not a sound name"},
        {"family/x click\n", "1: \"family/x\" is not a sound name"},
        {"x.ogg click\n", "1: \"x.ogg\" is not a sound name"},
        {"a click\n\na pop\n", "3: a is listed twice"},
        {"a click 13\n", "1: shift \"13\""},
        {"a click -13\n", "1: shift \"-13\""},
        {"a click 2.5\n", "1: shift \"2.5\""},
        {"a click +\n", "1: shift \"+\""},
        {"m music\nn music\n", "2: only one music entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const soundgen::SoundList list = soundgen::parseSoundList(c.text);
        // This has to be an ASSERT, since the next line reads errors[0].
        ASSERT_EQ(list.errors.size(), 1u);
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // rest of the message may be worded freely.
        EXPECT_EQ(list.errors[0].rfind(c.error, 0), 0u) << list.errors[0];
    }
    // The two lengths pin the limit on names: 63 characters pass and 64 are refused.
    EXPECT_FALSE(soundgen::parseSoundList(std::string(64, 'a') + " click\n").errors.empty());
    EXPECT_TRUE(soundgen::parseSoundList(std::string(63, 'a') + " click\n").errors.empty());
}

TEST(EffectSynth, EveryKindIsShortAudibleInRangeAndEndsInSilence) {
    for (SoundKind kind : soundgen::allKinds()) {
        if (kind == SoundKind::Music) continue;
        SCOPED_TRACE(std::string(soundgen::kindName(kind)));
        const std::vector<float> s = soundgen::synthesizeEffect({"probe", kind, 0, 1});
        const double length = static_cast<double>(s.size()) / soundgen::kSampleRate;
        // The tolerance of a millisecond leaves room for rounding the duration to a whole number
        // of samples.
        EXPECT_NEAR(length, soundgen::effectDuration(kind), 1e-3);
        EXPECT_GE(length, 0.05);
        EXPECT_LE(length, 1.5);
        float peak = 0.0f;
        for (float v : s) {
            // Checked before the peak is updated, because std::max(peak, NaN) returns peak and
            // would hide a bad sample.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.9f);  // headroom for the encoder
        // No click when a sound starts or when its last sample is played.
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_EQ(s.back(), 0.0f);
    }
}

// Sounds of the same kind must still differ from one another, so the shift or whatever else a
// recipe takes from its entry has to reach the samples.
TEST(EffectSynth, EveryListedSoundIsItsOwnAndRepeatsExactly) {
    const soundgen::SoundList list = soundgen::parseSoundList(qbtest::readAll(QUIMBO_SOUND_LIST));
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    // Keyed by the complete sample vector, so two entries collide only when they match in length
    // and in every sample.
    std::map<std::vector<float>, std::string> seen;
    for (const soundgen::SoundEntry& entry : list.entries) {
        if (entry.kind == SoundKind::Music) continue;
        const std::vector<float> samples = soundgen::synthesizeEffect(entry);
        ASSERT_EQ(samples, soundgen::synthesizeEffect(entry)) << entry.name;
        // emplace leaves an existing key alone and returns its position, so on a collision the
        // iterator gives the name of the earlier sound for the message.
        const auto [it, fresh] = seen.emplace(samples, entry.name);
        EXPECT_TRUE(fresh) << entry.name << " sounds exactly like " << it->second;
    }
}

TEST(MusicSynth, LoopsWithoutASeam) {
    const std::vector<float> s = soundgen::synthesizeMusic();
    const double length = static_cast<double>(s.size()) / soundgen::kSampleRate;
    // A millionth of a second is less than one sample at audio rates, so the sample count must fit
    // the stated duration, not merely come near it. A sample too many or too few would shift the
    // beat on each round.
    EXPECT_NEAR(length, soundgen::musicDuration(), 1e-6);
    EXPECT_GE(length, 20.0);
    EXPECT_LE(length, 30.0);
    float peak = 0.0f, steepest = 0.0f;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        peak = std::max(peak, std::abs(s[i]));
        // The largest step between neighbouring samples serves as the yardstick for the jump from
        // the end back to the start.
        steepest = std::max(steepest, std::abs(s[i + 1] - s[i]));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 0.9f);
    // Going round from the last sample to the first is no bigger a step than the music takes anyway.
    EXPECT_LE(std::abs(s.front() - s.back()), steepest);
    // And the loop's end is as loud as its start: nothing fades out before it goes round.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0.0;
        // The sum is kept in double because a second holds thousands of small squares, which would
        // lose precision in float. The range from + count must stay within the music.
        for (std::size_t i = from; i < from + count; ++i) sum += double{s[i]} * s[i];
        return std::sqrt(sum / count);
    };
    const std::size_t second = soundgen::kSampleRate;
    // The factor is loose because the two seconds hold different notes; it catches a fade, not a
    // difference in playing.
    EXPECT_GT(rms(s.size() - second, second), 0.3 * rms(0, second));
    // What still rings at the end goes on at the start, so there is no drop-out as it goes round.
    const std::size_t moment = soundgen::kSampleRate / 200;
    EXPECT_GT(rms(0, moment), 0.8 * rms(s.size() - moment, moment));
}

// Comparing two fresh runs shows that the output does not vary by itself; comparing with the built
// files shows that they came from the present list and recipes.
TEST(Soundgen, TwoRunsGiveTheSameBytesAsTheBuild) {
    const fs::path scratch = qbtest::makeScratchDir("quimbo-soundgen");
    ASSERT_FALSE(scratch.empty());
    const fs::path a = scratch / "a", b = scratch / "b";
    for (const fs::path& out : {a, b}) {
        const qbtest::ToolResult run =
            qbtest::runTool(QUIMBO_SOUNDGEN_PATH, {QUIMBO_SOUND_LIST, out.string()}, scratch);
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    const soundgen::SoundList list = soundgen::parseSoundList(qbtest::readAll(QUIMBO_SOUND_LIST));
    std::size_t files = 0;
    for (const auto& item : fs::directory_iterator(a)) files += item.is_regular_file() ? 1 : 0;
    // The count and the per-name reads below work together: each listed file is there, and an
    // equal total leaves no room for extras.
    EXPECT_EQ(files, list.entries.size()) << "one file per listed sound, nothing left over";
    for (const soundgen::SoundEntry& entry : list.entries) {
        const std::string file = soundgen::outputFileName(entry);
        const std::string first = qbtest::readAll(a / file);
        // Two empty files would compare equal, so content is required first.
        ASSERT_FALSE(first.empty()) << file;
        // Written as EXPECT_TRUE on == so that a mismatch does not print whole binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(first == qbtest::readAll(b / file)) << file << " differs between runs";
        EXPECT_TRUE(first == qbtest::readAll(fs::path(QUIMBO_ASSETS_DIR) / "family" / file))
            << file << " differs from the built one";
    }
    fs::remove_all(scratch);
}

TEST(Soundgen, AFaultyListStopsBeforeAnythingIsWritten) {
    const fs::path scratch = qbtest::makeScratchDir("quimbo-soundgen");
    ASSERT_FALSE(scratch.empty());
    const fs::path listFile = scratch / "list.txt";
    qbtest::writeAll(listFile, "good click\nbad/name click\nalso wrong\n");
    const fs::path out = scratch / "out";
    const qbtest::ToolResult run =
        qbtest::runTool(QUIMBO_SOUNDGEN_PATH, {listFile.string(), out.string()}, scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("list.txt:2: \"bad/name\""), std::string::npos) << run.errors;
    // Both faults must appear in the one run, so reading goes on after the first error.
    EXPECT_NE(run.errors.find("list.txt:3: unknown kind \"wrong\""), std::string::npos) << run.errors;
    // Not even the output directory may exist, so the whole list is checked before it is made.
    EXPECT_FALSE(fs::exists(out));

    const qbtest::ToolResult missing =
        qbtest::runTool(QUIMBO_SOUNDGEN_PATH, {(scratch / "none.txt").string(), out.string()}, scratch);
    // An unreadable list ends with the same status as a faulty one; only the message tells them
    // apart.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("cannot read"), std::string::npos);
    fs::remove_all(scratch);
}

}  // namespace
