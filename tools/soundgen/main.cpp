// soundgen: synthesises the game's sound effects (Ogg Vorbis) and home music (MP3) from the sound list.
//
//   soundgen LIST OUTDIR
//
// Writes OUTDIR/NAME.ogg for every effect and OUTDIR/NAME.mp3 for the music. The output depends only on
// the list, so two runs give the same bytes. A faulty list stops before anything is written, with the
// line at fault.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "soundgen/dsp.h"
#include "soundgen/effect_synth.h"
#include "soundgen/mp3_writer.h"
#include "soundgen/music_synth.h"
#include "soundgen/sound_list.h"
#include "soundgen/vorbis_writer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen LIST OUTDIR\n";
        return 2;
    }
    const fs::path listPath = argv[1];
    const fs::path outDir = argv[2];
    std::string text;
    if (!tools::readFile(listPath, text)) {
        std::cerr << listPath.string() << ": cannot read\n";
        return 1;
    }
    const soundgen::SoundList list = soundgen::parseSoundList(text);
    for (const std::string& error : list.errors) std::cerr << listPath.string() << ":" << error << "\n";
    if (!list.errors.empty()) return 1;

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << outDir.string() << ": cannot create the folder: " << ec.message() << "\n";
        return 1;
    }
    int failures = 0;
    for (const soundgen::SoundEntry& entry : list.entries) {
        const bool music = entry.kind == soundgen::SoundKind::Music;
        const std::vector<float> samples =
            music ? soundgen::synthesizeMusic() : soundgen::synthesizeEffect(entry);
        const std::vector<std::uint8_t> bytes =
            music ? soundgen::encodeMp3(samples, soundgen::kSampleRate)
                  : soundgen::encodeOggVorbis(samples, soundgen::kSampleRate, entry.name);
        const fs::path target = outDir / soundgen::outputFileName(entry);
        if (bytes.empty()) {
            std::cerr << listPath.string() << ":" << entry.line << ": " << entry.name
                      << ": encoding failed\n";
            ++failures;
        } else if (!tools::writeFileAtomically(target, bytes)) {
            std::cerr << target.string() << ": cannot write\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
