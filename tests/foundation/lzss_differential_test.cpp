#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/lzss.h"
#include "foundation_fixture.h"
#include "lzss_reference_encoder.h"
#include "text_like_bytes.h"

// The encoder must give exactly the reference encoder's bytes for every input: files
// already written depend on them, and so does every packed fixture.
namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t size, unsigned alphabet, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (uint8_t& b : out) b = uint8_t(random() % alphabet);
    return out;
}

// A random block repeated: with a period of the ring size every string meets its own
// earlier copy just as that copy leaves the ring.
Bytes Periodic(size_t size, size_t period, uint32_t seed) {
    const Bytes unit = RandomBytes(period, 256, seed);
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) out[i] = unit[i % period];
    return out;
}

// Literal stretches and copies from distances near one, near the ring size and beyond
// it, the way real files repeat themselves.
Bytes Copies(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) {
        const size_t length = random() % 40 + 1;
        size_t distance = 0;
        switch (random() % 4) {
            case 0: distance = random() % 20 + 1; break;
            case 1: distance = 4078 + random() % 40; break;
            case 2: distance = random() % 6000 + 1; break;
            default: break;  // literals
        }
        for (size_t i = 0; i < length; ++i) {
            out.push_back(distance && distance <= out.size() ? out[out.size() - distance] : uint8_t(random() % 8));
        }
    }
    out.resize(size);
    return out;
}

// Runs of one byte of any length, so full 18-byte matches replace nodes all the time.
Bytes Runs(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) out.insert(out.end(), random() % 300 + 1, uint8_t(random() % 3 ? 0xFF : random()));
    out.resize(size);
    return out;
}

