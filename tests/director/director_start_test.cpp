// A director that cannot make its page layers could show no page: it does not start.
#include <gtest/gtest.h>

#include <cstring>

#include "director/director/glib_sc_director.h"
#include "tests/director/sc_director_fixture.h"

namespace director_test {
namespace {

using runtime_testing::ScriptedApp;
using DirectorStartTest = ScDirectorTest;

// Refuses to make the layer of one name.
class LayerRefusingDirector : public GLibScDirector {
public:
    [[nodiscard]] GResult BuildTextStyle() override { return kGOk; }
    [[nodiscard]] GResult CreateLayer(const char* name, int32_t priority) override {
        if (std::strcmp(name, refused) == 0) return kGNoObject;
        return GLibScDirector::CreateLayer(name, priority);
    }
    const char* refused = "";
};

TEST_F(DirectorStartTest, ALayerThatCannotBeMadeFailsTheStart) {
    Run([&](ScriptedApp&) {
        for (const char* refused : {"bg", "ov"}) {
            const ref_ptr<LayerRefusingDirector> refusing(new LayerRefusingDirector);
            refusing->refused = refused;
            EXPECT_EQ(refusing->Start(), kGNoObject) << refused;
            EXPECT_FALSE(refusing->IsRunning()) << refused;
        }
    });
}

}  // namespace
}  // namespace director_test
