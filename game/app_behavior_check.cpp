// The scenario check, run from the title.
#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "game/app_class.h"
#include "game/director/avg_director.h"

void AppClass::RunBehaviorCheck(uint8_t flag) {
    if (!player_) return;
    // The check sees each page as the game's director builds it, in the game's text styles.
    ref_ptr<AvgDirector> director(new AvgDirector(player_.Get()));
    if (GFailed(director->Start())) {
        GetSystemLog().Print("check: the director could not start");
        return;
    }
    (void)director->BuildTextStyle();  // infallible
    (void)player_->GetSystemCDB()->GetLongData("check_avg/behavior/check_fileexist")->SetValue(flag == 0 ? 1 : 0);  // infallible
    (void)player_->CheckScript(director.Get());  // infallible
    (void)director->Stop();  // teardown
}
