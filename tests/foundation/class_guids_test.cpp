/*
 * Pins a table of GUID constants to their written form and checks the 32-bit hash computed from a
 * GUID. One test converts between constant and text in both directions, and another walks the same
 * rows to show that different GUIDs in the table do not share a hash. The formula itself is
 * checked apart from the table, with values worked out outside the code. A new constant is covered
 * once it has a row here, and the expected number of distinct GUIDs has to be raised with it.
 */
#include "foundation/class_guids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The text is compared exactly, so it needs the braces, dashes and capital hex digits that
// ToString writes. The name labels a failure, which the GUID could not do alone because two rows
// can share one, as kClassGLibIfDebug and kInstanceIfDebug do.
struct GuidRow {
    GLibGUID guid;
    const char* text;  // as the GUID is written out
    const char* name;
};

// Every constant beside the text it was copied from.
const GuidRow kRows[] = {
    {kClassGLibBuffer, "{27DEA9DA-50D9-40E4-AE7C-212DD5A4CBD8}", "kClassGLibBuffer"},
    {kClassGLibWindow, "{16678C6F-6371-411C-90DB-2C1E8E68DDA2}", "kClassGLibWindow"},
    {kClassGLibBgMng, "{32011AE3-E50D-4617-A762-88D67FFD39C4}", "kClassGLibBgMng"},
    {kClassGLibIfCash, "{C4DC0E44-FD25-42C3-BD6C-ACC5311F02F5}", "kClassGLibIfCash"},
    {kClassGLibIfCash2, "{A43E20F6-ACB4-4541-81A8-73C505A164A0}", "kClassGLibIfCash2"},
    {kClassGLibIfCash3, "{0D6BE235-65D8-4506-A1EB-21F83FD27FCF}", "kClassGLibIfCash3"},
    {kClassGLibCounter, "{C11E5FEE-FF3B-4F17-AD66-CC3D2B45AB5A}", "kClassGLibCounter"},
    {kClassGLibRootJob, "{6D0C70E4-81EE-44A4-9BE0-E7FB5EBD5EBB}", "kClassGLibRootJob"},
    {kClassGLibMouse, "{76325993-C73A-4076-947D-749677A573A9}", "kClassGLibMouse"},
    {kClassGLibInput, "{4A9DE709-7E6C-40C8-92AA-F0871A0BA6C7}", "kClassGLibInput"},
    {kClassGLibFont, "{07543150-28E5-42B1-AD29-6E73E43449C5}", "kClassGLibFont"},
    {kClassGLibFontMaker, "{AC731F82-E109-4020-8ABF-F843600011BF}", "kClassGLibFontMaker"},
    {kClassGLibImageEffector, "{AB2AF5E2-0979-40AC-B9D3-FAAE37C2AA7F}", "kClassGLibImageEffector"},
    {kClassGLibCDBNode, "{8CE43E8D-0EB8-4AEB-8F04-F0654A681543}", "kClassGLibCDBNode"},
    {kClassGLibArchive2, "{9125B0FF-5004-40DE-8449-D3E52E0C6F95}", "kClassGLibArchive2"},
    {kClassGLibStreamMng, "{5125D981-20C2-4829-BD37-A2CAAD185A35}", "kClassGLibStreamMng"},
    {kClassGLibAlphaMap, "{5026B60E-1FDD-4B70-8AD7-68D99820DBCD}", "kClassGLibAlphaMap"},
    {kClassGLibDisplayDx9, "{AAA10809-83AD-441A-8FF1-768D13CF1892}", "kClassGLibDisplayDx9"},
    {kClassGLibDrawTarget2D, "{752A5A53-14DC-485E-8329-A54DA2996B38}", "kClassGLibDrawTarget2D"},
    {kClassGLibSpriteBg, "{9C5D811E-9F7C-409D-9ED8-A71D0DE83490}", "kClassGLibSpriteBg"},
    {kClassGLibSpriteBox, "{5BFEBB9A-BB39-4E28-8C10-664025DBD011}", "kClassGLibSpriteBox"},
    {kClassGLibSpriteEffector, "{22E6AACA-B550-4176-ACD1-83E96D948E4F}", "kClassGLibSpriteEffector"},
    {kClassGLibPcmDecorder, "{8962BA1F-A7DF-42C0-84AC-88A60A449EC9}", "kClassGLibPcmDecorder"},
    {kClassGLibPcmDevice, "{0DE4B913-D369-4DA6-B07C-69B41739E3DB}", "kClassGLibPcmDevice"},
    {kClassGLibMusicMng, "{713A7C21-FE77-43BF-931F-8514DE9D8C54}", "kClassGLibMusicMng"},
    {kClassGLibSeMng, "{193FF264-D198-4E2E-93D1-6B350536E2F9}", "kClassGLibSeMng"},
    {kClassGLibBg, "{DC8228A3-C240-4778-849F-A60ABF55ED48}", "kClassGLibBg"},
    {kClassGLibIfDebug, "{0E40FCAF-C5E0-491E-ADA3-8169C3E0C735}", "kClassGLibIfDebug"},
    {kClassGLibInstanceMng, "{466C2E43-D97D-47C5-8071-125E458654EF}", "kClassGLibInstanceMng"},
    {kClassGLibScenario, "{BB825D36-6D6A-4215-8F91-79C10906A4BB}", "kClassGLibScenario"},
    {kClassPgxLoader, "{40E6C2C3-8D92-4F89-A7E0-50C8BD2878D5}", "kClassPgxLoader"},
    {kClassBmpLoader, "{74B886BF-3E71-40FC-B3D5-4EE90B7AA019}", "kClassBmpLoader"},
    {kClassJpgLoader, "{CD5FE492-F2AB-44CD-A07C-6BE10171BDB0}", "kClassJpgLoader"},
    {kClassPngLoader, "{4018AD2A-55E8-4264-A67E-1DC29BE65D9E}", "kClassPngLoader"},
    {kClassSecureMng, "{4C564EFB-DE86-4847-9FEE-B9756ABE0D1E}", "kClassSecureMng"},
    {kInstanceIfDebug, "{0E40FCAF-C5E0-491E-ADA3-8169C3E0C735}", "kInstanceIfDebug"},
    {kInstanceStreamMng, "{5125D981-20C2-4829-BD37-A2CAAD185A35}", "kInstanceStreamMng"},
    {kInstanceDisplay, "{A5FB230E-D82E-4269-B2B7-790E8934B9B5}", "kInstanceDisplay"},
    {kInstanceRootJob, "{312BFAEB-A0C9-4EFB-A898-CD0993E56A3D}", "kInstanceRootJob"},
    {kInstanceCounter, "{379E9049-F8A7-44D8-A265-4D3ED0CE4A09}", "kInstanceCounter"},
    {kInstanceCounterInputQuery, "{E0B35BE0-8B7A-454A-96F1-47126EE7FCB4}", "kInstanceCounterInputQuery"},
    {kInstanceWindow, "{D1712FFB-899A-4F81-B79D-257A38683011}", "kInstanceWindow"},
    {kInstanceBgMng, "{8FE71A95-25C2-4810-A986-3E00912EB867}", "kInstanceBgMng"},
    {kInstanceMouse, "{DEE4E51C-DB54-4636-8C8E-34990A473373}", "kInstanceMouse"},
    {kInstanceInput, "{6F821835-6A1B-4256-9CAA-422DAB6C12E5}", "kInstanceInput"},
    {kInstancePcmDevice, "{6206EF30-C6BC-49D2-BFE8-AB1FE37E202D}", "kInstancePcmDevice"},
    {kInstanceMusicMng, "{EDD4E1D5-35A5-44C1-A26D-129525B3340D}", "kInstanceMusicMng"},
    {kInstanceSeMng, "{1D455386-2F56-4E0F-B880-EC1B9E943DB1}", "kInstanceSeMng"},
    {kInstanceFontMaker, "{69367612-58C6-4AB5-995C-E982939723BF}", "kInstanceFontMaker"},
    {kInstanceInstanceMng, "{466C2E43-D97D-47C5-8071-125E458654EF}", "kInstanceInstanceMng"},
    {kInstanceAppManager, "{6AB09AE0-DE07-4B5D-B257-575987E7CFE3}", "kInstanceAppManager"},
    {kInstanceFontMakerForText, "{87CE150D-FBE8-49F6-B8FF-631B2A815D28}", "kInstanceFontMakerForText"},
    {kInstanceImageCache, "{CBF77AC3-BF0C-44CA-9F93-5812BA3C7552}", "kInstanceImageCache"},
    {kFontIdDefaultBody, "{583F21A5-7F69-4ECB-A57D-B6EB6EC4EC6C}", "kFontIdDefaultBody"},
    {kFontIdDefaultRuby, "{9DC84D2E-3D74-4B61-ACA5-3227AF9A97E1}", "kFontIdDefaultRuby"},
};

