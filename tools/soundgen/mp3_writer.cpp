/*
 * Encodes mono float samples to MP3 in memory with LAME: configure, feed in chunks, flush, then
 * write the finished Info tag over the start of the stream. A failure at any step returns an empty
 * vector, and the encoder handle is closed on every path.
 */
#include "soundgen/mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace soundgen {

namespace {

constexpr int kBitRate = 96;
constexpr int kChunk = 8192;

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int rate) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) return {};
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_brate(gf, kBitRate);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 3);
    lame_set_bWriteVbrTag(gf, 1);
    // Keeps ID3 data from going ahead of the audio, so the blank tag frame sits at offset 0, where
    // the final copy writes.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) return {};

    std::vector<std::uint8_t> out;
    // LAME's worst-case output size for one chunk: 1.25 * 8192 + 7200 = 17440 bytes.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(1.25 * kChunk) + 7200);
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
        const int written = lame_encode_buffer_ieee_float(gf, samples.data() + at, samples.data() + at, n,
                                                          buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) return {};
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    const int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0) return {};
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);

    // The stream began with a blank frame held for the Info tag; fill it now that the totals are known.
    const std::size_t tagSize = lame_get_lametag_frame(gf, buffer.data(), buffer.size());
    // A result larger than the buffer is the size needed, with nothing written, so it must not be
    // copied.
    if (tagSize == 0 || tagSize > buffer.size() || tagSize > out.size()) return {};
    std::copy_n(buffer.begin(), tagSize, out.begin());
    return out;
}

}  // namespace soundgen
