// Linked into the test programs that build screens: a piece of a screen that nothing but its
// parent holds vanishes at the parent's next update, so any such drop fails the test that
// caused it.
#include <gtest/gtest.h>

#include <typeinfo>

#include "runtime/glib_job.h"

namespace {

void FailOnDroppedChild(GLibJob* parent, GLibJob* child) {
    ADD_FAILURE() << "a " << typeid(*child).name() << " that only its parent (" << typeid(*parent).name()
                  << ") held was removed on its first update: keep a reference to it";
}

class DroppedChildGuard : public ::testing::Environment {
public:
    void SetUp() override { GLibJob::SetDroppedChildHook(&FailOnDroppedChild); }
    void TearDown() override { GLibJob::SetDroppedChildHook(nullptr); }
};

const ::testing::Environment* const kGuard = ::testing::AddGlobalTestEnvironment(new DroppedChildGuard);

}  // namespace
