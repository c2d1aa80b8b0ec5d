#pragma once
#include <string>

#include "foundation/cdb_node.h"
#include "runtime/glib_job.h"

class ScEffectHost;

// A scenario effect: a per-frame job that lives under the director's root sprite from
// the page that starts it until it ends. Setup with an effect node (re)configures it on
// each page it is listed on; Setup with null stops it.
class GLibScEffect : public GLibJob {
public:
    // The command word it runs for and the director it reports to (not owned). Returns 0.
    [[nodiscard]] virtual GResult Bind(const char* name, ScEffectHost* host);
    [[nodiscard]] virtual GResult Setup(IGCDBNode* node, IGCDBNode* page) = 0;

    const std::string& GetBoundName() const { return boundName_; }

protected:
    ScEffectHost* GetHost() const { return host_; }
    // The player's current page node; null without a host or a player.
    IGCDBNode* CurrentPage() const;
    // The current page's node of a continual effect; null when it has none of that id.
    IGCDBNode* ContinualNode(const std::string& id) const;

private:
    std::string boundName_;
    ScEffectHost* host_ = nullptr;
};
