#include "screens/config/avg_config_page_screen.h"

#include "director/director/glib_sc_director.h"

std::string AvgConfigPage_Screen::CheckChanges(bool* anyOpen) {
    std::string changed = AvgConfigPage::CheckChanges(anyOpen);
    if (changed == "textfont" || changed == "textsize_adj" || changed == "textwindow_alpha") RestyleTextWindow();
    return changed;
}

void AvgConfigPage_Screen::ResetToDefaults() {
    AvgConfigPage::ResetToDefaults();
    RestyleTextWindow();
}

void AvgConfigPage_Screen::RestyleTextWindow() {
    // The director restyles its own window; the screen only asks while one is shown.
    auto* director = dynamic_cast<GLibScDirector*>(player_ ? player_->GetDirector() : nullptr);
    if (director && director->GetTextWindow()) (void)director->RefreshTextWindow();  // infallible
}
