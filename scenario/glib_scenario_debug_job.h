#pragma once
#include <string>

#include "platform/link_socket.h"
#include "runtime/glib_job.h"
#include "scenario/glib_scenario.h"

// The debug link mode's per-frame job: it takes in the messages the sheet editor's sender
// sends through the link's socket (open only while the mode runs) and notices when the
// user asks to leave the mode.
class GLibScenario::DebugJob : public GLibJob {
public:
    explicit DebugJob(GLibScenario* owner) : owner_(owner) {}

    // The link's socket for the game folder (the current folder); false and why when it
    // cannot be made.
    bool OpenLink(std::string& error);
    void CloseLink() { link_.Close(); }
    bool IsLeaving() const { return leave_; }
    // The owner is done with the job: it does nothing from now on.
    void Forget() { owner_ = nullptr; }

    void Process() override;

private:
    // The answer to the sender. A taken message becomes the owner's debug data, and a
    // "quit" request ends a test that is running.
    std::string Receive(const std::string& message);

    GLibScenario* owner_;
    bool leave_ = false;
    platform::LinkListener link_;
};