// Random bytes, then text: strings placed mostly by their two-byte prefixes, then mostly
// beside the previous string's neighbours.
Bytes RandomThenText(size_t size, uint32_t seed) {
    Bytes out = RandomBytes(size / 2, 256, seed);
    const Bytes text = TextLikeBytes(size - out.size(), seed);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

struct Generator {
    const char* name;
    std::function<Bytes(size_t, uint32_t)> make;
};

const Generator kGenerators[] = {
    {"random", [](size_t n, uint32_t seed) { return RandomBytes(n, 256, seed); }},
    {"four symbols", [](size_t n, uint32_t seed) { return RandomBytes(n, 4, seed); }},
    {"zeros", [](size_t n, uint32_t) { return Bytes(n, 0); }},
    {"all 0xFF", [](size_t n, uint32_t) { return Bytes(n, 0xFF); }},
    {"text", TextLikeBytes},
    {"copies", Copies},
    {"runs", Runs},
    {"period 4096", [](size_t n, uint32_t seed) { return Periodic(n, 4096, seed); }},
    {"period 4078", [](size_t n, uint32_t seed) { return Periodic(n, 4078, seed); }},
    {"period 4097", [](size_t n, uint32_t seed) { return Periodic(n, 4097, seed); }},
    {"period 17", [](size_t n, uint32_t seed) { return Periodic(n, 17, seed); }},
    {"random, then text", RandomThenText},
};

// Around the first look-ahead, the ring size, the start position and several laps.
const size_t kSizes[] = {1,    2,    3,    17,   18,   19,   35,   36,    37,    4077,  4078, 4079,
                         4095, 4096, 4097, 4113, 4114, 4115, 8174, 8192,  8210,  12288, 20000};

// Checks all three encoders against the reference with one long-lived codec, so that
// state left behind by an earlier call would show, and decodes the result back.
void ExpectLikeReference(GLibLZSS& codec, const Bytes& src, const std::string& what) {
    SCOPED_TRACE(what + ", " + std::to_string(src.size()) + " bytes");
    const uint32_t size = uint32_t(src.size());
    const Bytes expected = ReferenceLzssEncode(src.data(), size);

    uint8_t* out = nullptr;
    uint32_t outSize = 0;
    ASSERT_EQ(codec.Encode(src.data(), size, &out, &outSize, true), kGOk);
    std::unique_ptr<uint8_t[]> encoded(out);
    ASSERT_EQ(Bytes(out, out + outSize), expected);
    EXPECT_EQ(codec.GetEncodedSize(src.data(), size), expected.size());

    // EncodeBounded stops at a group boundary once twice the source is reached.
    uint8_t* bounded = nullptr;
    const int stopped = codec.EncodeBounded(src.data(), &bounded, size, &outSize, true);
    std::unique_ptr<uint8_t[]> boundedOwner(bounded);
    EXPECT_EQ(stopped, expected.size() >= 2 * src.size() ? 1 : 0);
    ASSERT_LE(outSize, expected.size());
    EXPECT_TRUE(std::equal(bounded, bounded + outSize, expected.begin()));
    if (!stopped) {
        EXPECT_EQ(outSize, expected.size());
    }

    uint8_t* plain = nullptr;
    uint32_t plainSize = 0;
    ASSERT_EQ(codec.Decode(expected.data(), uint32_t(expected.size()), &plain, &plainSize, true), kGOk);
    std::unique_ptr<uint8_t[]> decoded(plain);
    EXPECT_EQ(Bytes(plain, plain + plainSize), src);
}

TEST(LzssDifferential, EveryKindOfDataAtEverySizeMatchesTheReference) {
    GLibLZSS codec;
    uint32_t seed = 1;
    for (const Generator& generator : kGenerators) {
        for (size_t size : kSizes) ExpectLikeReference(codec, generator.make(size, seed++), generator.name);
    }
    GLibLZSS fresh;
    EXPECT_EQ(fresh.GetEncodedSize(nullptr, 0), 0u);
}

// Sources spliced from pieces of every kind, so that the trees see sudden changes of
// character, at random sizes across several laps of the ring.
TEST(LzssDifferential, SplicedSourcesMatchTheReference) {
    GLibLZSS codec;
    std::mt19937 random(77);
    for (int round = 0; round < 150; ++round) {
        const size_t size = random() % 30000 + 1;
        Bytes src;
        while (src.size() < size) {
            const Generator& piece = kGenerators[random() % std::size(kGenerators)];
            const Bytes part = piece.make(random() % 5000 + 1, uint32_t(random()));
            src.insert(src.end(), part.begin(), part.end());
        }
        src.resize(size);
        ExpectLikeReference(codec, src, "round " + std::to_string(round));
        if (HasFatalFailure()) return;
    }
}

// Copies, random bytes and copies again, long enough that the encoder builds its trees
// for the copies, drops them over the random bytes and builds them again.
TEST(LzssDifferential, DataThatChangesCharacterMatchesTheReference) {
    Bytes src = Copies(8000, 1);
    for (const Bytes& part : {RandomBytes(36000, 256, 2), Copies(8000, 3)}) {
        src.insert(src.end(), part.begin(), part.end());
    }
    GLibLZSS codec;
    ExpectLikeReference(codec, src, "copies, random bytes, copies");
}

using LzssDifferentialImage = FoundationTest;

// What sealed files mostly hold: a configuration database image, complemented.
TEST_F(LzssDifferentialImage, DatabaseImagesMatchTheReference) {
    ref_ptr<IGCDBNode> root = NewCDBNode();
    for (int i = 0; i < 1500; ++i) {
        const std::string name = "flag/f" + std::to_string(i);
        ASSERT_EQ(root->GetLongData(name.c_str())->SetValue(i % 7 == 0 ? i : 0), kGOk);
    }
    for (int i = 0; i < 100; ++i) ASSERT_EQ(root->GetLongArrayData("read/marks")->SetAt(i % 3 ? -1 : 0, i * 50), kGOk);
    ASSERT_EQ(root->GetStringData("config/name")->SetString("\x83\x65\x83\x58\x83\x67"), kGOk);
    GLibMemStream image;
    root->Save(&image);
    Bytes bytes = StreamBytes(image);
    GLibLZSS codec;
    ExpectLikeReference(codec, bytes, "image");
    for (uint8_t& b : bytes) b = uint8_t(~b);
    ExpectLikeReference(codec, bytes, "complemented image");
}

}  // namespace
