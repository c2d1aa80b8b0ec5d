// The accelerated presenter on the test platform, with logs of its own.
#include "runtime/gd3d9.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "runtime_fixture.h"

namespace {

// The logs are written for a person to read: UTF-8.
const std::string kInitDone = "・Direct3D9の初期化...完了";
const std::string kInitFailed = "・Direct3D9の初期化...失敗(2)";
const std::string kListing = "・Direct3D9の画面列挙";
const std::string kToFull = "・フルスクリーンモードへ変更(";
const std::string kToFullDone = "・フルスクリーンモードへ変更完了";
const std::string kCreateFailed = "×デバイス作成失敗(0)(80004005)";
const std::string kToWindow = "・Windowモードへ変更";
const std::string kBackBuffer = "○バックバッファ作成完了)[800,600]";
const std::string kToWindowDone = kToWindow + "完了";

// The process id keeps test processes that run at the same time out of each other's logs. Within
// one process the same name gives the same path in every test, so a log left behind would still be
// there when the next test starts; the fixture's destructor removes both.
std::string TempLog(const char* name) {
    return ::testing::TempDir() + "/gd3d9_" + std::to_string(getpid()) + "_" + name + ".txt";
}

// The order of the members matters. The window comes from env's platform, and both logs must exist
// before d3d is constructed with them. Destruction runs the other way, so d3d goes before the
// logs, and the window before env.
class GD3D9Test : public ::testing::Test {
protected:
    GD3D9Test() : deviceLog(TempLog("device")), systemLog(TempLog("system")), d3d(deviceLog, systemLog) {
        platform::WindowParams params;
        params.width = 800;
        params.height = 600;
        window = env.platform.GetPump().CreateWindow(params);
    }
    ~GD3D9Test() override {
        // Term comes before the removals, so the presenter is shut down while its window and both
        // log files are still there.
        d3d.Term();
        std::remove(deviceLog.GetFileName().c_str());
        std::remove(systemLog.GetFileName().c_str());
    }

    // Reads the file afresh at each call, so the result is a snapshot that later logging does not
    // change. A missing file gives an empty list. Binary mode keeps a carriage return in the line
    // on platforms that would strip it, so a comparison would show it.
    static std::vector<std::string> Lines(const LogFile& log) {
        std::ifstream in(log.GetFileName(), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Makes an accelerated presenter available before initialising. A test about its absence has
    // to call d3d.Init itself.
    bool Init() {
        env.platform.windows.acceleratedAvailable = true;
        return d3d.Init(window.get());
    }
    // An 800 × 600 image for the presenter's context.
    ref_ptr<IGBg> Frame() {
        ref_ptr<IGBg> image;
        // EXPECT and not ASSERT: a fatal assertion can only stand in a function that returns void.
        EXPECT_EQ(CreateInstance(kClassGLibBg, image), kGOk);
        EXPECT_EQ(image->Create(800, 600, 0, 1), kGOk);
        return image;
    }

    runtime_test::RuntimeEnvironment env;
    std::unique_ptr<platform::Window> window;
    LogFile deviceLog;
    LogFile systemLog;
    GD3D9 d3d;
};

TEST_F(GD3D9Test, WithoutAnAcceleratedPresenterInitFailsAndSaysSo) {
    EXPECT_FALSE(d3d.Init(window.get()));
    EXPECT_EQ(Lines(deviceLog), std::vector<std::string>{kInitFailed});
    EXPECT_FALSE(d3d.CheckDevice());
    EXPECT_EQ(d3d.GetDC(), nullptr);
    EXPECT_FALSE(d3d.ToWindow(800, 600, 32));
}

TEST_F(GD3D9Test, ModesAreListedByDepthThenAreaWithTheirRefreshRates) {
    // Seven modes become five entries. The 8-bit mode is left out, and the two 800 × 600 modes at
    // 32 bits share one entry with both rates, in the order given here (75, then 60). Within 16
    // bits, 800 × 600 (480000 pixels) comes before 1024 × 768 (786432), although it is not listed
    // in that order by area across depths.
    env.platform.windows.modes = {{1024, 768, 32, 60}, {800, 600, 16, 60}, {800, 600, 32, 75}, {800, 600, 32, 60},
                                  {640, 480, 15, 60},  {1024, 768, 16, 60}, {640, 480, 8, 60}};
    ASSERT_TRUE(Init());
    const std::vector<D3DModeInfo> modes = d3d.GetModeList();
    ASSERT_EQ(modes.size(), 5u);
    // Index 3 is the entry that the log numbers 4, because the log counts from 1.
    EXPECT_EQ(modes[3].width, 800);
    EXPECT_EQ(modes[3].refreshRates, (std::vector<int32_t>{75, 60}));
    const std::vector<std::string> want = {
        kInitDone,
        kListing,
        "  [  1] 640* 480  15bpp   60hz ",
        "  [  2] 800* 600  16bpp   60hz ",
        "  [  3]1024* 768  16bpp   60hz ",
        "  [  4] 800* 600  32bpp   75hz  60hz ",
        "  [  5]1024* 768  32bpp   60hz ",
    };
    EXPECT_EQ(Lines(deviceLog), want);
}

TEST_F(GD3D9Test, FullScreenFallsBackToASupportedFormatLoggingEachTry) {
    struct Case {
        std::vector<platform::DisplayMode> modes;
        int32_t bits;
        bool ok;
        std::vector<std::string> tries;
    };
    // 16 bits falls back to 15, and 32 to 16, with one log line for each try. A request for 24 is
    // met by the 32-bit mode at the first try and is still logged as 24. Neither 8 bits nor 16
    // bits on a display with only 24 finds a substitute, so the single try is the last line.
    const Case cases[] = {
        {{{800, 600, 15, 60}}, 16, true, {kToFull + "800,600 16bpp 0Hz)", kToFull + "800,600 15bpp 0Hz)", kToFullDone}},
        {{{800, 600, 16, 60}}, 32, true, {kToFull + "800,600 32bpp 0Hz)", kToFull + "800,600 16bpp 0Hz)", kToFullDone}},
        {{{800, 600, 32, 60}}, 24, true, {kToFull + "800,600 24bpp 0Hz)", kToFullDone}},
        {{{800, 600, 32, 60}}, 8, false, {kToFull + "800,600 8bpp 0Hz)"}},
        {{{800, 600, 24, 60}}, 16, false, {kToFull + "800,600 16bpp 0Hz)"}},
    };
    for (const Case& c : cases) {
        env.platform.windows.modes = c.modes;
        ASSERT_TRUE(Init());
        // The log keeps growing from case to case, so the lines already there are counted and cut
        // off before the comparison.
        const size_t before = Lines(deviceLog).size();
        EXPECT_EQ(d3d.ToFullScreen(800, 600, c.bits, 0), c.ok) << c.bits;
        std::vector<std::string> lines = Lines(deviceLog);
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(lines, c.tries) << c.bits;
        // The failing cases follow successful ones, so kNone also shows that an earlier full
        // screen does not linger in the state.
        EXPECT_EQ(d3d.GetState(), c.ok ? GD3D9::kFullScreen : GD3D9::kNone) << c.bits;
    }
}

TEST_F(GD3D9Test, TheFirstModeMakesTheDeviceAndLaterOnesKeepIt) {
    ASSERT_TRUE(Init());
    ASSERT_TRUE(d3d.ToWindow(800, 600, 32));
    // Kept for comparison: after going to full screen, back to a window and through OnSize, the
    // same pointer must come back.
    platform::Presenter* device = d3d.GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(d3d.GetState(), GD3D9::kWindowed);
    ASSERT_TRUE(d3d.ToFullScreen(800, 600, 32, 0));
    d3d.OnSize();  // full screen: nothing
    ASSERT_TRUE(d3d.ToWindow(800, 600, 32));
    d3d.OnSize();
    EXPECT_EQ(d3d.GetDevice(), device);
    const std::vector<std::string> lines = Lines(deviceLog);
    // Stepping back three lines needs at least three in the log; the mode changes asserted above
    // have written them.
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{kToWindow, kBackBuffer, kToWindowDone}));

