/*
 * Checks holders that look a service up in the interface manager once and keep the answer per
 * interface type. The first GetInstance asks the manager, and later calls return what was kept,
 * even when it was null. Destroying the manager empties the holders, so the fixture can stop and
 * start it in mid-test. A second form of GetInstance creates and registers a missing service, and
 * SetInstance puts one in place of the old.
 */
#include "foundation/glib_if_singleton.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/foundation/probe_objects.h"

namespace {

using probe::g_events;
using probe::IGProbe;

// Service interfaces of their own, so that each test's holder starts empty.
class IGDisplayLike : public IGProbe {};
class IGStreamLike : public IGProbe {};
class IGCounterLike : public IGProbe {};
using DisplayLike = probe::BasicProbe<IGDisplayLike>;
using StreamLike = probe::BasicProbe<IGStreamLike>;
using CounterLike = probe::BasicProbe<IGCounterLike>;

constexpr GLibGUID kDisplay(0xA0000001, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});
constexpr GLibGUID kOther(0xA0000002, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});
constexpr GLibGUID kStreamClass(0xA0000003, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});
constexpr GLibGUID kCounter(0xA0000004, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1});

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Start();
    }
    void TearDown() override { Stop(); }
    void Start() {
        // The manager has to exist before GetInterfaceMng is asked for it.
        owner_.emplace();
        mng = GetInterfaceMng();
    }
    void Stop() { owner_.reset(); }
    IGInterfaceMng* mng = nullptr;

private:
    // An optional lets a test destroy the manager and build another without leaving the fixture.
    std::optional<GLibInterfaceMng> owner_;
};

TEST_F(SingletonTest, AskedBeforeRegistrationStaysNullUntilTeardownEmptiesIt) {
    using Holder = GLibIfSingleton<IGDisplayLike>;
    // Nothing is registered yet, so the holder keeps null and the registration below comes too
    // late for it.
    EXPECT_EQ(Holder::GetInstance(kDisplay), nullptr);
    auto* display = new DisplayLike;
    ASSERT_EQ(mng->RegisterInstance(kDisplay, display), kGOk);
    EXPECT_EQ(Holder::GetInstance(kDisplay), nullptr);  // the first answer is kept

    Stop();  // teardown discarded the holder's container
    Start();
    ASSERT_EQ(mng->RegisterInstance(kDisplay, display = new DisplayLike), kGOk);
    EXPECT_EQ(Holder::GetInstance(kDisplay), display);
    EXPECT_EQ(Holder::GetInstance(kOther), display);  // the GUID only counts when a container is made
}

TEST_F(SingletonTest, WithoutAManagerNothingIsKept) {
    using Holder = GLibIfSingleton<IGDisplayLike>;
    Stop();
    // Null is returned but not kept: with no manager there was nobody to ask, so the call after
    // Start finds the display.
    EXPECT_EQ(Holder::GetInstance(kDisplay), nullptr);
    Start();
    auto* display = new DisplayLike;
    ASSERT_EQ(mng->RegisterInstance(kDisplay, display), kGOk);
    EXPECT_EQ(Holder::GetInstance(kDisplay), display);
}

TEST_F(SingletonTest, StreamManagerVariantCreatesAndRegistersOnFirstUse) {
    using Holder = GLibIfSingleton<IGStreamLike>;
    auto* factory = new probe::BasicProbeFactory<StreamLike>("stream manager");
    ASSERT_EQ(mng->RegisterFactory(kStreamClass, factory), kGOk);
    IGStreamLike* first = Holder::GetInstance(kStreamClass, kStreamClass);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Holder::GetInstance(kStreamClass, kStreamClass), first);
    // The second call was answered by the holder, so the factory ran once.
    EXPECT_EQ(factory->created, 1);
    ref_ptr<IGProbe> registered;
    ASSERT_EQ(mng->GetInstance(kStreamClass, registered.PrepareOutPtr()), kGOk);
    // The new object is also registered, so asking the manager directly gives the same one.
    EXPECT_EQ(registered.Get(), first);
}

TEST_F(SingletonTest, SetInstanceReplacesTheContainerAndRegisters) {
    using Holder = GLibIfSingleton<IGCounterLike>;
    Holder::SetInstance(kCounter, new CounterLike("old counter"));
    Holder::SetInstance(kCounter, new CounterLike("new counter"));
    // The old counter lost its container's reference and its registration.
    EXPECT_EQ(g_events, (std::vector<std::string>{"released old counter"}));
    ASSERT_NE(Holder::GetInstance(kCounter), nullptr);
    EXPECT_EQ(Holder::GetInstance(kCounter)->GetName(), "new counter");
    ref_ptr<IGProbe> registered;
    ASSERT_EQ(mng->GetInstance(kCounter, registered.PrepareOutPtr()), kGOk);
    EXPECT_EQ(registered->GetName(), "new counter");
}

}  // namespace
