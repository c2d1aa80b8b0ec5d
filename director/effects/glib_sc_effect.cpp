/*
 * Stores the name and host an effect is bound to, and looks up page nodes through the host on each
 * call, so a page change needs no refresh here.
 */
#include "director/effects/glib_sc_effect.h"

#include "director/effects/sc_effect_host.h"
#include "scenario/ig_sc_player.h"

GResult GLibScEffect::Bind(const char* name, ScEffectHost* host) {
    boundName_ = name ? name : "";
    host_ = host;
    return kGOk;
}

IGCDBNode* GLibScEffect::CurrentPage() const {
    IGScPlayer* player = host_ ? host_->GetPlayer() : nullptr;
    return player ? player->GetPageNode() : nullptr;
}

IGCDBNode* GLibScEffect::ContinualNode(const std::string& id) const {
    IGCDBNode* page = CurrentPage();
    return page && !id.empty() ? page->GetNode(("effect/continual/" + id).c_str()) : nullptr;
}
