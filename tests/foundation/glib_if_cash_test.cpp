/*
 * Checks caches that hold objects by key, within a size budget, in order of use. An object reports
 * its own release in g_cashEvents and a monitor counts removals, so a test can tell an entry that
 * left from an object that was freed. Add may push out older entries, and Trim does the same on
 * request: it counts from the most recently used end and passes over objects that something else
 * still holds. The final test tries number and GUID keys in place of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/glib_if_cash.h"

namespace {

// Destructors append here, so the list shows which objects died and in what order; SetUp clears it
// for the fixture's tests.
std::vector<std::string> g_cashEvents;

class Cached : public GLibUnknown<IUnknown> {
public:
    explicit Cached(std::string name) : name_(std::move(name)) {}
    ~Cached() override { g_cashEvents.push_back("freed " + name_); }

private:
    std::string name_;
};

// Records what the cache tells its monitor, and otherwise behaves as the default one.
class RecordingMonitor : public GLibIfCashDefMonitor {
public:
    [[nodiscard]] GResult OnRemove(IUnknown*) override {
        ++removed;
        return kGOk;
    }
    [[nodiscard]] GResult OnTouch(IUnknown*) override {
        ++touched;
        return kGOk;
    }
    int removed = 0;
    int touched = 0;
};

class GLibIfCashTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_cashEvents.clear();
        cache = ref_ptr<GLibIfCash>(new GLibIfCash);
        monitor = ref_ptr<RecordingMonitor>(new RecordingMonitor);
        ASSERT_EQ(cache->SetMonitor(monitor.Get()), kGOk);
    }

    // Adds an object that only the cache holds.
    void AddOwned(const char* name, uint32_t size) { ASSERT_EQ(cache->Add(name, new Cached(name), size, 0), kGOk); }

    ref_ptr<GLibIfCash> cache;
    ref_ptr<RecordingMonitor> monitor;
};

TEST_F(GLibIfCashTest, AddingUnderAKeyAgainReplacesTheEntryAndReleasesTheFirstObject) {
    ASSERT_EQ(cache->Initialize(100), kGOk);
    AddOwned("a", 1);
    ASSERT_EQ(cache->Add("a", new Cached("second"), 1, 7), kGOk);
    // Replacing counts as a removal: the monitor hears of it once, and the first object is freed
    // while the second stays.
    EXPECT_EQ(g_cashEvents, std::vector<std::string>{"freed a"});
    EXPECT_EQ(monitor->removed, 1);
    EXPECT_EQ(cache->GetEntryCount(), 1u);
    ref_ptr<IUnknown> found;
    ASSERT_EQ(cache->Find("a", found), kGOk);
    EXPECT_TRUE(found.IsValid());
}

TEST_F(GLibIfCashTest, TrimKeepsTheMostRecentlyUsedWithinTheBudget) {
    ASSERT_EQ(cache->Initialize(25), kGOk);
    AddOwned("first", 10);
    AddOwned("second", 10);
    AddOwned("third", 10);
    EXPECT_FALSE(cache->Contains("first"));
    EXPECT_TRUE(cache->Contains("second"));
    EXPECT_TRUE(cache->Contains("third"));
    GLibIfCashStats stats;
    EXPECT_EQ(cache->GetStats(&stats), kGFail);  // it fills the record and says so with a failure code
    // The last trim counted from the new end: third 10, second 20, first 30. Only 30 is over 25,
    // so two entries and 20 units stay.
    EXPECT_EQ(stats.entriesSeen, 3u);
    EXPECT_EQ(stats.entriesKept, 2u);
    EXPECT_EQ(stats.sizeSeen, 30u);
    EXPECT_EQ(stats.sizeKept, 20u);
    EXPECT_EQ(g_cashEvents, std::vector<std::string>{"freed first"});
}

TEST_F(GLibIfCashTest, FindMakesAnEntryTheMostRecentlyUsed) {
    ASSERT_EQ(cache->Initialize(25), kGOk);
    AddOwned("first", 10);
    AddOwned("second", 10);
    ref_ptr<IUnknown> found;
    ASSERT_EQ(cache->Find("first", found), kGOk);
    // An object held elsewhere uses no budget. Without this release, second and third would count
    // 20 of 25 and second would stay.
    found.Release();
    AddOwned("third", 10);
    EXPECT_TRUE(cache->Contains("first"));
    EXPECT_FALSE(cache->Contains("second"));
}

TEST_F(GLibIfCashTest, AnObjectHeldElsewhereIsNeverEvictedAndUsesNoBudget) {
    ASSERT_EQ(cache->Initialize(15), kGOk);
    ref_ptr<IUnknown> held(new Cached("held"));
    ASSERT_EQ(cache->Add("held", held.Get(), 10, 0), kGOk);
    AddOwned("a", 10);
    AddOwned("b", 10);
    EXPECT_TRUE(cache->Contains("held"));
    EXPECT_TRUE(cache->Contains("b"));
    // held is not counted; b brings the total to 10 and a to 20, over the budget of 15.
    EXPECT_FALSE(cache->Contains("a"));
    // A found reference is the finder's own: while it lives the entry is safe too.
    ref_ptr<IUnknown> found;
    ASSERT_EQ(cache->Find("b", found), kGOk);
    ASSERT_EQ(cache->SetBudget(0), kGOk);
    ASSERT_EQ(cache->Trim(), kGOk);
    EXPECT_TRUE(cache->Contains("b"));
    found.Release();
    // The cache is now the sole holder of b, so its 10 units count against a budget of 0.
    ASSERT_EQ(cache->Trim(), kGOk);
    EXPECT_FALSE(cache->Contains("b"));
    EXPECT_TRUE(cache->Contains("held"));
}

TEST_F(GLibIfCashTest, NamesThatShareAHashAreDifferentKeys) {
    // 'A' * 97 + 'z' == 'B' * 97 + 0x19: the two names hash alike.
    ASSERT_EQ(keyName::Hash("Az"), keyName::Hash("B\x19"));
    ASSERT_EQ(cache->Initialize(100), kGOk);
    AddOwned("Az", 1);
    // Both names hash to 6427, so the lookup has to compare the names themselves.
    EXPECT_FALSE(cache->Contains("B\x19"));
    ref_ptr<IUnknown> found;
    EXPECT_EQ(cache->Find("B\x19", found), kGFail);
    AddOwned("B\x19", 1);
    EXPECT_EQ(cache->GetEntryCount(), 2u);
    EXPECT_TRUE(g_cashEvents.empty());
}

TEST_F(GLibIfCashTest, FindOfAnUnknownKeyFailsAndLeavesTheReferenceAlone) {
    ref_ptr<IUnknown> out(new Cached("kept"));
    // After a miss the reference still holds the earlier object, so a caller has to test the
    // result code, not the reference.
    EXPECT_EQ(cache->Find("missing", out), kGFail);
    EXPECT_TRUE(out.IsValid());
}

TEST_F(GLibIfCashTest, ClearReleasesEveryObjectWithoutTellingTheMonitor) {
    ASSERT_EQ(cache->Initialize(100), kGOk);
    AddOwned("a", 1);
    AddOwned("b", 1);
    AddOwned("c", 1);
    ASSERT_EQ(cache->Clear(), kGOk);
    EXPECT_EQ(g_cashEvents.size(), 3u);
    EXPECT_EQ(monitor->removed, 0);
    // Clear also sets the budget to 0, which is why the entry added next has size 0: a size of 1
    // would be pushed out.
    EXPECT_EQ(cache->GetBudget(), 0u);
    EXPECT_EQ(cache->GetEntryCount(), 0u);
    // The use list is empty as well: new entries link up from scratch.
    AddOwned("d", 0);
    EXPECT_TRUE(cache->Contains("d"));
}

TEST_F(GLibIfCashTest, RemovingTheEndsOfTheUseListKeepsTheRestLinked) {
    ASSERT_EQ(cache->Initialize(100), kGOk);
    AddOwned("a", 1);
    AddOwned("b", 1);
    AddOwned("c", 1);
    ASSERT_EQ(cache->Remove("a"), kGOk);  // the least recently used end
    ASSERT_EQ(cache->Remove("c"), kGOk);  // the most recently used end
    ASSERT_EQ(cache->Remove("zz"), kGOk);
    EXPECT_EQ(monitor->removed, 2);
    AddOwned("d", 1);
    // Counting from d gives 1 and then b gives 2, over the budget of 1. This trim walks through
    // the links that the two removals had to repair.
    ASSERT_EQ(cache->SetBudget(1), kGOk);
    ASSERT_EQ(cache->Trim(), kGOk);
    EXPECT_TRUE(cache->Contains("d"));
    EXPECT_FALSE(cache->Contains("b"));
}

TEST_F(GLibIfCashTest, BudgetZeroEvictsEveryPurgeableEntryWithASizeAndAllOlderOnes) {
    ASSERT_EQ(cache->Initialize(0), kGOk);
    AddOwned("costly", 1);
    AddOwned("free", 0);
    EXPECT_TRUE(cache->Contains("free"));
    EXPECT_FALSE(cache->Contains("costly"));
    // Once over budget, even an entry of size 0 further towards the old end goes.
    AddOwned("costly", 1);
    // costly brings the total to 1, over 0. free adds nothing, but the total is still over when it
    // is reached, so it goes too.
    ASSERT_EQ(cache->Trim(), kGOk);
    EXPECT_FALSE(cache->Contains("free"));
}

TEST_F(GLibIfCashTest, SetMonitorRefusesNull) {
    EXPECT_EQ(cache->SetMonitor(nullptr), kGFail);
    EXPECT_EQ(cache->SetMonitor(new GLibIfCashDefMonitor), kGOk);
}

TEST(GLibIfCashKeys, NumberAndGuidCachesKeyByTheirWholeKey) {
    ref_ptr<GLibIfCash2> numbers(new GLibIfCash2);
    ASSERT_EQ(numbers->Initialize(10), kGOk);
    ASSERT_EQ(numbers->Add(7, new Cached("seven"), 1, 0), kGOk);
    EXPECT_TRUE(numbers->Contains(7));
    EXPECT_FALSE(numbers->Contains(8));
    // Keys are 64 bits wide: one that differs only above bit 31 is another key.
    EXPECT_FALSE(numbers->Contains(7 + (uint64_t(1) << 32)));
    ASSERT_EQ(numbers->Add(7 + (uint64_t(1) << 32), new Cached("seven, higher"), 1, 0), kGOk);
    EXPECT_TRUE(numbers->Contains(7));

    ref_ptr<GLibIfCash3> guids(new GLibIfCash3);
    ASSERT_EQ(guids->Initialize(10), kGOk);
    // Bytes 8 and 12 add up to 12 in both GUIDs: 4 + 8 here, 5 + 7 below.
    const GLibGUID a(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11});
    // Same engine hash (bytes 8 and 12 are summed), different GUID.
    const GLibGUID b(1, 2, 3, {5, 5, 6, 7, 7, 9, 10, 11});
    ASSERT_EQ(a.GetHash(), b.GetHash());
    ASSERT_EQ(guids->Add(a, new Cached("a"), 1, 0), kGOk);
    EXPECT_TRUE(guids->Contains(a));
    EXPECT_FALSE(guids->Contains(b));
}

}  // namespace
