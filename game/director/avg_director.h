#pragma once
#include <cstdint>
#include <string_view>

#include "director/director/glib_sc_director.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "game/windows/avg_menu_window.h"
#include "game/windows/avg_text_window.h"

// The game's scenario director: the engine's director completed with the game's message
// and choice windows, its fonts and text styles, the chapter title, the chapter in every
// save, the game's own "$" commands and its request procedures. One is made for every
// pass of a game, for every event replay and for the scenario check.
// Whether the game's director runs the "$" command, named exactly as written.
bool IsAvgGameCommand(std::string_view name);

class AvgDirector : public GLibScDirector {
public:
    // The player whose databases the windows read (not owned): the one that runs this
    // director. The windows are made when the director starts, before the run hands the
    // player over.
    explicit AvgDirector(IGScPlayer* player);

    [[nodiscard]] GResult Init(IGScPlayer* player) override;
    // As the run closes: when the story left for the gallery, the game as a save made at its
    // $exit row would hold it (going on at the row after) is kept as the resume stream.
    [[nodiscard]] GResult Term() override;
    [[nodiscard]] GResult WriteSaveInfo(IGCDBNode* info) override;
    [[nodiscard]] GResult OnEnterLabel(const char* key) override;
    GLIB_SC_SEQ_RESULT ExecGameCommand(IGCDBNode* page) override;
    bool IsGameCommand(const char* name) override { return IsAvgGameCommand(name); }
    [[nodiscard]] GResult RefreshTextWindow() override;
    [[nodiscard]] GResult BuildTextStyle() override;
    [[nodiscard]] GResult OnStart() override;
    [[nodiscard]] GResult OnStop() override;
    // The game's own history screen, over the message window.
    [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override;
    // The request "system": the toolbar's system menu.
    virtual GLIB_SC_SEQ_RESULT OnSystem(const char* name, const char* param, IGScPlayer* player);

    AVG_TextWindow* GetAvgTextWindow() { return textWindow_.Get(); }
    AVG_MenuWindow* GetAvgMenuWindow() { return menuWindow_.Get(); }
    // The saved state to go back to after the story opened the gallery, read from its
    // start; empty when the run ended otherwise or there was no game to keep (no page yet).
    IGStream* GetResumeStream() { return resumeStream_.Get(); }

private:
    void KeepResumeState();

    IGScPlayer* windowsPlayer_;
    ref_ptr<AVG_TextWindow> textWindow_;
    ref_ptr<AVG_MenuWindow> menuWindow_;
    ref_ptr<IGStream> resumeStream_;
};
