/*
 * Keeps the scene's layers by name in layers_ and hangs new ones under root_. Creating and
 * removing both end in RegisterLayer, where a null layer means removal. Look-ups go through
 * FindLayer, which sends names beginning with "st" to the stand manager, so callers reach stands
 * and named layers the same way.
 */
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "director/director/glib_sc_director.h"

GResult GLibScDirector::RegisterLayer(const char* name, GLibScLayer* layer, int32_t priority) {
    if (!layer) {
        // Detached before the erase, because found is a plain pointer and the map may hold the
        // last reference.
        if (GLibScLayer* found = FindLayer(name)) (void)found->Detach();  // infallible
        layers_.erase(name);
        return kGOk;
    }
    // A layer that already has a parent keeps its place, and the priority is then not used.
    if (!layer->HasParent() && root_) (void)root_->AddChild(layer, priority);  // infallible
    // A replaced layer stays in the tree until nothing holds it.
    layers_[name] = ref_ptr<GLibScLayer>(layer);
    return kGOk;
}

GResult GLibScDirector::CreateLayer(const char* name, int32_t priority) {
    return RegisterLayer(name, ref_ptr<GLibScLayer>(new GLibScLayer).Get(), priority);
}

GResult GLibScDirector::RemoveLayer(const char* name) {
    if (FindLayer(name)) (void)RegisterLayer(name, nullptr, 0);  // infallible
    return kGOk;
}

GLibScLayer* GLibScDirector::FindLayer(const char* name) {
    // "st3" asks for slot 3, and a name without digits after "st" gives slot 0.
    if (std::strncmp(name, "st", 2) == 0) {
        // strtol stops at the first character that is not part of the number.
        const int32_t slot = int32_t(std::strtol(name + 2, nullptr, 10));
        return standMng_ ? standMng_->FindStandLayer(slot) : nullptr;
    }
    const auto found = layers_.find(name);
    return found == layers_.end() ? nullptr : found->second.Get();
}

const char* GLibScDirector::GetLayerName(int32_t index) {
    // The index follows the iteration order of layers_, so adding or removing a layer can shift
    // it.
    if (index < 0 || index >= GetLayerCount()) return nullptr;
    return std::next(layers_.begin(), index)->first.c_str();
}

GLibScLayer* GLibScDirector::GetLayer(int32_t index) {
    if (index < 0 || index >= GetLayerCount()) return nullptr;
    return std::next(layers_.begin(), index)->second.Get();
}

bool GLibScDirector::IsAnyLayerFading() {
    for (const auto& [name, layer] : layers_)
        if (layer->IsFading()) return true;
    return false;
}

void GLibScDirector::FinishLayerFades() {
    for (const auto& [name, layer] : layers_)
        if (layer->IsFading()) (void)layer->FinishFade();  // infallible
}
