/*
 * Checks how the WAV view and the ring buffer of the sound runtime treat good, damaged and
 * truncated input. The WAV tests build a small file in memory, patch it at known chunk offsets
 * where a case needs it, and open the bytes through a MemoryStream. What they then ask for
 * (format, fact count, labels, size) depends on that open having succeeded. The ring buffer test
 * stands apart and works on plain byte arrays.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/binary_io.h"
#include "runtime/sound/glib_ring_buffer.h"
#include "runtime/sound/glib_wav_stream.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using sound_test::MemoryStream;

// Offsets into a file made by BuildWaveFile with a fact chunk and one cue.
struct Layout {
    size_t fmt, fact, cue, list, data;
};

std::vector<uint8_t> Sample(Layout* layout = nullptr) {
    std::vector<int16_t> samples(100, 7);
    auto bytes = BuildWaveFile(WaveFormat::Pcm(1, 44100, 16), PcmBytes(samples), 100u, {{"loop", 40}});
    if (layout) {
        // Each offset points at a chunk's eight-byte header. The RIFF header takes 12 bytes,
        // format 8 + 16, fact 8 + 4, and cue 8 + 4 for the count + 24 for the one cue, which gives
        // 12, 36, 48 and 84. A change to the chunks BuildWaveFile writes, or to their order, must
        // be followed here.
        layout->fmt = 12;
        layout->fact = layout->fmt + 8 + 16;
        layout->cue = layout->fact + 12;
        layout->list = layout->cue + 8 + 28;
        layout->data = bytes.size() - 8 - 200;
    }
    return bytes;
}

bool Parses(const std::vector<uint8_t>& bytes) {
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    return view->Open(MemoryStream(bytes).Get());
}

TEST(SoundWavStream, ReadsFormatFactLabelsAndTheDataChunk) {
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    // The MemoryStream is a temporary that is gone after this statement, so the reads below work
    // only with what the view itself holds on to.
    ASSERT_TRUE(view->Open(MemoryStream(Sample()).Get()));
    const WaveFormat& f = *view->GetFormat();
    EXPECT_EQ(f.formatTag, kWaveFormatPcm);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.samplesPerSec, 44100u);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(view->GetFactSamples(), 100u);
    EXPECT_EQ(view->FindLabel("loop"), 40u);
    EXPECT_EQ(view->FindLabel("LOOP"), std::nullopt);
    EXPECT_EQ(view->GetSize(), 200u);

    uint8_t bytes[300];
    EXPECT_EQ(view->Read(bytes, 300), 200u);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(view->Read(bytes, 1), 0u);
    // The data is 200 bytes long, so 500 lands on 200, and a read of 10 from 198 gets the last 2.
    view->Seek(500);
    EXPECT_EQ(view->Tell(), 200u) << "seeks are clamped to the data";
    view->Seek(198);
    EXPECT_EQ(view->Read(bytes, 10), 2u);
}

TEST(SoundWavStream, DamagedFilesFailTheParse) {
    Layout at;
    Sample(&at);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // In a chunk, +4 is the size field and +8 the first body field, which for cue is the count. In
    // the list chunk the four-byte list type sits at +8, so the first sub-chunk starts at +12 and
    // its size lies at +16.
    const Case cases[] = {
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }},
        {"header cut short", [](auto& b) { b.resize(10); }},
        {"format below 14 bytes", [&](auto& b) { StoreLE32(&b[at.fmt + 4], 12); }},
        {"format past the file", [&](auto& b) { StoreLE32(&b[at.fmt + 4], 0x7FFFFFF0); }},
        {"cue count beyond its chunk", [&](auto& b) { StoreLE32(&b[at.cue + 8], 2); }},
        {"cue count that would wrap", [&](auto& b) { StoreLE32(&b[at.cue + 8], 0xFFFFFFFF); }},
        {"label sub-chunk past its list", [&](auto& b) { StoreLE32(&b[at.list + 16], 400); }},
        {"list chunk past the file", [&](auto& b) { StoreLE32(&b[at.list + 4], 0xFFFFFFF0); }},
        {"no format chunk", [&](auto& b) { std::memcpy(&b[at.fmt], "junk", 4); }},
    };
    // The undamaged file has to parse first; otherwise the failures below would prove nothing.
    ASSERT_TRUE(Parses(Sample()));
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Sample();
        c.damage(bytes);
        EXPECT_FALSE(Parses(bytes)) << c.what;
    }
}

TEST(SoundWavStream, DataCutShortHoldsWhatTheFileHasAndOddChunksArePadded) {
    Layout at;
    std::vector<uint8_t> bytes = Sample(&at);
    // The data chunk comes last, so the cut leaves its header still claiming 200 bytes while only
    // 150 follow.
    bytes.resize(bytes.size() - 50);
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    ASSERT_TRUE(view->Open(MemoryStream(bytes).Get()));
    EXPECT_EQ(view->GetSize(), 150u);

    // An unknown chunk of odd size before the format: skipped with its pad byte.
    std::vector<uint8_t> odd(bytes.begin(), bytes.begin() + 12);
    // Size 3 plus one pad byte makes a body of 4. A parser that skipped only 3 would look for the
    // next chunk one byte too early and miss the format.
    const uint8_t extra[] = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0};
    odd.insert(odd.end(), extra, extra + sizeof extra);
    odd.insert(odd.end(), bytes.begin() + 12, bytes.end());
    StoreLE32(&odd[4], static_cast<uint32_t>(odd.size() - 8));
    ASSERT_TRUE(view->Open(MemoryStream(odd).Get()));
    EXPECT_EQ(view->FindLabel("loop"), 40u);
}

TEST(SoundWavStream, LabelsWithoutTerminatorEndAtTheirSubChunk) {
    std::vector<uint8_t> bytes =
        BuildWaveFile(WaveFormat::Pcm(1, 44100, 16), std::vector<uint8_t>(8), std::nullopt, {{"loop", 3}});
    // Overwrite the terminator of "loop" (the label is followed by its zero and a pad byte).
    const auto labl = std::search(bytes.begin(), bytes.end(), "labl", "labl" + 4);
    ASSERT_NE(labl, bytes.end());
    // The sub-chunk's id, size and cue id take four bytes each before the text, so the size field
    // is at name - 8 and counts the cue id too.
    const size_t name = size_t(labl - bytes.begin()) + 12;
    bytes[name + 4] = 'X';
    StoreLE32(&bytes[name - 8], 4 + 5);  // the sub-chunk now ends right after "loopX"
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    ASSERT_TRUE(view->Open(MemoryStream(bytes).Get()));
    EXPECT_EQ(view->FindLabel("loopX"), 3u);
}

TEST(SoundRingBuffer, WrapsAndReportsOverflow) {
    sound_test::SoundEnvironment sound;
    GLibRingBuffer ring(8);
    const uint8_t in[] = {1, 2, 3, 4, 5, 6};
    uint8_t out[8] = {};
    EXPECT_EQ(ring.AddData(in, 6), 6u);
    EXPECT_EQ(ring.ReadData(out, 4), 4u);
    // Two bytes are left after the read, so these six fill all 8 places and have to wrap round the
    // end. The next add finds no room, stores nothing and leaves the one report.
    EXPECT_EQ(ring.AddData(in, 6), 6u);
    EXPECT_EQ(ring.AddData(in, 6), 0u);
    EXPECT_EQ(sound.env.reports, (std::vector<std::string>{"GLibRingBuffer::AddData :Buffer Overflow"}));
    EXPECT_EQ(ring.ReadData(out, 8), 8u);
    const uint8_t expected[] = {5, 6, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(out, expected, 8), 0);
    EXPECT_EQ(ring.ReadData(out, 8), 0u);
}

}  // namespace
