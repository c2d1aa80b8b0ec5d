/*
 * Feeds the decoder wave files built in memory and checks what Read delivers: sample for sample
 * with plain PCM, within an error bound with the lossy codecs. The same contract is tried on PCM,
 * IMA ADPCM and Vorbis: the data ends where it should, and seeks and loops land on the exact
 * frame. Open answers kGOk for data handed on as it is, kGFalse when a codec converts it and
 * kGFail when it is refused. One test puts its own codec into the shared registry and has to take
 * it out again.
 */
#include <gtest/gtest.h>

#include "platform/vorbis_encoder.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/sound_codec_registry.h"
#include "tests/runtime/sound_test_support.h"

namespace {

using namespace sound_test;

ref_ptr<GLibPcmDecorder> OpenDecoder(const std::vector<uint8_t>& file, GResult expected = kGOk) {
    ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
    // The temporary reference to the stream ends with this statement, so the decoder has to hold
    // its own for the reads that follow. The decoder is returned even when Open was expected to
    // fail.
    EXPECT_EQ(decoder->Open(MemoryStream(file).Get()), expected);
    return decoder;
}

std::vector<int16_t> ReadFrames(IGPcmDecoder& decoder, uint32_t frames, uint16_t channels) {
    std::vector<int16_t> out(size_t(frames) * channels);
    // Read counts in bytes, hence the factor 2. Shrinking to what was delivered lets a test see
    // from the size where the data ended.
    const uint32_t got = decoder.Read(out.data(), static_cast<uint32_t>(out.size() * 2));
    out.resize(got / 2);
    return out;
}

std::vector<int16_t> Slice(const std::vector<int16_t>& s, size_t from, size_t count) {
    // Positions are in samples, so stereo callers multiply frames by 2. Both ends are clamped to
    // the size; a range past the end gives a shorter vector, and the comparison fails instead of
    // reading out of bounds.
    return std::vector<int16_t>(s.begin() + std::min(from, s.size()), s.begin() + std::min(from + count, s.size()));
}

std::vector<int16_t> Concat(std::vector<int16_t> a, const std::vector<int16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SoundDecoderPcm, LoopsFromTheLoopLabelOrFromTheStart) {
    const std::vector<int16_t> ramp = Ramp(50000, 2);
    ref_ptr<GLibPcmDecorder> labelled = OpenDecoder(PcmWave(ramp, 2, {{"loop", 44100}}));
    ASSERT_EQ(labelled->SetLoop(1), kGOk);
    // One read crosses the end twice: 50000 frames, then the 5900 from the label at 44100 to the
    // end, then 100 more from the label again.
    const std::vector<int16_t> twice = ReadFrames(*labelled, 50000 + 5900 + 100, 2);
    EXPECT_EQ(twice, Concat(Concat(ramp, Slice(ramp, 44100 * 2, 5900 * 2)), Slice(ramp, 44100 * 2, 100 * 2)));

    ref_ptr<GLibPcmDecorder> plain = OpenDecoder(PcmWave(ramp, 2));
    ASSERT_EQ(plain->SetLoop(1), kGOk);
    EXPECT_EQ(ReadFrames(*plain, 50100, 2), Concat(ramp, Slice(ramp, 0, 200)));
}

TEST(SoundDecoderPcm, WithoutLoopDeliversExactlyTheDataThenNothing) {
    const std::vector<int16_t> ramp = Ramp(1000, 1);
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(PcmWave(ramp, 1));
    EXPECT_EQ(ReadFrames(*decoder, 1500, 1), ramp);
    EXPECT_EQ(ReadFrames(*decoder, 10, 1).size(), 0u);
    // Having reached the end must not be final: a seek to 990 makes the last 10 of 1000 frames
    // available again.
    ASSERT_EQ(decoder->Seek(990), kGOk);
    EXPECT_EQ(ReadFrames(*decoder, 100, 1), Slice(ramp, 990, 10));
}

TEST(SoundDecoderPcm, LengthAndBufferSizeFollowTheFormat) {
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(PcmWave(std::vector<int16_t>(88200, 0), 2));
    // 88200 samples are 44100 stereo frames, one second. Four seconds at 4 bytes a frame take
    // 44100 x 4 x 4 = 705600 bytes.
    EXPECT_EQ(decoder->GetLength(), 1000);
    EXPECT_EQ(decoder->GetBufferSize(4), 705600u);
    EXPECT_EQ(decoder->GetFormat()->formatTag, kWaveFormatPcm);
}

TEST(SoundDecoderPcm, LoopsThatWouldNeverDeliverEnd) {
    const std::vector<int16_t> ramp = Ramp(100, 1);
    ref_ptr<GLibPcmDecorder> past = OpenDecoder(PcmWave(ramp, 1, {{"loop", 5000}}));
    ASSERT_EQ(past->SetLoop(1), kGOk);
    EXPECT_EQ(ReadFrames(*past, 150, 1), Concat(ramp, Slice(ramp, 0, 50))) << "a loop point past the data loops the whole";

    // With no data each rewind delivers nothing, so a Read that loops until its buffer is full
    // would never return.
    ref_ptr<GLibPcmDecorder> empty = OpenDecoder(PcmWave({}, 1));
    ASSERT_EQ(empty->SetLoop(1), kGOk);
    EXPECT_EQ(ReadFrames(*empty, 100, 1).size(), 0u) << "an empty looping file ends instead of spinning";
}

TEST(SoundDecoderPcm, UnusableFormatsAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(WaveFormat&);
    };
    // Each entry spoils one field of a valid 16-bit stereo format. The lambdas capture nothing,
    // which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"no channels", [](WaveFormat& f) { f.channels = 0; }},
        {"12 bits", [](WaveFormat& f) { f.bitsPerSample = 12; }},
        {"block alignment", [](WaveFormat& f) { f.blockAlign = 0; }},
        {"no byte rate", [](WaveFormat& f) { f.avgBytesPerSec = 0; }},
        {"no sample rate", [](WaveFormat& f) { f.samplesPerSec = 0; }},
        {"unknown tag", [](WaveFormat& f) { f.formatTag = 0x55; }},
    };
    for (const Case& c : cases) {
        WaveFormat f = WaveFormat::Pcm(2, kRate, 16);
        c.damage(f);
        ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
        EXPECT_EQ(decoder->Open(MemoryStream(BuildWaveFile(f, std::vector<uint8_t>(400))).Get()), kGFail) << c.what;
        // A failed Open leaves a decoder that can still be asked: it has no format and reads
        // nothing.
        EXPECT_EQ(decoder->GetFormat(), nullptr) << c.what;
        EXPECT_EQ(decoder->Read(nullptr, 0), 0u);
    }
}

