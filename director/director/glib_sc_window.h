#pragma once
#include <cstdint>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "scene/widgets/glib_ui_sprite.h"

// The base of every window over the scene: one named command at a time ("open", "close",
// or a window's own) that the window animates from the milliseconds since it was first
// seen, until the window ends it. Callers run frame steps while the window IsBusy.
class GLibScWindow : public GLibUISprite {
public:
    GLibScWindow();

    // Starts a command; one still running is reported and replaced. Returns 0.
    [[nodiscard]] virtual GResult SetCommand(const char* name);
    virtual const std::string& GetCommand() { return command_; }
    virtual bool IsBusy() { return !command_.empty(); }
    // Starts a command and runs frame steps until the window has ended it.
    void RunCommandToEnd(const char* name);
    // Asks the running command to finish soon; the window decides how.
    virtual void SkipCommand(int32_t value);
    // Advances the running command; this base ends it at once.
    virtual void Animate(int32_t elapsedMs);

    void Process() override;

protected:
    // Called by Animate when the command has finished.
    void EndCommand();
    bool IsSkipping() const { return skip_; }

private:
    static constexpr int32_t kUntimed = 0;
    static constexpr int32_t kTiming = 1;

    bool skip_ = false;
    std::string command_;
    GLibTimeCounter commandTimer_;
};

// The message window: a page's speaker name and text.
class GLibScTextWindow : public GLibScWindow {
public:
    virtual void SetName(const char* name, const char* trueName) = 0;
    virtual void SetText(const char* text) = 0;
    virtual void ClearText() = 0;
    virtual void SetWaitCursorVisible(bool visible) = 0;
    virtual bool IsWaitCursorVisible() = 0;
    // False when the text, or the name, set last overflows its field.
    virtual bool CheckTextFits() = 0;
    virtual bool CheckNameFits() = 0;
};

// The choice window: builds its items from a menu node and, once the player chose, writes
// the item's id as the node's long "result/id".
class GLibScMenuWindow : public GLibScWindow {
public:
    [[nodiscard]] virtual GResult SetMenu(IGCDBNode* menu) = 0;
    virtual bool IsDecided() = 0;

protected:
    ref_ptr<IGCDBNode> menu_;
};
