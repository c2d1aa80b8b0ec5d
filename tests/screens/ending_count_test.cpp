// Counting the endings in the global data.
#include "screens/ending/ending_count.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/cdb_data.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"

namespace {

// One call of CountEnding with the two counters before and after it.
struct CountCase {
    const char* code;
    int32_t countBefore;    // "exitcount"
    int32_t flagBefore;     // "exitflags/<code>" (-1: not there)
    int32_t countAfter;
    int32_t flagAfter;      // -1: still not there
};

// The total rises for every code, the code's own counter only for known ones: "sara" takes 4 and 2
// to 5 and 3, while "dawn" moves only the total, from 2 to 3. Codes are case-sensitive, so "Mio"
// is unknown. INT32_MAX checks that the limit is applied without an overflowing addition.
TEST(EndingCountTest, EveryEndingCountsAndTheKnownOnesAlsoOnTheirOwnUpTo9999) {
    for (const CountCase& c : {CountCase{"mio", 0, -1, 1, 1}, CountCase{"sara", 4, 2, 5, 3},
                               CountCase{"harem", 9998, 9998, 9999, 9999}, CountCase{"harem", 9999, 9999, 9999, 9999},
                               CountCase{"dawn", 2, -1, 3, -1}, CountCase{"Mio", 0, -1, 1, -1},
                               CountCase{"", 0, -1, 1, -1},
                               // A global save may hold any count: it comes back to the most.
                               CountCase{"mio", 12000, 10000, 9999, 9999},
                               CountCase{"sara", INT32_MAX, INT32_MAX, 9999, 9999}}) {
        ref_ptr<IGCDBNode> system(new GLibCDBNode());
        ref_ptr<GLibScenario> player(new GLibScenario());
        ASSERT_EQ(player->Init(system.Get(), false), kGOk);
        IGCDBNode* global = player->GetGlobalCDB();
        const std::string flag = std::string("exitflags/") + c.code;
        ASSERT_EQ(global->GetLongData("exitcount")->SetValue(c.countBefore), kGOk);
        // With -1 the entry is not created, so the call meets a global node without it.
        if (c.flagBefore >= 0) {
            ASSERT_EQ(global->GetLongData(flag.c_str())->SetValue(c.flagBefore), kGOk);
        }

        CountEnding(*player, c.code);

        EXPECT_EQ(FindCDBLong(global, "exitcount"), c.countAfter) << c.code << " " << c.countBefore;
        // Looks for the entry itself, so an entry created with the value 0 would fail too.
        if (c.flagAfter < 0)
            EXPECT_EQ(global->FindData(flag.c_str()), nullptr) << c.code;
        else
            EXPECT_EQ(FindCDBLong(global, flag.c_str()), c.flagAfter) << c.code << " " << c.flagBefore;
        ASSERT_EQ(player->Uninit(), kGOk);
    }
}

}  // namespace
