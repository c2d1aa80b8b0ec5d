// The display on the real SDL forms (dummy video driver, software renderer): the
// accelerated presenter cannot start there, so the software path carries the frames,
// and full screen is the desktop kind, left again by Term.
#include <gtest/gtest.h>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "imaging/glib_bg.h"
#include "platform/platform.h"
#include "runtime/display_geometry.h"
#include "runtime/glib_display_dx9.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_window.h"
#include "runtime_fixture.h"

namespace {

// The platform is made current before the display classes are registered. It is declared first and
// so destroyed last, after the window and display that were made on it.
class DisplaySdlTest : public ::testing::Test {
protected:
    DisplaySdlTest() : platform_(platform::CreateSdlPlatform()) {
        platform::SetPlatform(platform_.get());
        runtime_test::RegisterDisplayClasses();
    }
    ~DisplaySdlTest() override {
        // Released by hand, because the members would otherwise go only after the platform had
        // been withdrawn. The display goes first, as it works on the window.
        display.Release();
        window.Release();
        platform::SetPlatform(nullptr);
    }

    std::unique_ptr<platform::Platform> platform_;
    GLibInterfaceMng manager;
    ref_ptr<IGWindow> window;
    ref_ptr<GLibDisplayDx9> display;
};

TEST_F(DisplaySdlTest, FramesGoThroughTheSoftwarePathInAWindowAndInFullScreen) {
    ASSERT_EQ(CreateInstance(kClassGLibWindow, window), kGOk);
    ASSERT_EQ(window->Create("display", GLibDisplayDx9::kOwnWindowStyle, 10, 10, 800, 600, nullptr), kGOk);
    display = ref_ptr<GLibDisplayDx9>(new GLibDisplayDx9);
    ASSERT_EQ(display->Init(window.Get(), 800, 600, 32, 0, 800, 600, 32, kPresenterAccelerated), kGOk);
    // The accelerated presenter was asked for and Init still succeeded; the null pointer shows
    // that the software path has taken over.
    EXPECT_EQ(display->GetPresenter(), nullptr);
    platform::Window* handle = window->GetHwnd();
    EXPECT_EQ(handle->GetFullscreen(), platform::FullscreenKind::kWindowed);
    EXPECT_EQ(handle->GetClientSize(), (platform::Size{800, 600}));

    ASSERT_EQ(display->GetActiveDrawTarget()->GetBg()->Fill(0x00336699, nullptr), kGOk);
    // The image was filled directly, so the display has to be told that it changed.
    ASSERT_EQ(display->Invalidate(nullptr), kGOk);
    EXPECT_EQ(display->Draw(true), kGOk);

    // Only a request; the Draw that follows makes the switch.
    ASSERT_EQ(display->SetScreenMode(800, 600, 32, 1), kGOk);
    EXPECT_EQ(display->Draw(true), kGOk);
    EXPECT_EQ(handle->GetFullscreen(), platform::FullscreenKind::kDesktop);
    GRect screen, view;
    ASSERT_EQ(display->GetRootJob()->GetScreenMapping(&screen, &view), kGOk);
    // The size of the desktop is up to the video driver, so the expected place is worked out from
    // the actual client area instead of fixed numbers.
    const platform::Size client = handle->GetClientSize();
    EXPECT_EQ(screen, LetterboxRect(client, {800, 600}));

    ASSERT_EQ(display->Term(), kGOk);
    EXPECT_EQ(handle->GetFullscreen(), platform::FullscreenKind::kWindowed);
}

}  // namespace
