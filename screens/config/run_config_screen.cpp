/*
 * Runs the configuration screen as one blocking call. RunConfigScreen fades in a backdrop if
 * asked, RunScreen assembles an AvgConfig from the three pages and runs it, and the backdrop fades
 * out once that AvgConfig is gone. The fades step frames themselves, so the caller gets control
 * back only at the end.
 */
#include "screens/config/run_config_screen.h"

#include <iterator>
#include <string>

#include "foundation/easing.h"
#include "foundation/time_counter.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "runtime/frame_waits.h"
#include "screens/config/avg_cfg_bg_img.h"
#include "screens/config/avg_config.h"
#include "screens/config/config_pages.h"

namespace {

constexpr ConfigGrid kGrid{29, 14, 22, 32};
constexpr const char* kTabPicture = "parts/config/cfg_pagebtn.pgx";
constexpr int32_t kBackdropInMs = 320;
constexpr int32_t kBackdropOutMs = 500;

// Steps frames while the backdrop's alpha goes evenly from start to end over ms.
void FadeBackdrop(AvgCfgBgImg& backdrop, uint8_t start, uint8_t end, int32_t ms) {
    GLibTimeCounter clock;
    clock.Set(0, 0);
    // The loop ends when the alpha reaches end, not by the clock, and it steps at least one frame.
    do {
        backdrop.SetAlpha(EaseByte(kEaseLinear, ms, int32_t(clock.GetTime()), start, end));
        PumpFrame();
    } while (backdrop.GetAlpha() != end);
}

void RunScreen(const char* pageName, IGScPlayer* player) {
    AvgConfig config(player);
    config.SetGrid(kGrid);
    ref_ptr<IGBg> tabs = LoadInterfacePicture(kTabPicture);
    const std::string wanted = pageName && *pageName ? pageName : "screen";
    const std::pair<const char*, ref_ptr<AvgConfigPage> (*)(IGScPlayer*)> pages[] = {
        {"screen", BuildScreenPage}, {"input", BuildInputPage}, {"volume", BuildVolumePage}};
    // Stays -1 for a name that matches no page; the pages are then built but not run.
    int32_t shown = -1;
    for (int32_t i = 0; i < int32_t(std::size(pages)); ++i) {
        // The index of the page also picks the part of the tab picture, so the order of pages has
        // to match that picture.
        ref_ptr<GLibUIButton> tab(new PatternButton(tabs.Get(), i, kButtonPush, true));
        // The local references to the page and the tab end with this iteration, so config has to
        // hold its own.
        const int32_t index = config.AddPage(pages[i].second(player).Get(), tab.Get());
        if (wanted == pages[i].first) shown = index;
    }
    if (shown >= 0) config.Run(shown);
}

}  // namespace

int32_t RunConfigScreen(const char* pageName, bool backdrop, IGScPlayer* player) {
    GLibRootJob* root = AppRootJob();
    if (!root) return 0;
    ref_ptr<AvgCfgBgImg> shade;
    if (backdrop) {
        shade = ref_ptr<AvgCfgBgImg>(new AvgCfgBgImg);
        shade->SetAlpha(0);
        (void)root->AddChild(shade.Get(), 0);  // infallible
        FadeBackdrop(*shade, 0, 255, kBackdropInMs);
    }
    RunScreen(pageName, player);
    if (shade) {
        FadeBackdrop(*shade, 255, 0, kBackdropOutMs);
        (void)shade->Detach();  // infallible
    }
    return 0;
}
