#include "foundation/glib_instance_mng.h"

#include <algorithm>

GLibInstanceMng::~GLibInstanceMng() = default;

GResult GLibInstanceMng::AddInstance(IGInstance* instance) {
    (void)RemoveInstance(instance);  // infallible
    if (instance) list_.emplace_back(instance);
    return kGOk;
}

GResult GLibInstanceMng::RemoveInstance(IGInstance* instance) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const ref_ptr<IGInstance>& e) { return e.Get() == instance; });
    if (it == list_.end()) return kGOk;
    // Keep the entry's reference while it discards: Discard may empty the holder that
    // also referenced it, and the list may change under us.
    ref_ptr<IGInstance> entry = *it;
    (void)entry->Discard();  // teardown
    it = std::find(list_.begin(), list_.end(), entry);
    if (it != list_.end()) list_.erase(it);
    return kGOk;
}

GResult GLibInstanceMng::DiscardAll() {
    while (!list_.empty()) {
        ref_ptr<IGInstance> entry = list_.back();
        (void)entry->Discard();  // teardown
        auto it = std::find(list_.begin(), list_.end(), entry);
        if (it != list_.end()) list_.erase(it);
    }
    return kGOk;
}

std::vector<IGInstance*> GLibInstanceMng::GetList() const {
    std::vector<IGInstance*> out;
    for (const auto& e : list_) out.push_back(e.Get());
    return out;
}
