/*
 * Checks that the demo game's story data agrees with the files shipped beside it. The tests read
 * scenario sheets through the fixture's stream manager, collect the file names in their columns
 * and open each one under the folder its kind belongs to. Others decode the sounds of three
 * archives to the end, look up a glyph for each character of the story's text, and check the order
 * of two commands. Sheet text is Shift-JIS, so literals are converted before comparing and paths
 * are converted back for messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "foundation/glib_csv_read.h"
#include "foundation/sjis.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/glib_wav_stream.h"
#include "scene/text/glib_font.h"
#include "tests/demo/demo_game_fixture.h"

namespace {

std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value_or(""); }

class DemoDataTest : public DemoGameTest {
protected:
    // The sheet or table of the scenario folder.
    GLibCsvRead Sheet(const std::string& name) {
        // The check is an EXPECT because gtest's ASSERT macros return without a value and so only
        // work in void functions. After a failed load the caller still gets a sheet.
        GLibCsvRead sheet;
        ref_ptr<IGStream> stream = Open("scenario/" + name + ".csv");
        EXPECT_TRUE(stream && sheet.Load(stream.Get())) << name;
        return sheet;
    }
    // Every non-empty cell of the column named in the header, rows in order.
    std::vector<std::string> Column(const std::string& name, const char* header) {
        GLibCsvRead sheet = Sheet(name);
        std::vector<std::string> cells;
        // Row 0 is the header, and GetString takes the column before the row. A sheet without the
        // column gives an empty list, which is why the tests also count what they have checked.
        for (uint32_t c = 0; c < sheet.GetColumnCount(0); ++c) {
            if (sheet.GetString(int32_t(c), 0) != header) continue;
            for (uint32_t row = 1; row < sheet.GetRowCount(); ++row)
                if (const std::string cell = sheet.GetString(int32_t(c), int32_t(row)); !cell.empty()) cells.push_back(cell);
        }
        return cells;
    }
    // The path is passed on in Shift-JIS; only the failure message is turned into UTF-8, or left
    // raw if that fails.
    void ExpectFile(const std::string& path) { EXPECT_TRUE(Open(path)) << SjisToUtf8(path).value_or(path); }
};

const char* const kSheets[] = {"main", "chapter2", "chapter3", "endings", "side", "macros"};

TEST_F(DemoDataTest, EveryFileTheStoryNamesIsThere) {
    for (const char* table : {"_bg", "_cg"})
        for (const std::string& file : Column(table, "%filename%")) ExpectFile("pic/" + file);
    for (const std::string& file : Column("_cg", "%thumbnail%")) ExpectFile("pic/" + file);
    // Each stand picture needs a second file with "l_" before its name: "a/b.stx" also asks for
    // "a/l_b.stx". Without a slash, rfind gives npos and adding 1 wraps to 0, so the prefix goes
    // to the very front.
    for (const std::string& stx : Column("_stand", "%stx%")) {
        ExpectFile("pic/" + stx);
        ExpectFile("pic/" + stx.substr(0, stx.rfind('/') + 1) + "l_" + stx.substr(stx.rfind('/') + 1));
    }
    for (const std::string& file : Column("_music", "%filename%")) ExpectFile("music/" + file);
    // A sound effect's file is under "se/", a transition's rule picture under "pic/".
    const std::regex tag("<([a-z_]+)[^>]*\\bfile=([^ >'&]+)");
    // A voice cell can name several files joined by this full-width sign, which takes two bytes in
    // Shift-JIS.
    const std::string at = Sjis("＠");
    size_t voices = 0, effects = 0;
    for (const char* name : kSheets) {
        for (const std::string& cell : Column(name, "%voice%")) {
            // What follows the first comma is not part of the file names. For "a.wav＠b.wav,1" the
            // loop below takes bytes 0 to 5, steps over the two-byte sign to 7, takes 7 to 12 and
            // ends, counting two voices.
            const std::string files = cell.substr(0, cell.find(','));
            for (size_t start = 0; start < files.size(); ++voices) {
                // For the last name find returns npos, which min turns into the end of the text.
                const size_t end = std::min(files.find(at, start), files.size());
                ExpectFile("voice/" + files.substr(start, end - start));
                start = end + at.size();
            }
        }
        for (const std::string& cell : Column(name, "%effect%")) {
            // Group 1 of the match is the tag's name, which picks the folder, and group 2 the file
            // name, which ends at a space, a quote, an ampersand or the closing bracket. One cell
            // may hold several tags.
            for (std::sregex_iterator it(cell.begin(), cell.end(), tag), end; it != end; ++it, ++effects)
                ExpectFile(((*it)[1].str() == "s_fade" ? "pic/" : "se/") + (*it)[2].str());
        }
        // Cells starting with '#' name no file. Reading cell[0] is valid because Column drops
        // empty cells.
        for (const std::string& cell : Column(name, "%ov%"))
            if (cell[0] != '#') ExpectFile("pic/" + cell.substr(0, cell.find(',')));
    }
    // These totals make the test fail if the columns are renamed or the pattern stops matching,
    // when the loops above would check nothing.
    EXPECT_GT(voices, 20u);
    EXPECT_GT(effects, 10u);
}

TEST_F(DemoDataTest, VoicesNamingTheHeroHaveTheirVariantForAChangedName) {
    const std::string nameTag = Sjis("＜");
    size_t variants = 0;
    for (const char* name : kSheets) {
        // The sheet is read directly because voice and text must come from the same row; Column
        // skips empty cells, so its lists would not line up.
        GLibCsvRead sheet = Sheet(name);
        int32_t voice = -1, text = -1;
        for (uint32_t c = 0; c < sheet.GetColumnCount(0); ++c) {
            if (sheet.GetString(int32_t(c), 0) == "%voice%") voice = int32_t(c);
            if (sheet.GetString(int32_t(c), 0) == "%text%") text = int32_t(c);
        }
        for (uint32_t row = 1; voice >= 0 && row < sheet.GetRowCount(); ++row) {
            const std::string file = sheet.GetString(voice, int32_t(row));
            if (file.empty() || sheet.GetString(text, int32_t(row)).find(nameTag) == std::string::npos) continue;
            // The variant has a "b" before the extension: "001.wav" needs "001b.wav".
            ExpectFile("voice/" + file.substr(0, file.find(".wav")) + "b.wav");
            ++variants;
        }
    }
    EXPECT_GE(variants, 3u);
}

// The story names its hero 汐崎 航: the name entry offers that name as its default and the
// text replaces it with a chosen one, so the story sets it before it asks.
TEST_F(DemoDataTest, TheHerosDefaultNamesAreSetBeforeTheNameIsAsked) {
    const std::vector<std::string> commands = Column("main", "%seq%");
    const auto at = [&](const std::string& cell) { return std::find(commands.begin(), commands.end(), cell); };
    const auto names = at(Sjis("$name_default 汐崎, 航"));
    EXPECT_NE(names, commands.end());
    EXPECT_LT(names, at("$name_entry"));
    // A missing command gives the end iterator, and a found one compares less than that, so the
    // order check above needs this one beside it.
    EXPECT_NE(at("$name_entry"), commands.end());
}

// Decodes the whole sound as the player would: its length in frames and its loudest sample.
struct Decoded {
    uint64_t frames = 0;
    int32_t peak = 0;
    bool loops = false;
};

// The stream is read twice, first for its "loop" label and then by the decoder, so it is rewound
// between the two. If the decoder cannot open it or the samples are not 16 bits wide, frames and
// peak stay 0 and the caller's minimums fail.
Decoded Decode(IGStream* stream) {
    Decoded out;
    ref_ptr<GLibWavStream> view(new GLibWavStream);
    EXPECT_TRUE(view->Open(stream));
    out.loops = view->FindLabel("loop").has_value();
    stream->Seek(0);
    ref_ptr<GLibPcmDecorder> decoder(new GLibPcmDecorder);
    if (GFailed(decoder->Open(stream)) || decoder->GetFormat()->bitsPerSample != 16) return out;
    std::vector<int16_t> samples(8192);
    // Read takes and returns bytes, with 0 ending the loop. A full buffer is 16384 bytes, or 8192
    // samples; in stereo that makes 4096 frames.
    for (uint32_t got; (got = decoder->Read(samples.data(), uint32_t(samples.size() * 2))) > 0;) {
        out.frames += got / 2 / decoder->GetFormat()->channels;
        // The peak is kept in 32 bits because the magnitude of -32768 does not fit in int16_t.
        for (uint32_t i = 0; i < got / 2; ++i) out.peak = std::max<int32_t>(out.peak, std::abs(int32_t(samples[i])));
    }
    return out;
}

TEST_F(DemoDataTest, EverySoundDecodesToAudibleSound) {
    // The comparison works both ways: a listed sound without a loop label fails, and so does an
    // unlisted one that has it.
    const std::set<std::string> looping = {"WAVES.WAV", "WIND.WAV", "BGM_02.WAV", "BGM_03.WAV", "BGM_04.WAV",
                                           "BGM_05.WAV", "BGM_06.WAV", "BGM_07.WAV", "BGM_08.WAV"};
    std::set<uint16_t> tags;
    for (const char* archive : {"se.g2", "voice.g2", "music.g2"}) {
        const std::vector<std::string> entries = Entries(archive);
        // Entries returns an empty list when an archive cannot be opened, which this check
        // reports.
        EXPECT_GT(entries.size(), 7u) << archive;
        for (const std::string& entry : entries) {
            SCOPED_TRACE(entry);
            ref_ptr<IGStream> stream = Open(std::string(archive) + "/" + entry);
            ASSERT_TRUE(stream);
            ref_ptr<GLibWavStream> view(new GLibWavStream);
            ASSERT_TRUE(view->Open(stream.Get()));
            tags.insert(view->GetFormat()->formatTag);
            stream->Seek(0);
            const Decoded sound = Decode(stream.Get());
            EXPECT_GT(sound.frames, 1000u);
            EXPECT_GT(sound.peak, 2000);
            EXPECT_EQ(sound.loops, looping.count(entry) != 0);
        }
    }
    // The formats are gathered over the three archives together, so each of these must occur at
    // least once and no other may.
    EXPECT_EQ(tags, (std::set<uint16_t>{kWaveFormatPcm, kWaveFormatImaAdpcm, kWaveFormatVorbis}));
}

TEST_F(DemoDataTest, TheFontFileHoldsEveryCharacterOfTheStory) {
    ref_ptr<GLibFont> font(new GLibFont);
    // This path is relative to the game folder, which SetUp has made the current one.
    ASSERT_EQ(font->LoadFontFile("font/message24.gfnt"), kGOk);
    for (const char* name : kSheets) {
        for (const char* column : {"%text%", "%name%"}) {
            for (const std::string& text : Column(name, column)) {
                // Characters take one or two bytes in Shift-JIS, so the position moves by
                // NextSjisChar and never lands inside a pair.
                for (size_t pos = 0; pos < text.size(); pos = NextSjisChar(text, pos)) {
                    GlyphMetrics metrics;
                    // No bitmap is passed, since only the result code counts: it tells whether the
                    // font has the character.
                    EXPECT_EQ(font->RenderGlyph(SjisCharCode(text, pos), nullptr, &metrics), kGOk)
                        << SjisToUtf8(text.substr(pos, NextSjisChar(text, pos) - pos)).value_or("?");
                }
            }
        }
    }
}

}  // namespace
