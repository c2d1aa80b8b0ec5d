#pragma once
#include <cstdint>

#include "foundation/cdb_node.h"
#include "foundation/stream.h"
#include "scenario/sc_seq_result.h"

class IGScPlayer;

// What the scenario player asks of the director that presents its pages. The player is
// handed one director per run and keeps one reference to it while the run lasts.
class IGScDirector : public IUnknown {
public:
    // Prepares a run with that player (registers the director's request procedures).
    [[nodiscard]] virtual GResult Init(IGScPlayer* player) = 0;
    // Ends the run; called also when the run ends by an exception.
    [[nodiscard]] virtual GResult Term() = 0;
    // Presents the player's current page node and waits until the page is done;
    // GLIB_SC_SEQ_EXIT when a request dispatched meanwhile ended the run.
    virtual GLIB_SC_SEQ_RESULT ShowPage() = 0;
    // Told the key of each label row the runner enters.
    [[nodiscard]] virtual GResult OnEnterLabel(const char* key) = 0;
    // Shows the history screen for the node the player built; returns when it closes.
    [[nodiscard]] virtual GResult ShowHistory(IGCDBNode* history, int32_t reserved) = 0;
    // Runs a "$" command the player does not know; the page node's "sequence/command"
    // and "sequence/param" hold it.
    virtual GLIB_SC_SEQ_RESULT ExecGameCommand(IGCDBNode* page) = 0;
    // Whether ExecGameCommand runs the command, named as written: the checker reports
    // every other as unknown.
    virtual bool IsGameCommand(const char* name) = 0;
    // Shows a choice menu and waits for a decision, written as the node's "result/id".
    virtual GLIB_SC_SEQ_RESULT OpenMenuWindow(IGCDBNode* menu) = 0;
    // Fills a fresh node with what the save screens show without loading the save.
    [[nodiscard]] virtual GResult WriteSaveInfo(IGCDBNode* info) = 0;
    // Checks one built page node and reports each problem as a script error.
    [[nodiscard]] virtual GResult CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream* stream) = 0;
    // Re-styles the text window after a configuration change.
    [[nodiscard]] virtual GResult RefreshTextWindow() = 0;
};
