#include "tools/story/story_check.h"

#include <cstdio>
#include <cstring>

#include "director/director/page_check.h"
#include "director/director/sc_effect_line.h"
#include "foundation/cdb_data.h"
#include "tools/common/load_secure_module.h"
#include "tools/story/story_check_host.h"
#include "tools/story/story_runner.h"

std::optional<int> RunStoryCheck(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[2], "--check") != 0) return std::nullopt;
    StoryRunner runner(stdout, stderr);
    // A story in an archive passes through the data transforms; a folder needs none.
    LoadSecureModule();
    if (!runner.Load(argv[1])) return 1;
    (void)runner.Player().GetSystemCDB()->GetLongData("check_avg/behavior/check_fileexist")->SetValue(1);  // infallible
    // Each page as a director checks it; without a screen there is no text window to
    // measure the name and the text against.
    StoryCheckHost host(runner.Player());
    ScEffectLine effects(host);
    runner.Director().onCheckPage = [&](IGScPlayer& player, IGCDBNode* page) {
        CheckPageContent(page, &player, effects, nullptr, host);
    };
    const GLibScenario::CheckResult result = runner.Player().RunCheck(&runner.Director());
    if (result.reportPath.empty()) {
        std::fputs("brovel-story: debug.txt could not be written\n", stderr);
        return 1;
    }
    std::printf("%s\n", result.reportPath.c_str());
    return result.errorRows > 0 || result.missingFiles > 0 ? 1 : 0;
}