// IMA ADPCM of a sine: 505 frames a block for 1024-byte stereo blocks.
class SoundDecoderIma : public ::testing::Test {
protected:
    static constexpr uint16_t kBlock = 1024;
    // The two channel headers take 8 bytes and hold the first frame. The other 1016 bytes carry
    // two 4-bit codes each, shared by two channels, which gives 1016 more frames.
    static constexpr uint32_t kPerBlock = 1017;  // (1024 - 8) * 2 / 2 + 1

    std::vector<uint8_t> File(uint32_t frames, std::optional<uint32_t> fact, const std::vector<WaveCue>& cues = {}) {
        // Kept in the fixture so that a test can compare the decoded output with it; the next call
        // replaces it.
        source = Sine(frames, 2, 440);
        return BuildWaveFile(ImaAdpcmFormat(2, kRate, kBlock), EncodeImaAdpcm(source, 2, kBlock), fact, cues);
    }
    std::vector<int16_t> source;
};

TEST_F(SoundDecoderIma, FactCountOfWholeBlocksDeliversExactlyThatManyFramesCloseToTheSource) {
    const uint32_t frames = kPerBlock * 3;
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(File(frames, frames), kGFalse);
    EXPECT_EQ(decoder->GetFormat()->bitsPerSample, 16);
    // Asking for 500 frames too many makes an overrun show in the size.
    const std::vector<int16_t> out = ReadFrames(*decoder, frames + 500, 2);
    ASSERT_EQ(out.size(), size_t(frames) * 2);
    double error = 0;
    for (size_t i = 0; i < out.size(); ++i) error += std::abs(out[i] - source[i]);
    EXPECT_LT(error / out.size(), 300.0) << "ADPCM follows the sine";
    // Three blocks are 3051 frames; the cast drops the fraction of a millisecond.
    EXPECT_EQ(decoder->GetLength(), int32_t(frames * 1000.0 / kRate));
}

