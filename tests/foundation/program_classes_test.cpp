#include "foundation/program_classes.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/class_guids.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/ref_ptr.h"
#include "tests/foundation/probe_objects.h"

namespace {

std::vector<const GLibGUID*> g_registered;
int g_runs = 0;
bool g_ranAtStepThree = false;

// Stands in for the program's routine: two classes, in class-table order.
void RegisterTwoClasses(IGInterfaceMng* mng) {
    ++g_runs;
    ref_ptr<IUnknown> instances;
    // True only between two steps of start-up: the instance manager's factory is already
    // registered, but asking for the instance still fails.
    g_ranAtStepThree = mng->FindFactory(kClassGLibInstanceMng) != nullptr &&
                       GFailed(mng->GetInstance(kInstanceInstanceMng, instances.PrepareOutPtr()));
    for (const GLibGUID* id : {&kClassGLibBuffer, &kClassGLibCDBNode}) {
        g_registered.push_back(id);
        ASSERT_EQ(mng->RegisterFactory(*id, new probe::ProbeFactory("class")), kGOk);
    }
}

TEST(ProgramClasses, RunFromInitialisationAndASecondRunChangesNothing) {
    g_runs = 0;
    SetProgramClassRegistration(&RegisterTwoClasses);
    {
        GLibInterfaceMng owner;
        IGInterfaceMng* mng = GetInterfaceMng();
        EXPECT_EQ(g_runs, 1);
        EXPECT_TRUE(g_ranAtStepThree);
        EXPECT_TRUE(IsInProgramClassOrder(g_registered));
        IGFactory* buffer = mng->FindFactory(kClassGLibBuffer);
        IGFactory* node = mng->FindFactory(kClassGLibCDBNode);
        ASSERT_NE(buffer, nullptr);
        RegisterProgramClasses(mng);
        EXPECT_EQ(g_runs, 2);
        // The second run offered new factories for the same ids, yet the first ones must stay,
        // because callers may hold these pointers.
        EXPECT_EQ(mng->FindFactory(kClassGLibBuffer), buffer);
        EXPECT_EQ(mng->FindFactory(kClassGLibCDBNode), node);
    }
    // The hook outlives the manager, so it is cleared to keep later tests from running this
    // routine.
    SetProgramClassRegistration(nullptr);
}

TEST(ProgramClasses, ClassTableOrderCheck) {
    // Three of the 27 entries are enough: a subset passes as long as its order holds.
    const std::vector<const GLibGUID*> inOrder{&kClassGLibBuffer, &kClassGLibCounter, &kClassGLibBg};
    const std::vector<const GLibGUID*> reversed{&kClassGLibBg, &kClassGLibBuffer};
    const std::vector<const GLibGUID*> stranger{&kClassGLibBuffer, &kClassGLibScenario};
    EXPECT_TRUE(IsInProgramClassOrder(inOrder));
    EXPECT_FALSE(IsInProgramClassOrder(reversed));
    EXPECT_FALSE(IsInProgramClassOrder(stranger));
    EXPECT_EQ(std::size(kProgramClassOrder), 27u);
}

}  // namespace