// Both directions are needed: ToString alone would not show that Parse reads the fields back in
// the same order.
TEST(ClassGuids, ConstantsMatchTheirWrittenForm) {
    for (const GuidRow& row : kRows) {
        EXPECT_EQ(row.guid.ToString(), row.text) << row.name;
        GLibGUID parsed;
        // Parse reports success in its return value and delivers the GUID through its second
        // argument. ASSERT ends the test on failure, so parsed is compared only after a successful
        // parse.
        ASSERT_TRUE(GLibGUID::Parse(row.text, parsed)) << row.name;
        EXPECT_EQ(parsed, row.guid) << row.name;
    }
}

// Different GUIDs can share a 32-bit hash in general; the claim here covers the constants in the
// table. A new row that happens to collide fails this test even if its constant is right.
TEST(ClassGuids, DistinctGuidsHaveDistinctHashes) {
    std::set<std::string> texts;
    std::set<uint32_t> hashes;
    for (const GuidRow& row : kRows) {
        // A hash is checked only when its text is new. The row kInstanceStreamMng repeats the text
        // of kClassGLibStreamMng, so its equal hash is skipped and not taken for a collision.
        // Three of the 55 rows repeat an earlier text in this way, which leaves the 52 expected
        // below.
        if (texts.insert(row.text).second) {
            EXPECT_TRUE(hashes.insert(row.guid.GetHash()).second) << row.name;
        }
    }
    // Class and instance GUIDs shared by one service are the same value on purpose.
    EXPECT_EQ(texts.size(), 52u);
}