TEST_F(SoundDecoderIma, WithoutFactTheLengthComesFromTheData) {
    // The 9 frames are one in the block header and 8 in codes. Without a fact count nothing tells
    // the padding from the sound, so three full blocks, 3051 frames, are expected and not 2043.
    const uint32_t frames = kPerBlock * 2 + 9;  // a last block with one group of codes
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(File(frames, std::nullopt), kGFalse);
    const std::vector<int16_t> out = ReadFrames(*decoder, kPerBlock * 4, 2);
    EXPECT_EQ(out.size(), size_t(kPerBlock) * 3 * 2) << "the padded last block counts whole";
}

TEST_F(SoundDecoderIma, LoopsAndSeeksLandOnTheExactFrame) {
    const uint32_t frames = kPerBlock * 4;
    // Frame 1140. An ADPCM block can be decoded only from its header, so getting here means
    // decoding the second block and dropping its first 123 frames.
    const uint32_t loopAt = kPerBlock + 123;  // inside the second block
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(File(frames, frames, {{"loop", loopAt}}), kGFalse);
    // The decoder's own first pass serves as the reference, because lossy output cannot be
    // compared with the source sample for sample.
    const std::vector<int16_t> first = ReadFrames(*decoder, frames, 2);
    ASSERT_EQ(decoder->Seek(loopAt), kGOk);
    const std::vector<int16_t> fromLoop = ReadFrames(*decoder, 300, 2);
    EXPECT_EQ(fromLoop, Slice(first, size_t(loopAt) * 2, 600));

    ASSERT_EQ(decoder->Seek(0), kGOk);
    ASSERT_EQ(decoder->SetLoop(1), kGOk);
    const std::vector<int16_t> looped = ReadFrames(*decoder, frames + 300, 2);
    EXPECT_EQ(Slice(looped, size_t(frames) * 2, 600), fromLoop) << "the loop restarts at its point, not at its block";
}

TEST_F(SoundDecoderIma, InconsistentFormatsAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(WaveFormat&);
    };
    // The extra bytes {0x10, 0} claim 16 samples a block where the size gives 1017. A block of 8
    // bytes is all header, and 1030 leaves 1022 bytes after it, which is no multiple of the 8-byte
    // stereo group.
    const Case cases[] = {
        {"samples per block disagree", [](WaveFormat& f) { f.extra = {0x10, 0}; }},
        {"3 bits", [](WaveFormat& f) { f.bitsPerSample = 3; }},
        {"no channels", [](WaveFormat& f) { f.channels = 0; }},
        {"block too small", [](WaveFormat& f) { f.blockAlign = 8; }},
        {"block not whole groups", [](WaveFormat& f) { f.blockAlign = 1030; }},
        {"no byte rate", [](WaveFormat& f) { f.avgBytesPerSec = 0; }},
    };
    for (const Case& c : cases) {
        WaveFormat f = ImaAdpcmFormat(2, kRate, kBlock);
        c.damage(f);
        ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
        EXPECT_EQ(decoder->Open(MemoryStream(BuildWaveFile(f, std::vector<uint8_t>(kBlock), 100u)).Get()), kGFail)
            << c.what;
    }
}

// A codec that meets undecodable data at once.
class BrokenCodec final : public SoundCodecStream {
public:
    const WaveFormat& GetOutputFormat() const override { return format_; }
    uint32_t GetChunkBytes() const override { return 4096; }
    uint64_t GetTotalFrames() const override { return 0; }
    int32_t Decode(uint8_t*, uint32_t) override { return -1; }
    // Seeking succeeds although decoding fails, so a looping decoder that answered a failure with
    // a rewind would go round for ever.
    bool SeekFrame(uint32_t) override { return true; }

private:
    WaveFormat format_ = WaveFormat::Pcm(2, kRate, 16);
};

