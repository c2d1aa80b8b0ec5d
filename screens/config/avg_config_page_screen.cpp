#include "screens/config/avg_config_page_screen.h"

#include "director/director/glib_sc_director.h"
#include "game/windows/avg_text_window.h"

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
    auto* director = dynamic_cast<GLibScDirector*>(player_ ? player_->GetDirector() : nullptr);
    auto* window = director ? dynamic_cast<AVG_TextWindow*>(director->GetTextWindow()) : nullptr;
    if (!window) return;
    director->BuildTextStyle();
    window->ApplyConfig();
}
