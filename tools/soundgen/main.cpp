// soundgen: synthesises the game's sound effects (Ogg Vorbis) and home music (MP3) from the sound list.
//
//   soundgen LIST OUTDIR
//
// Writes OUTDIR/NAME.ogg for every effect and OUTDIR/NAME.mp3 for the music. The output depends only on
// the list, so two runs give the same bytes. A faulty list stops before anything is written, with the
// line at fault.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "soundgen/dsp.h"
#include "soundgen/effect_synth.h"
#include "soundgen/mp3_writer.h"
#include "soundgen/music_synth.h"
#include "soundgen/sound_list.h"
#include "soundgen/vorbis_writer.h"

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen LIST OUTDIR\n";
        return 2;
    }
    const fs::path listPath = argv[1];
    const fs::path outDir = argv[2];
    std::string text;
    if (!readFile(listPath, text)) {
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
        } else if (!writeFileAtomically(target, bytes)) {
            std::cerr << target.string() << ": cannot write\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
