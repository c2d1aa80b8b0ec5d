/*
 * Tests ref_ptr together with the holder object that its copies share. The holder keeps two
 * counts: strong references keep the object alive, while the total also includes weak ones and
 * keeps the holder alive. The object's own reference count is separate, and a whole family of
 * copies accounts for just one of it. The probe classes record destruction in a log or counter
 * owned by the test, which lets the tests check both whether and in which order things die.
 */
#include "foundation/ref_ptr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class IGProbe : public IUnknown {};

class Probe : public GLibUnknown<IGProbe> {
public:
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    ~Probe() override { log_->push_back("object"); }

    // A reference the object keeps to itself, released from its own destructor.
    ref_ptr<IGProbe> self;

private:
    // Not owned. The log must outlive the probe, since the destructor writes to it; the tests
    // therefore declare it before any reference.
    std::vector<std::string>* log_;
};

// Counts deletions of an object that is built on GLibObject instead of GLibUnknown.
class Plain : public GLibObject {
public:
    explicit Plain(int* deaths) : deaths_(deaths) {}
    ~Plain() override { ++*deaths_; }

private:
    int* deaths_;
};

// A holder that reports its own deletion.
class LoggingHolder : public com_ref_object {
public:
    LoggingHolder(IUnknown* obj, std::vector<std::string>* log) : com_ref_object(obj), log_(log) {}
    ~LoggingHolder() override { log_->push_back("holder"); }

private:
    std::vector<std::string>* log_;
};

