/*
 * Checks the transforms made by the secure manager and the setting that holds the archive header
 * key. The first tests make transforms from keys, encode patterned bytes, and decode them whole or
 * piece by piece to compare with what went in. The others parse the header key from text and load
 * it from a settings file. That key is shared by the whole process, so the last test puts the
 * built-in one back.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/config_info.h"
#include "secure_fixture.h"

namespace {

class GLibSecureMngTest : public SecureTest {
protected:
    void SetUp() override {
        SecureTest::SetUp();
        mng = NewSecureMng();
        ASSERT_TRUE(mng.IsValid());
    }
    void TearDown() override {
        mng.Release();
        SecureTest::TearDown();
    }
    ref_ptr<IGBuffer> Encode(const uint8_t* key, const std::vector<uint8_t>& bytes) {
        return EncodeWith(MakeSecure(mng.Get(), key).Get(), NewBufferWith(bytes.data(), uint32_t(bytes.size())).Get());
    }
    static std::vector<uint8_t> BytesOf(IGBuffer* buffer) {
        return std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetSize());
    }

    ref_ptr<IGSecureMng> mng;
};

TEST_F(GLibSecureMngTest, DecodeRestoresWhatEncodeWasGivenAndKeepsTheLength) {
    // The copy is made after both calls, so key holds the second draw; the range is valid because
    // both return the same buffer.
    const std::vector<uint8_t> key(mng->NewKey(), mng->NewKey() + kSecureKeySize);
    for (size_t size : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(1000), size_t(0x20000 + 3)}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> plain = PatternBytes(size);
        ref_ptr<IGBuffer> stored = Encode(key.data(), plain);
        ASSERT_TRUE(stored.IsValid());
        EXPECT_EQ(stored->GetSize(), size);
        // An empty buffer is the same in both forms, and a very short one could match by chance,
        // so the difference is checked from 16 bytes up.
        if (size >= 16) {
            EXPECT_NE(BytesOf(stored.Get()), plain);
        }
        // A new transform from the same key does the decoding, so nothing but the key carries over
        // from the encoder.
        ref_ptr<IGBuffer> restored = DecodeWith(MakeSecure(mng.Get(), key.data()).Get(), stored.Get());
        ASSERT_TRUE(restored.IsValid());
        EXPECT_EQ(BytesOf(restored.Get()), plain);
    }
}

// A piece anywhere in a buffer decodes, in place or not, to the bytes a whole decode gives.
TEST_F(GLibSecureMngTest, APieceDecodesAsInTheWholeBuffer) {
    const std::vector<uint8_t> key(mng->NewKey(), mng->NewKey() + kSecureKeySize);
    const std::vector<uint8_t> plain = PatternBytes(1000);
    ref_ptr<IGBuffer> stored = Encode(key.data(), plain);
    ref_ptr<IGSecure> secure = MakeSecure(mng.Get(), key.data());
    // Offset and size of each piece. They fall on, beside and across multiples of 64, and include
    // the last byte and an empty piece; offset plus size stays within 1000.
    const uint32_t pieces[][2] = {{0, 1000}, {0, 5}, {3, 10}, {63, 2}, {64, 64}, {100, 900}, {999, 1}, {500, 0}};
    for (const auto& [at, size] : pieces) {
        SCOPED_TRACE(std::to_string(at) + " + " + std::to_string(size));
        std::vector<uint8_t> out(size);
        // The input pointer is already moved to the piece; the offset is passed as well, to tell
        // the transform where in the buffer the piece lies.
        ASSERT_EQ(secure->DecodeAt(at, stored->GetData() + at, out.data(), size), kGOk);
        EXPECT_EQ(out, std::vector<uint8_t>(plain.begin() + at, plain.begin() + at + size));
        std::vector<uint8_t> inPlace(stored->GetData() + at, stored->GetData() + at + size);
        ASSERT_EQ(secure->DecodeAt(at, inPlace.data(), inPlace.data(), size), kGOk);
        EXPECT_EQ(inPlace, out);
    }
}

TEST_F(GLibSecureMngTest, TheSameKeyGivesTheSameBytesAndAnotherKeyOthers) {
    const std::vector<uint8_t> plain = PatternBytes(256);
    uint8_t a[16] = {1}, b[16] = {2};
    EXPECT_EQ(BytesOf(Encode(a, plain).Get()), BytesOf(Encode(a, plain).Get()));
    EXPECT_NE(BytesOf(Encode(a, plain).Get()), BytesOf(Encode(b, plain).Get()));
}

TEST_F(GLibSecureMngTest, NewKeyDrawsFreshKeys) {
    std::set<std::vector<uint8_t>> keys;
    // A set drops duplicates, so 64 entries mean that no key came twice.
    for (int i = 0; i < 64; ++i) keys.emplace(mng->NewKey(), mng->NewKey() + kSecureKeySize);
    EXPECT_EQ(keys.size(), 64u);
}

TEST_F(GLibSecureMngTest, MissingArgumentsFail) {
    ref_ptr<IGSecure> secure;
    EXPECT_EQ(mng->CreateSecure(nullptr, secure.PrepareOutPtr()), kGFail);
    secure = MakeSecure(mng.Get(), mng->NewKey());
    ASSERT_TRUE(secure.IsValid());
    ref_ptr<IGBuffer> out;
    EXPECT_EQ(secure->Decode(nullptr, out.PrepareOutPtr()), kGFail);
    EXPECT_FALSE(out.IsValid());
}

TEST(ArchiveHeaderKeyTest, TheSettingIsThirtyTwoHexDigits) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"00112233445566778899AABBCCDDEEFF", true},
        {"00112233445566778899aabbccddeeff", true},
        {"00112233445566778899aabbccddeef", false},
        {"00112233445566778899aabbccddeeff0", false},
        {"00112233445566778899aabbccddeefg", false},
        {" 0112233445566778899aabbccddeeff", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ArchiveHeaderKey key{};
        // A marker for spotting partial writes. The text ending in g has 31 good digits before it,
        // yet key[0] must still be 0xAB, so the key is not touched until the whole text has
        // passed.
        key.fill(0xAB);
        EXPECT_EQ(ParseArchiveHeaderKey(c.text, key), c.valid);
        if (c.valid) {
            EXPECT_EQ(key[0], 0x00);
            EXPECT_EQ(key[15], 0xFF);
        } else {
            EXPECT_EQ(key[0], 0xAB);  // untouched
        }
    }
}

TEST(ArchiveHeaderKeyTest, TheSettingsFileChoosesTheKeyAndAMalformedOneChangesNothing) {
    TempFolder folder;
    const std::string path = folder.Path("config.cfg");
    const ArchiveHeaderKey builtIn = GetArchiveHeaderKey();

    WriteFileBytes(path, {});
    // A file without the setting counts as success and leaves the key as it is.
    EXPECT_TRUE(LoadArchiveHeaderKeySetting(ConfigInfo(path.c_str())));
    EXPECT_EQ(GetArchiveHeaderKey(), builtIn);

    const std::string studio = "[archive]\nheader_key=0102030405060708090a0b0c0d0e0f10\n";
    WriteFileBytes(path, std::vector<uint8_t>(studio.begin(), studio.end()));
    EXPECT_TRUE(LoadArchiveHeaderKeySetting(ConfigInfo(path.c_str())));
    EXPECT_EQ(GetArchiveHeaderKey()[0], 0x01);
    EXPECT_EQ(GetArchiveHeaderKey()[15], 0x10);

    const std::string broken = "[archive]\nheader_key=not a key\n";
    WriteFileBytes(path, std::vector<uint8_t>(broken.begin(), broken.end()));
    EXPECT_FALSE(LoadArchiveHeaderKeySetting(ConfigInfo(path.c_str())));
    // The failed load keeps the studio key from before; it does not fall back to the built-in one.
    EXPECT_EQ(GetArchiveHeaderKey()[0], 0x01);
    ResetArchiveHeaderKey();
    EXPECT_EQ(GetArchiveHeaderKey(), builtIn);
}

}  // namespace
