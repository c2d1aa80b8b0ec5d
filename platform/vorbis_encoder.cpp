/*
 * Turns 16-bit PCM into a complete Ogg Vorbis stream in memory. Samples pass as floats into
 * libvorbis, which cuts them into blocks; each block becomes packets, the packets fill Ogg pages,
 * and the pages are appended to one byte vector. The three header packets have to go out before
 * the first audio, and a final empty write ends the stream.
 */
#include "platform/vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>

namespace platform {

namespace {

// The libvorbis states in one place, so every exit clears them.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Covers dsp, block and stream together: it is set once all three have been initialised, and
    // the destructor leaves them alone until then.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Clears in reverse order of dependence: the block refers to the dsp state and that to info,
    // so info goes last.
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Copies the page at once, since its header and body point into the stream's own buffers,
    // which later calls reuse.
    void Append(const ogg_page& page, std::vector<uint8_t>& out) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    // Hands every finished block to the stream and collects the pages.
    void Drain(std::vector<uint8_t>& out, bool flush) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager gets the block next and gives
            // the packets out.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) Append(page, out);
            }
        }
        while (flush && ogg_stream_flush(&stream, &page)) Append(page, out);
    }
};

}  // namespace

std::vector<uint8_t> EncodeVorbis(const int16_t* samples, uint32_t frames, uint16_t channels, uint32_t rate) {
    std::vector<uint8_t> out;
    if (channels == 0 || rate == 0) return out;
    Encoder enc;
    // 0.4 is a variable-bitrate quality on the library's scale, which tops out at 1.0, not a
    // bitrate.
    if (vorbis_encode_init_vbr(&enc.info, channels, static_cast<long>(rate), 0.4f) != 0) return out;
    if (vorbis_analysis_init(&enc.dsp, &enc.info) != 0) return out;
    vorbis_block_init(&enc.dsp, &enc.block);
    // The serial number is fixed rather than random, so it adds no difference between two runs.
    ogg_stream_init(&enc.stream, 0x62726f76);
    enc.dspReady = true;

    ogg_packet header, comment, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comment, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comment);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // Flushing forces the headers out even on a part-filled page, so that audio starts on a fresh
    // page as the Vorbis mapping for Ogg demands.
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page)) enc.Append(page, out);

    constexpr uint32_t kStep = 4096;
    for (uint32_t done = 0; done < frames;) {
        // The last step takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        const uint32_t n = frames - done < kStep ? frames - done : kStep;
        float** planes = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
        // Splits the interleaved samples into one plane per channel. Dividing by 32768 maps -32768
        // to -1.0 and 32767 to just under 1.0, and the index is widened to size_t before the
        // multiplication.
        for (uint32_t i = 0; i < n; ++i)
            for (uint16_t c = 0; c < channels; ++c)
                planes[c][i] = samples[(size_t(done) + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
        enc.Drain(out, false);
        done += n;
    }
    // Writing 0 samples tells the library that the input has ended, which releases the blocks it
    // still holds. It must come before the flushing Drain. With no frames at all the result still
    // contains the headers.
    vorbis_analysis_wrote(&enc.dsp, 0);
    enc.Drain(out, true);
    return out;
}

}  // namespace platform
