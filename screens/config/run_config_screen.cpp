#include "screens/config/run_config_screen.h"

#include <map>
#include <string>

#include "foundation/easing.h"
#include "foundation/time_counter.h"
#include "game/parts/app_services.h"
#include "game/parts/interface_picture.h"
#include "game/parts/pattern_button.h"
#include "runtime/frame_waits.h"
#include "screens/config/avg_cfg_bg_img.h"
#include "screens/config/avg_config.h"
#include "screens/config/config_pages.h"

namespace {

constexpr ConfigGrid kGrid{29, 14, 22, 32};
constexpr const char* kTabPicture = "parts/config/cfg_pagebtn.pgx";
constexpr int32_t kBackdropInMs = 320;
constexpr int32_t kBackdropOutMs = 500;

// Steps frames while the backdrop's alpha follows the fade, until it reaches the end.
template <class AlphaAt>
void FadeBackdrop(AvgCfgBgImg& backdrop, uint8_t end, AlphaAt alphaAt) {
    GLibTimeCounter clock;
    clock.Set(0, 0);
    do {
        backdrop.SetAlpha(alphaAt(int32_t(clock.GetTime())));
        PumpFrame();
    } while (backdrop.GetAlpha() != end);
}

void RunScreen(const char* pageName, IGScPlayer* player) {
    AvgConfig config(player);
    config.SetGrid(kGrid);
    ref_ptr<IGBg> tabs = LoadInterfacePicture(kTabPicture);
    std::map<std::string, int32_t> indices;
    const std::pair<const char*, ref_ptr<AvgConfigPage> (*)(IGScPlayer*)> pages[] = {
        {"screen", BuildScreenPage}, {"input", BuildInputPage}, {"volume", BuildVolumePage}};
    for (const auto& [name, build] : pages) {
        const int32_t tabIndex = int32_t(indices.size());
        ref_ptr<GLibUIButton> tab(new PatternButton(tabs.Get(), tabIndex, kButtonPush, true));
        indices[name] = config.AddPage(build(player).Get(), tab.Get());
    }
    const auto found = indices.find(pageName && *pageName ? pageName : "screen");
    if (found != indices.end()) config.Run(found->second);
}

}  // namespace

int32_t RunConfigScreen(const char* pageName, bool backdrop, IGScPlayer* player) {
    GLibRootJob* root = AppRootJob();
    if (!root) return 0;
    ref_ptr<AvgCfgBgImg> shade;
    if (backdrop) {
        shade = ref_ptr<AvgCfgBgImg>(new AvgCfgBgImg);
        shade->SetAlpha(0);
        root->AddChild(shade.Get(), 0);
        FadeBackdrop(*shade, 255, [](int32_t t) {
            return uint8_t(t >= kBackdropInMs ? 255 : t < 0 ? 0 : 255 * t / kBackdropInMs);
        });
    }
    RunScreen(pageName, player);
    if (shade) {
        FadeBackdrop(*shade, 0, [](int32_t t) { return EaseByte(0, kBackdropOutMs, t, 255, 0); });
        shade->Detach();
    }
    return 0;
}