// Hashes worked out by hand from the formula: h = (g12 + g8) << 8; h = (h + g13 + g9 + D2) << 8;
// h = (h + g14 + g10) << 8; h += g15 + g11 + D3 + D1 (mod 2^32).
TEST(ClassGuids, HashByHand) {
    // The parts of a GUID enter the sum at different heights. Data1 and Data3 are added unshifted
    // and Data2 moves up 16 bits. The bytes g8 and g12 move up 24, where the carry is lost: of
    // 0xAD + 0xC3 = 0x170 only 0x70 remains in the top byte, before Data2 is added on.
    struct Case {
        GLibGUID guid;
        uint32_t hash;
    } cases[] = {
        // {0E40FCAF-C5E0-491E-ADA3-8169C3E0C735}: g8..15 = AD A3 81 69 C3 E0 C7 35
        // (0xC3 + 0xAD) << 8 = 0x17000; (0x17000 + 0xE0 + 0xA3 + 0xC5E0) << 8 = 0x2376300;
        // (0x2376300 + 0xC7 + 0x81) << 8 = 0x237644800, mod 2^32 0x37644800;
        // + 0x35 + 0x69 + 0x491E + 0x0E40FCAF = 0x45A58E6B
        {kClassGLibIfDebug, 0x45A58E6Bu},
        // A GUID of zeros hashes to 0; Data1 alone adds itself.
        {GLibGUID(0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}), 0u},
        {GLibGUID(0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}), 0x12345678u},
        // Data2 = 1 is shifted twice: 1 << 16.
        {GLibGUID(0, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}), 0x10000u},
    };
    // The cases carry no name, so the text of the GUID labels a failure.
    for (const Case& c : cases) EXPECT_EQ(c.guid.GetHash(), c.hash) << c.guid.ToString();
}

}  // namespace
