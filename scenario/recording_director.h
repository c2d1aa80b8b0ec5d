#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "scenario/ig_sc_director.h"

// A director without a screen: it records what the player asks of it, so that a story
// can run headless in tests, benchmarks and tools. Hooks let a caller answer pages,
// game commands and menus; without them pages and commands go on and menus end the run.
class RecordingDirector : public GLibUnknown<IGScDirector> {
public:
    // What one page looked like when it was shown.
    struct PageShown {
        std::string label;  // "exec_ptr/label"
        int32_t line = 0;   // "exec_ptr/lineno"
        std::string name;   // "text/name"
        std::string text;   // "text/text"
        bool read = false;  // "page_setting/page_skip/readflag"
    };

    [[nodiscard]] GResult Init(IGScPlayer* player) override;
    [[nodiscard]] GResult Term() override;
    GLIB_SC_SEQ_RESULT ShowPage() override;
    [[nodiscard]] GResult OnEnterLabel(const char* key) override;
    [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override;
    GLIB_SC_SEQ_RESULT ExecGameCommand(IGCDBNode* page) override;
    bool IsGameCommand(const char* name) override { return isGameCommand && isGameCommand(name); }
    GLIB_SC_SEQ_RESULT OpenMenuWindow(IGCDBNode* menu) override;
    [[nodiscard]] GResult WriteSaveInfo(IGCDBNode*) override { return kGOk; }
    [[nodiscard]] GResult CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream* stream) override;
    [[nodiscard]] GResult RefreshTextWindow() override { return kGOk; }

    IGScPlayer* Player() const { return player_; }

    // Set by the caller; each answers for the director when set.
    std::function<GLIB_SC_SEQ_RESULT(RecordingDirector&)> onShowPage;
    std::function<GLIB_SC_SEQ_RESULT(RecordingDirector&, IGCDBNode* page)> onGameCommand;
    // The game commands it knows for the checker; none when unset.
    std::function<bool(const char* name)> isGameCommand;
    std::function<GLIB_SC_SEQ_RESULT(RecordingDirector&, IGCDBNode* menu)> onMenu;
    std::function<void(RecordingDirector&)> onTerm;
    // The checker's look at a built page; it reports problems through the player's
    // script error log.
    std::function<void(IGScPlayer& player, IGCDBNode* page)> onCheckPage;
    // Keep a full copy of every page node shown (off: only the summary is kept).
    bool keepPageNodes = false;

    // A story that never ends must not fill the memory: past this many entries each list
    // below keeps no more, and the entries left out are counted in dropped.
    size_t recordLimit = 100000;
    size_t dropped = 0;

    // What happened, in order: "init", "term", "page", "label:<key>", "command:<name>",
    // "history", "menu".
    std::vector<std::string> events;
    std::vector<PageShown> pages;
    std::vector<ref_ptr<IGCDBNode>> pageNodes;
    int32_t initCount = 0;
    int32_t termCount = 0;

private:
    template <class T>
    void Record(std::vector<T>& list, T entry) {
        if (list.size() < recordLimit) list.push_back(std::move(entry));
        else ++dropped;
    }

    IGScPlayer* player_ = nullptr;
};