    // After Term there is nothing to make a device with.
    d3d.Term();
    EXPECT_FALSE(d3d.ToWindow(800, 600, 32));
    EXPECT_EQ(Lines(deviceLog).back(), kCreateFailed);
}

TEST_F(GD3D9Test, PresentUploadsWhatChangedOnceIntoTheTarget) {
    ASSERT_TRUE(Init());
    // Fetched after Init and before ToWindow: the presenter exists by then, and the checks below
    // on this same object show that ToWindow goes on using it.
    platform::CapturePresenter* shown = env.platform.windows.lastPresenter;
    ASSERT_TRUE(d3d.ToWindow(800, 600, 32));
    ref_ptr<IGBg> image = Frame();
    EXPECT_FALSE(d3d.Present(nullptr, nullptr));  // nothing drawn into the context yet
    FrameContext* dc = d3d.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(d3d.IsDCOut());
    // The rectangle tells the context which part of the image changed. Here it is the whole image,
    // so the first present must upload all 800 × 600 pixels.
    dc->UseImage(image.Get(), {0, 0, 800, 600});
    d3d.ReleaseDC();
    EXPECT_FALSE(d3d.IsDCOut());
    ASSERT_TRUE(d3d.Present(nullptr, nullptr));
    EXPECT_EQ(shown->lastDestination, (GRect{0, 0, 800, 600}));
    EXPECT_EQ(shown->lastChanged, (GRect{0, 0, 800, 600}));

    // Nothing is drawn before the second present, so only the place on the window changes: the
    // destination follows the target while the changed area is empty.
    const GRect target{100, 0, 900, 600};
    ASSERT_TRUE(d3d.Present(nullptr, &target));
    EXPECT_EQ(shown->lastDestination, target);
    EXPECT_TRUE(shown->lastChanged.IsEmpty());

    // A reset makes the next present upload everything again.
    d3d.OnSize();
    ASSERT_TRUE(d3d.Present(nullptr, &target));
    EXPECT_EQ(shown->lastChanged, (GRect{0, 0, 800, 600}));
}

TEST_F(GD3D9Test, AFailedPresentIsLoggedAndDropsTheDevice) {
    ASSERT_TRUE(Init());
    platform::CapturePresenter* shown = env.platform.windows.lastPresenter;
    ASSERT_TRUE(d3d.ToWindow(800, 600, 32));
    ref_ptr<IGBg> image = Frame();
    d3d.GetDC()->UseImage(image.Get(), {0, 0, 8, 8});
    d3d.ReleaseDC();
    // Makes the coming present fail. The pointer is not used after that, since dropping the device
    // may destroy the presenter behind it.
    shown->failNext = true;
    EXPECT_FALSE(d3d.Present(nullptr, nullptr));
    EXPECT_EQ(Lines(systemLog), std::vector<std::string>{"PresentError(80004005)"});
    // The loss has to show in every query: no device, no context to draw into, and no screen
    // state.
    EXPECT_FALSE(d3d.CheckDevice());
    EXPECT_EQ(d3d.GetDC(), nullptr);
    EXPECT_EQ(d3d.GetState(), GD3D9::kNone);
}

}  // namespace
