// The root job's redraw: only the dirty areas of each layer's target, each drawable
// sprite once per dirty rectangle.
#include "imaging/ig_bg.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_sprite_base.h"

namespace {

void ClearAll(IGDrawTarget* target, IGMultiRects* dirty) {
    const int32_t count = dirty->GetCount();
    const GRect* rects = dirty->GetRects();
    for (int32_t i = 0; i < count; ++i) target->Clear(rects[i]);
}

// Clears the parts of each dirty rectangle outside the hole.
void ClearAround(IGDrawTarget* target, IGMultiRects* dirty, const GRect& hole) {
    const int32_t count = dirty->GetCount();
    const GRect* rects = dirty->GetRects();
    for (int32_t i = 0; i < count; ++i) {
        GRect parts[4];
        const int n = SubtractRect(rects[i], hole, parts);
        for (int k = 0; k < n; ++k) target->Clear(parts[k]);
    }
}

// The opaque area of the layer's first drawable sprite, which is drawn first over the
// cleared target.
bool FirstOpaqueArea(const std::vector<GLibJobEntry>& sprites, int32_t first, int32_t last, GRect* out) {
    for (int32_t e = first; first >= 0 && e <= last; ++e) {
        if (!(sprites[e].flags & kJobDrawable)) continue;
        return static_cast<GLibSpriteBase*>(sprites[e].job)->GetOpaqueArea(out);
    }
    return false;
}

}  // namespace

void GLibRootJob::DrawLayerSprites(const DrawLayer& layer, IGMultiRects* dirty, bool draw) {
    if (layer.first < 0) return;
    IGBg* image = draw ? layer.target->GetBg() : nullptr;
    const int32_t count = draw ? dirty->GetCount() : 0;
    const GRect* rects = draw ? dirty->GetRects() : nullptr;
    for (int32_t e = layer.first; e <= layer.last; ++e) {
        const GLibJobEntry& entry = sprites_[e];
        if (!(entry.flags & kJobDrawable)) continue;
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(entry.job);
        sprite->BeginDraw();
        const GLibDrawState* world = sprite->GetWorld();
        if (image && world && world->visible) {
            for (int32_t i = 0; i < count; ++i) sprite->Draw(image, *world, rects[i]);
        }
        sprite->EndDraw();
    }
}

void GLibRootJob::Draw() {
    if (layers_.empty()) {
        // Cleared and presented once, like the first layer's areas: an empty tree that
        // changes nothing must not repaint the screen every frame.
        IGMultiRects* dirty = drawTarget_->GetDirtyRects();
        if (dirty->GetCount() > 0) {
            if (clear_) ClearAll(drawTarget_.Get(), dirty);
            drawn_->AddAll(dirty);
            dirty->Clear();
        }
    }
    for (size_t i = 0; i < layers_.size(); ++i) {
        const DrawLayer& layer = layers_[i];
        IGMultiRects* dirty = layer.target ? layer.target->GetDirtyRects() : nullptr;
        if (!dirty || !layer.target->GetBg() || dirty->GetCount() == 0 || layer.covered) {
            DrawLayerSprites(layer, nullptr, false);
            continue;
        }
        if (clear_ && i == 0) {
            GRect opaque;
            if (FirstOpaqueArea(sprites_, layer.first, layer.last, &opaque)) ClearAround(layer.target, dirty, opaque);
            else ClearAll(layer.target, dirty);
        }
        DrawLayerSprites(layer, dirty, true);
        if (i + 1 == layers_.size()) drawn_->AddAll(dirty);
        if (i == 0) dirty->Clear();
        else layer.owner->OnLayerDrawn();
    }
    presented_->Clear();
    presented_->AddAll(drawn_.Get());
    presented_->AddAll(previousDrawn_.Get());
}
