/*
 * Encodes samples to Ogg Vorbis wholly in memory. Encoder owns the library state, which is set up
 * in a fixed order, info, analysis, block, then stream, and a failed step returns an empty result.
 * The three header packets go out first, then samples are fed in chunks, with drain() moving
 * finished packets into pages after each.
 */
#include "soundgen/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "soundgen/dsp.h"

namespace soundgen {

namespace {

constexpr float kQuality = 0.4f;
constexpr int kChunk = 1024;

// The page's pointers belong to the stream and hold only until its next call, so the bytes are
// copied at once.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The libvorbis objects, released together whatever way encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // These flags tell the destructor which parts were set up; clearing the others would read
    // uninitialised memory.
    bool analysing = false;
    bool streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Releases in reverse order of setup: the block refers to the analysis state, and that to the
    // info.
    ~Encoder() {
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share the library's pointers and release them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Moves every finished packet into pages of `out`.
void drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here, as the bitrate stage below hands them out.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0) appendPage(out, page);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate,
                                          const std::string& title) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, kQuality) != 0) return {};
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return {};
    vorbis_block_init(&e.dsp, &e.block);
    e.analysing = true;
    // The mask keeps 31 bits, so the serial fits a non-negative int.
    if (ogg_stream_init(&e.stream, static_cast<int>(hashName(title) & 0x7FFFFFFF)) != 0) return {};
    e.streaming = true;

    std::vector<std::uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &headerComment);
    ogg_stream_packetin(&e.stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);  // audio starts on a fresh page

    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        // 2500 samples go in as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&e.dsp, n);
        std::copy_n(samples.data() + at, n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, n);
        drain(e, out);
    }
    // Without this the last samples would stay in the encoder and no packet would carry the end
    // mark.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
    return out;
}

}  // namespace soundgen