TEST(RefPtr, NewObjectCountsFromZeroAndQueryInterfaceFails) {
    std::vector<std::string> log;
    auto* p = new Probe(&log);
    EXPECT_EQ(p->GetRefCount(), 0);
    // A recognisable dummy value, so the check below can tell that a failed query leaves the
    // output untouched.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(p->QueryInterface(GLibGUID(), &out), kGFail);
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(p->AddRef(), 1);
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(RefPtr, ReleaseBelowZeroReturnsTheCountAndDeletesNothing) {
    std::vector<std::string> log;
    auto* p = new Probe(&log);
    p->AddRef();
    p->AddRef();
    // Going from 2 to 1 deletes nothing; only the Release that reaches 0 destroys the object.
    EXPECT_EQ(p->Release(), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(RefPtr, CopiesShareOneHolderAndGoObjectFirstThenHolder) {
    std::vector<std::string> log;
    auto* p = new Probe(&log);
    p->AddRef();  // the reference a creator hands over
    {
        // With a holder passed in, the reference takes over the count of 1 that p already has,
        // which is why GetRefCount is still 1 after two more copies.
        ref_ptr<IGProbe> a(p, true, new LoggingHolder(p, &log));
        ref_ptr<IGProbe> b(a);
        ref_ptr<IGProbe> c;
        c = b;
        ref_ptr<IGProbe>& same = c;
        c = same;  // self-assignment changes nothing
        EXPECT_EQ(a.GetHolder(), c.GetHolder());
        EXPECT_EQ(a.GetHolder()->strong, 3);
        EXPECT_EQ(a.GetHolder()->total, 3);
        EXPECT_EQ(p->GetRefCount(), 1);
        b.Release();
        a.Release();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(c.GetHolder()->strong, 1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"object", "holder"}));
}

TEST(RefPtr, EmptyAndDeadReferencesCopyAsEmpty) {
    ref_ptr<IGProbe> empty;
    ref_ptr<IGProbe> copy(empty);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetHolder(), nullptr);

    std::vector<std::string> log;
    ref_ptr<IGProbe> strong(new Probe(&log));
    ref_ptr<IGProbe> weak;
    // A weak share raises the total to 2 but leaves strong at 1, so releasing the one strong
    // reference kills the object while the holder stays for the weak one to consult.
    EXPECT_TRUE(weak.Share(strong, true));
    EXPECT_EQ(weak.GetHolder()->strong, 1);
    EXPECT_EQ(weak.GetHolder()->total, 2);
    strong.Release();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(weak.IsValid());
    ref_ptr<IGProbe> fromDead(weak);
    EXPECT_FALSE(fromDead.IsValid());
    EXPECT_EQ(fromDead.GetHolder(), nullptr);
    EXPECT_FALSE(fromDead.Share(weak, false));
}

TEST(RefPtr, SharingAStrongReferenceReturnsTheWeakFlag) {
    std::vector<std::string> log;
    ref_ptr<IGProbe> a(new Probe(&log));
    ref_ptr<IGProbe> b;
    // False is also what sharing from a dead reference returns, so the result alone does not show
    // success; the Get comparison below does.
    EXPECT_FALSE(b.Share(a, false));  // succeeded, and the result is not weak
    EXPECT_EQ(b.Get(), a.Get());
    ref_ptr<IGProbe> w;
    ASSERT_TRUE(w.Share(a, true));
    ref_ptr<IGProbe> fromWeak;
    EXPECT_TRUE(fromWeak.Share(w, false));  // a weak source stays weak
    // Strong counts a and b; the total of 4 adds w and fromWeak.
    EXPECT_EQ(a.GetHolder()->strong, 2);
    EXPECT_EQ(a.GetHolder()->total, 4);
}

TEST(RefPtr, PreparedOutSlotLeftUnfilledIsNonEmptyButInvalid) {
    ref_ptr<IGProbe> slot;
    slot.PrepareOutPtr();
    EXPECT_NE(slot.GetHolder(), nullptr);
    EXPECT_FALSE(slot.IsValid());
    EXPECT_EQ(slot.Get(), nullptr);
    ref_ptr<IGProbe> copy(slot);  // nothing live to share
    EXPECT_EQ(copy.GetHolder(), nullptr);

    std::vector<std::string> log;
    auto* p = new Probe(&log);
    p->AddRef();  // a creator hands over one reference
    *slot.PrepareOutPtr() = static_cast<IUnknown*>(p);
    EXPECT_EQ(slot.Get(), p);
    // Filling the slot adopts the creator's reference without adding another, so the count stays 1
    // and one Release is enough to delete the object.
    EXPECT_EQ(p->GetRefCount(), 1);
    slot.Release();
    EXPECT_EQ(log.size(), 1u);
}

TEST(RefPtr, RawPointerReferenceReturnsTheCountItFound) {
    std::vector<std::string> log;
    auto* p = new Probe(&log);
    p->AddRef();
    {
        // Building from a raw pointer adds a reference: 1 from the test plus one for each of the
        // two holders gives 3, and leaving the block returns it to 1.
        ref_ptr<IGProbe> r(p);
        ref_ptr<IGProbe> other(p);  // made independently: its own holder and its own count
        EXPECT_NE(r.GetHolder(), other.GetHolder());
        EXPECT_EQ(p->GetRefCount(), 3);
    }
    EXPECT_EQ(p->GetRefCount(), 1);
    p->Release();
    EXPECT_EQ(log.size(), 1u);
}

TEST(RefPtr, ObjectReleasingAWeakReferenceToItselfWhileDying) {
    std::vector<std::string> log;
    {
        ref_ptr<IGProbe> owner(new Probe(&log));
        auto* p = static_cast<Probe*>(owner.Get());
        // The self reference has to be weak. A strong one would keep the object alive through
        // itself, and its destructor would never run.
        ASSERT_TRUE(p->self.Share(owner, true));
        owner.Release();  // the object's destructor releases the last holder reference
        EXPECT_EQ(log, (std::vector<std::string>{"object"}));
    }
}

TEST(RefPtr, PlainObjectsAreDeletedUnlessNotOwned) {
    int deaths = 0;
    {
        ref_ptr<Plain> r(new Plain(&deaths));
        ref_ptr<Plain> copy(r);
        r.Release();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
    // This one lives on the stack, so deleting it through the reference would be an error; the
    // false argument prevents that. Its own destructor runs only after the last check.
    Plain kept(&deaths);
    { ref_ptr<Plain> r(&kept, false); }
    EXPECT_EQ(deaths, 1);
}

TEST(RefPtr, ArrayHolderDeletesAnArray) {
    // ASan reports a mismatched delete if the holder frees the array as one object.
    auto* bytes = new uint8_t[16]{};
    // The memory came from new[], so it needs a holder that frees it with delete[].
    ref_ptr<uint8_t> r(bytes, true, new array_ref_object<uint8_t>(bytes));
    EXPECT_EQ(r.Get(), bytes);
}

}  // namespace