TEST(SoundCodecRegistry, RegisteredCodecsConvertTheirTagAndFailuresEndTheData) {
    constexpr uint16_t kTag = 0x7777;
    WaveFormat f = WaveFormat::Pcm(2, kRate, 16);
    f.formatTag = kTag;
    const std::vector<uint8_t> file = BuildWaveFile(f, std::vector<uint8_t>(64));
    // The tag is refused before it is registered and again after its removal, so the success in
    // between is owed to the registration alone.
    OpenDecoder(file, kGFail);
    SoundCodecRegistry::Get().Register(kTag, [](GLibWavStream&) -> std::unique_ptr<SoundCodecStream> {
        return std::make_unique<BrokenCodec>();
    });
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(file, kGFalse);
    ASSERT_EQ(decoder->SetLoop(1), kGOk);
    uint8_t out[256];
    EXPECT_EQ(decoder->Read(out, sizeof out), 0u) << "a failed conversion ends the data, looping or not";
    // Registering null removes the codec. The registry outlives the test, and an entry left behind
    // would change what later tests see.
    SoundCodecRegistry::Get().Register(kTag, nullptr);
    OpenDecoder(file, kGFail);
}

std::vector<uint8_t> VorbisFile(const std::vector<int16_t>& samples, uint16_t channels,
                                const std::vector<WaveCue>& cues = {}) {
    const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
    std::vector<uint8_t> ogg = platform::EncodeVorbis(samples.data(), frames, channels, kRate);
    // The whole Ogg stream becomes the wave data. The frame count travels in the format, so no
    // fact count is given.
    return BuildWaveFile(VorbisWaveFormat(channels, kRate, static_cast<uint32_t>(ogg.size()), frames), ogg,
                         std::nullopt, cues);
}

TEST(SoundDecoderVorbis, DecodesTheStreamInsideTheWaveFile) {
    const std::vector<int16_t> source = Sine(kRate, 2, 440);
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(VorbisFile(source, 2), kGFalse);
    const WaveFormat& out = *decoder->GetFormat();
    EXPECT_EQ(out.formatTag, kWaveFormatPcm);
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.samplesPerSec, kRate);
    EXPECT_EQ(decoder->GetLength(), 1000);
    const std::vector<int16_t> pcm = ReadFrames(*decoder, kRate + 1000, 2);
    ASSERT_EQ(pcm.size(), source.size());
    double error = 0;
    // The difference is made a double before it is multiplied, since the square of a large
    // difference does not fit an int. The root of the mean is then held against a tenth of the
    // source's level.
    for (size_t i = 0; i < pcm.size(); ++i) error += double(pcm[i] - source[i]) * (pcm[i] - source[i]);
    EXPECT_LT(std::sqrt(error / pcm.size()), Rms(source) * 0.1) << "lossy, but the same sound";
}

TEST(SoundDecoderVorbis, LoopsFromTheLoopPointExactly) {
    const std::vector<int16_t> source = Sine(20000, 1, 300);
    ref_ptr<GLibPcmDecorder> decoder = OpenDecoder(VorbisFile(source, 1, {{"loop", 12345}}), kGFalse);
    ASSERT_EQ(decoder->Seek(12345), kGOk);
    const std::vector<int16_t> fromLoop = ReadFrames(*decoder, 500, 1);
    ASSERT_EQ(decoder->Seek(0), kGOk);
    ASSERT_EQ(decoder->SetLoop(1), kGOk);
    // Mono, so frames and samples count alike: after 20000 frames the remaining 500 must equal
    // those read from the loop point by seeking.
    const std::vector<int16_t> looped = ReadFrames(*decoder, 20500, 1);
    EXPECT_EQ(Slice(looped, 20000, 500), fromLoop);
}

TEST(SoundDecoderVorbis, DamagedStreamsAreRefused) {
    std::vector<uint8_t> file = VorbisFile(Sine(4000, 1, 300), kGFalse);
    const auto ogg = std::search(file.begin(), file.end(), "OggS", "OggS" + 4);
    ASSERT_NE(ogg, file.end());
    // Only the start of the Ogg data is overwritten. The wave headers before it stay intact, so it
    // is the codec that has to refuse the file.
    std::fill(ogg, ogg + 64, uint8_t(0x5A));
    OpenDecoder(file, kGFail);
}

}  // namespace
