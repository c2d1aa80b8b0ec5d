/*
 * Checks a process-wide manager that maps GUIDs to factories and to shared service instances, and
 * the two helpers it sets up: a list of holders to discard and a tracker of live objects. Probe
 * objects write their release or discard into the shared log g_events, so ownership and order show
 * up as a list of strings. The fixture creates the manager before each of its tests, and some
 * tests destroy it early to read what teardown logged. The list and the tracker are also tested
 * alone, without a manager.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/debug_channel.h"
#include "foundation/glib_if_debug.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/glib_instance_mng.h"
#include "foundation/glib_interface_mng.h"
#include "tests/foundation/message_box_recorder.h"
#include "tests/foundation/probe_objects.h"

namespace {

using probe::g_events;
using probe::IGProbe;
using probe::IndexOf;
using probe::Probe;
using probe::ProbeFactory;

constexpr GLibGUID kTestClass(0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8});
constexpr GLibGUID kTestInstance(0x44444444, 0x5555, 0x6666, {1, 2, 3, 4, 5, 6, 7, 8});

// Two GUIDs with the same 32-bit hash: bytes 8 and 12 enter the hash only as a sum.
constexpr GLibGUID kHashTwinA(0x01020304, 0x0506, 0x0708, {9, 0, 0, 0, 1, 0, 0, 0});
// Here 9 + 1 and 10 + 0 both make 10, while the GUIDs themselves differ.
constexpr GLibGUID kHashTwinB(0x01020304, 0x0506, 0x0708, {10, 0, 0, 0, 0, 0, 0, 0});

// Owns the manager through an optional, so that a test can end its life in the middle of the body.
class InterfaceMngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is global, so entries left by an earlier test must go before the manager is
        // made.
        g_events.clear();
        owner_.emplace();
        mng = GetInterfaceMng();
        ASSERT_NE(mng, nullptr);
    }
    void TearDown() override { owner_.reset(); }
    // Destroys the manager early so that a test can check what teardown did. Afterwards mng
    // dangles and must not be used; the reset in TearDown then meets an empty optional and does
    // nothing.
    void TearDownManager() {
        owner_.reset();
        EXPECT_EQ(GetInterfaceMng(), nullptr);
    }

    IGInterfaceMng* mng = nullptr;

private:
    std::optional<GLibInterfaceMng> owner_;
};

TEST_F(InterfaceMngTest, UnknownClassOrNullFactoryFailAndLeaveTheSlot) {
    // Pointing the slot at itself gives a recognisable non-null value, so a failed call that wrote
    // anything, even null, would be noticed.
    void* slot = &slot;
    EXPECT_EQ(mng->CreateInstance(kTestClass, &slot), kGFail);
    EXPECT_EQ(slot, &slot);

    // A null factory is accepted and takes the place for this GUID, so creation fails just as for
    // an unknown class.
    ASSERT_EQ(mng->RegisterFactory(kTestClass, nullptr), kGOk);
    EXPECT_EQ(mng->FindFactory(kTestClass), nullptr);
    EXPECT_EQ(mng->CreateInstance(kTestClass, &slot), kGFail);
    ASSERT_EQ(mng->RegisterFactory(kTestClass, new ProbeFactory("late")), kGOk);  // the empty entry stays first
    EXPECT_EQ(mng->FindFactory(kTestClass), nullptr);

    ASSERT_EQ(mng->RegisterFactory(kTestInstance, new probe::NullFactory), kGOk);
    // A factory that exists but yields no object gives kGNoObject, which callers can tell from the
    // kGFail of a class without a factory.
    EXPECT_EQ(mng->CreateInstance(kTestInstance, &slot), kGNoObject);
    EXPECT_EQ(slot, &slot);
}

TEST_F(InterfaceMngTest, FirstFactoryStaysAndCreatedObjectsCarryOneReference) {
    auto* first = new ProbeFactory("first");
    ASSERT_EQ(mng->RegisterFactory(kTestClass, first), kGOk);
    ASSERT_EQ(mng->RegisterFactory(kTestClass, new ProbeFactory("second")), kGOk);
    // The manager takes over the reference that comes with new, even when it refuses the factory,
    // so callers must not free it themselves.
    EXPECT_EQ(g_events, (std::vector<std::string>{"released second"}));  // refused and freed
    EXPECT_EQ(mng->FindFactory(kTestClass), first);

    ref_ptr<IGProbe> made;
    ASSERT_EQ(CreateInstance(kTestClass, made), kGOk);
    EXPECT_EQ(made->GetName(), "first object");
    // The only reference is the one in made, so the Release below destroys the object at once.
    EXPECT_EQ(static_cast<Probe*>(made.Get())->GetRefCount(), 1);
    EXPECT_EQ(first->created, 1);
    made.Release();
    // "released second" already stands at index 0, which puts this release at 1.
    EXPECT_EQ(IndexOf("released first object"), 1);
}

TEST_F(InterfaceMngTest, LastInstanceWinsAndNullRemoves) {
    void* slot = &slot;
    EXPECT_EQ(mng->GetInstance(kTestInstance, &slot), kGFail);
    EXPECT_EQ(slot, &slot);

    ASSERT_EQ(mng->RegisterInstance(kTestInstance, new Probe("a")), kGOk);
    ASSERT_EQ(mng->RegisterInstance(kTestInstance, new Probe("b")), kGOk);
    // Registering b drops the manager's reference to a, its only one, so a is freed at once.
    EXPECT_EQ(g_events, (std::vector<std::string>{"released a"}));
    ref_ptr<IGProbe> found;
    ASSERT_EQ(mng->GetInstance(kTestInstance, found.PrepareOutPtr()), kGOk);
    EXPECT_EQ(found->GetName(), "b");
    // One reference belongs to the manager and one to found.
    EXPECT_EQ(static_cast<Probe*>(found.Get())->GetRefCount(), 2);

    ASSERT_EQ(mng->RegisterInstance(kTestInstance, nullptr), kGOk);
    EXPECT_EQ(mng->GetInstance(kTestInstance, &slot), kGFail);
    // Removing the entry took away only the manager's reference; b lived on through found until
    // this point.
    found.Release();
    EXPECT_EQ(g_events.back(), "released b");
}

TEST_F(InterfaceMngTest, GuidsWithEqualHashesAreDifferentKeys) {
    // Preconditions: if the hash function changed and the twins no longer collided, the rest would
    // pass without testing anything.
    ASSERT_EQ(kHashTwinA.GetHash(), kHashTwinB.GetHash());
    ASSERT_NE(kHashTwinA, kHashTwinB);
    auto* a = new ProbeFactory("a");
    auto* b = new ProbeFactory("b");
    ASSERT_EQ(mng->RegisterFactory(kHashTwinA, a), kGOk);
    ASSERT_EQ(mng->RegisterFactory(kHashTwinB, b), kGOk);
    EXPECT_EQ(mng->FindFactory(kHashTwinA), a);
    EXPECT_EQ(mng->FindFactory(kHashTwinB), b);

    ASSERT_EQ(mng->RegisterInstance(kHashTwinA, new Probe("a")), kGOk);
    ASSERT_EQ(mng->RegisterInstance(kHashTwinB, new Probe("b")), kGOk);
    ref_ptr<IGProbe> found;
    ASSERT_EQ(mng->GetInstance(kHashTwinA, found.PrepareOutPtr()), kGOk);
    // A lookup that compared hashes alone would have let b replace a.
    EXPECT_EQ(found->GetName(), "a");
}

TEST_F(InterfaceMngTest, InitialisationRegistersTheManagersOwnServices) {
    EXPECT_NE(mng->FindFactory(kClassGLibIfDebug), nullptr);
    EXPECT_NE(mng->FindFactory(kClassGLibInstanceMng), nullptr);
    ref_ptr<IGInstanceMng> instances;
    EXPECT_EQ(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr()), kGOk);
    ASSERT_NE(mng->GetDebug(), nullptr);
    // The tracker's holder is filled at once, whatever GUID a later caller passes.
    EXPECT_EQ(GLibIfSingleton<IGIfDebug>::GetInstance(kTestInstance), mng->GetDebug());
    EXPECT_EQ(CreateInterfaceMng(), kGFail);  // one manager per process
    EXPECT_EQ(GetInterfaceMng(), mng);
}

TEST_F(InterfaceMngTest, AllocAndFreeUseTheProgramsHeap) {
    auto* block = static_cast<uint8_t*>(mng->Alloc(64));
    ASSERT_NE(block, nullptr);
    // Touches the last of the 64 bytes, so the whole size has to be usable.
    block[63] = 1;
    mng->Free(block);
}

TEST_F(InterfaceMngTest, TeardownGoesFactoriesHoldersServicesThenTracker) {
    // Boxes go into the same log as the releases, which lets a single list prove the order of
    // both.
    SetMessageBoxHandler([](const std::string& text, const std::string&, MessageBoxKind) {
        g_events.push_back("box " + text);
        return true;
    });
    ASSERT_EQ(mng->RegisterFactory(kTestClass, new ProbeFactory("factory")), kGOk);
    ASSERT_EQ(mng->RegisterInstance(kTestInstance, new Probe("service")), kGOk);
    ref_ptr<IGInstanceMng> instances;
    ASSERT_EQ(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr()), kGOk);
    ASSERT_EQ(instances->AddInstance(new probe::ProbeContainer("older holder")), kGOk);
    ASSERT_EQ(instances->AddInstance(new probe::ProbeContainer("newer holder")), kGOk);
    // The test's own reference must go first, or it would keep the holder list alive beyond the
    // teardown under test.
    instances.Release();
    // These two ids are never released, so the tracker finds a count of 2 when it goes.
    mng->GetDebug()->OnCreate(0x10);
    mng->GetDebug()->OnCreate(0x20);

    SetDebugChannelOpen(true);  // the lines go to the debug channel

    testing::internal::CaptureStderr();
    TearDownManager();
    const std::string debugOutput = testing::internal::GetCapturedStderr();
    // Channel and handler are global, so both are put back before the checks.
    SetDebugChannelOpen(false);
    SetMessageBoxHandler(nullptr);

    // The service was registered before either holder but goes after both, and the holders go
    // newest first.
    EXPECT_EQ(g_events, (std::vector<std::string>{"released factory", "discarded newer holder",
                                                   "discarded older holder", "released service",
                                                   "box InterfaceResource Left:( 2 )"}));
    EXPECT_EQ(debugOutput, "DWORD breakpoint[]={\n0x00000010,0x00000020,0 };\n");
}

TEST_F(InterfaceMngTest, TeardownWithoutTrackedObjectsShowsNoBox) {
    MessageBoxRecorder boxes;
    mng->GetDebug()->OnCreate(1);  // a count of one is not reported
    TearDownManager();
    // One leftover id stays silent, while two gave a box in the test before.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(InstanceMng, AddMovesToTheEndAndDiscardAllGoesNewestFirst) {
    // No fixture here, so the shared log is cleared by hand.
    g_events.clear();
    ref_ptr<GLibInstanceMng> instances(new GLibInstanceMng);
    ref_ptr<IGInstance> a(new probe::ProbeContainer("a"));
    ref_ptr<IGInstance> b(new probe::ProbeContainer("b"));
    ASSERT_EQ(instances->AddInstance(a.Get()), kGOk);
    ASSERT_EQ(instances->AddInstance(b.Get()), kGOk);
    ASSERT_EQ(instances->AddInstance(a.Get()), kGOk);  // removes (discarding) and appends again
    EXPECT_EQ(g_events, (std::vector<std::string>{"discarded a"}));
    // Adding a, b and a again leaves b, a: the repeat moves a to the end instead of listing it
    // twice.
    EXPECT_EQ(instances->GetList(), (std::vector<IGInstance*>{b.Get(), a.Get()}));
    ref_ptr<IGInstance> stranger(new probe::ProbeContainer("stranger"));
    // Removing something that was never added counts as success.
    ASSERT_EQ(instances->RemoveInstance(stranger.Get()), kGOk);
    g_events.clear();
    ASSERT_EQ(instances->DiscardAll(), kGOk);
    EXPECT_EQ(g_events, (std::vector<std::string>{"discarded a", "discarded b"}));
    EXPECT_TRUE(instances->GetList().empty());
}

TEST(IfDebug, ReportsDoubleCreationAndUnknownReleaseAndListsTenAPerLine) {
    MessageBoxRecorder boxes;
    SetDebugChannelOpen(true);  // the lines go to the debug channel
    testing::internal::CaptureStderr();
    {
        ref_ptr<GLibIfDebug> tracker(new GLibIfDebug);
        tracker->OnCreate(5);
        tracker->OnCreate(5);
        tracker->OnRelease(6);
        // One box for the second creation of 5, one for the release of the unknown 6.
        EXPECT_EQ(boxes.boxes.size(), 2u);
        // The repeated creation is not counted twice, and the unknown release takes nothing away.
        EXPECT_EQ(tracker->GetLiveCount(), 1);
        // Ids 100 to 110 are 11 more, so 12 are left with id 5: ten fill the first line, two go on
        // the next before the closing 0.
        for (uint32_t id = 100; id < 111; ++id) tracker->OnCreate(id);
        // Leaves room for just the box shown when the tracker is destroyed at the end of this
        // block.
        boxes.boxes.clear();
    }
    const std::string out = testing::internal::GetCapturedStderr();
    SetDebugChannelOpen(false);
    EXPECT_EQ(out,
              "DWORD breakpoint[]={\n0x00000005,0x00000064,0x00000065,0x00000066,0x00000067,0x00000068,0x00000069,"
              "0x0000006a,0x0000006b,0x0000006c,\n0x0000006d,0x0000006e,0 };\n");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "InterfaceResource Left:( 12 )");
}

// The inner owner finds a manager already there, so its destructor must not take that one down;
// otherwise mng would dangle in the checks that follow.
TEST_F(InterfaceMngTest, AScopedOwnerThatFindsAManagerLeavesItToItsMaker) {
    { const GLibInterfaceMng inner; }
    EXPECT_EQ(GetInterfaceMng(), mng);
    EXPECT_NE(mng->FindFactory(kClassGLibIfDebug), nullptr);
}

}  // namespace
