#include "foundation/ref_ptr.h"

#include <gtest/gtest.h>

namespace {

class IGProbe : public IUnknown {};

class Probe : public GLibUnknown<IGProbe> {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

class Plain : public GLibObject {
public:
    explicit Plain(int* deaths) : deaths_(deaths) {}
    ~Plain() override { ++*deaths_; }

private:
    int* deaths_;
};

TEST(RefPtr, NewObjectCountsFromZeroAndQueryInterfaceFails) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    EXPECT_EQ(p->GetRefCount(), 0);
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(p->QueryInterface(GLibGUID(), &out), kGFail);
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(p->AddRef(), 1);
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, CopiesShareOneHolderAndTheObjectCountStaysOne) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    {
        ref_ptr<IGProbe> a(p);
        ref_ptr<IGProbe> b(a);
        ref_ptr<IGProbe> c;
        c = b;
        c = c;  // self-assignment changes nothing
        EXPECT_EQ(a.GetHolder(), c.GetHolder());
        EXPECT_EQ(a.GetHolder()->strong, 3);
        EXPECT_EQ(a.GetHolder()->total, 3);
        EXPECT_EQ(p->GetRefCount(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, EmptyAndDeadReferencesCopyAsEmpty) {
    ref_ptr<IGProbe> empty;
    ref_ptr<IGProbe> copy(empty);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetHolder(), nullptr);

    int deaths = 0;
    ref_ptr<IGProbe> strong(new Probe(&deaths));
    ref_ptr<IGProbe> weak;
    EXPECT_TRUE(weak.Share(strong, true));
    strong.Release();
    EXPECT_EQ(deaths, 1);
    ref_ptr<IGProbe> fromDead(weak);
    EXPECT_FALSE(fromDead.IsValid());
    EXPECT_EQ(fromDead.GetHolder(), nullptr);
}

TEST(RefPtr, PreparedOutSlotLeftUnfilledIsNonEmptyButInvalid) {
    ref_ptr<IGProbe> slot;
    slot.PrepareOutPtr();
    EXPECT_NE(slot.GetHolder(), nullptr);
    EXPECT_FALSE(slot.IsValid());
    EXPECT_EQ(slot.Get(), nullptr);

    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->AddRef();  // a creator hands over one reference
    *slot.PrepareOutPtr() = static_cast<IUnknown*>(p);
    EXPECT_EQ(slot.Get(), p);
    slot.Release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, RawPointerReferenceReturnsTheCountItFound) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->AddRef();
    { ref_ptr<IGProbe> r(p); EXPECT_EQ(p->GetRefCount(), 2); }
    EXPECT_EQ(p->GetRefCount(), 1);
    p->Release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, PlainObjectsAreDeletedUnlessNotOwned) {
    int deaths = 0;
    { ref_ptr<Plain> r(new Plain(&deaths)); }
    EXPECT_EQ(deaths, 1);
    Plain kept(&deaths);
    { ref_ptr<Plain> r(&kept, false); }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
