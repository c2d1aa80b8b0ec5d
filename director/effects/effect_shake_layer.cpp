/*
 * Shakes the screen or a set of named layers by adding a wave offset on each axis to a resting
 * place at every Process. Setup reads the times, and for a new or restarted shake also the target,
 * the axes and the resting places, then sets the clock to kRestarted. Offsets are taken from the
 * stored resting place and not from the current position, so they do not add up from frame to
 * frame. Terminate uses the same places to put the layers back.
 */
#include "director/effects/effect_shake_layer.h"

#include <algorithm>

#include "director/effects/sc_effect_host.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/decimal_text.h"
#include "foundation/easing.h"
#include "runtime/ig_display.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"

namespace {

ShakeAxis ReadAxis(IGCDBNode* param, const char* name) {
    int32_t fields[3] = {0, 0, 0};
    ReadIntFields(FindCDBString(param, name), fields, 3);
    return ShakeAxis{fields[0], fields[1], fields[2]};
}

// The layer's resting place: where it stands now, on the screen's bottom line.
GVector3 RestingPosition(GLibSprite* layer) {
    GVector3 position = layer->GetPos();
    position.y = 0.0f;
    return position;
}

}  // namespace

GResult Effect_ShakeLayer::Setup(IGCDBNode* node, IGCDBNode* page) {
    if (!node) {
        (void)Detach();  // infallible
        return kGOk;
    }
    IGCDBNode* param = node->GetOrCreateNode("param");
    int32_t time[3] = {0, 0, 0};
    ReadIntFields(FindCDBString(param, "time"), time, 3);
    duration_ = time[0];
    decayTime_ = time[1];
    decayCurve_ = time[2];
    // The decay shortens the shake: a time of 2000 with a decay of 500 ends at 500. A duration of
    // 0 stays 0, which Process takes as having no end.
    if (decayTime_ != 0) duration_ = std::min(duration_, decayTime_);

    // The second condition covers a shake without a duration that is set up again before a Process
    // has moved it to kRunning.
    if (FindCDBLong(node, "sys/lifetime") == 0 || (duration_ == 0 && clock_.GetState() == kRestarted)) {
        if (FindCDBString(node, "command") == "shake") {
            target_ = FindCDBString(param, "target");
            x_ = ReadAxis(param, "x");
            y_ = ReadAxis(param, "y");
            edge_ = ParseLeadingInt(FindCDBString(param, "edge"));
            // Without an id, a duration of 0 is replaced, since Process would never end such a
            // shake by itself.
            if (FindCDBString(param, "id").empty() && duration_ == 0) duration_ = kDefaultBlockingMs;
        }
        if (!IsScreen() && GetHost()) {
            for (const std::string& name : LayerNames()) {
                GLibSprite* layer = GetHost()->FindLayer(name.c_str());
                // A restarted shake returns the layer to its first resting place.
                if (layer && !basePositions_.count(name)) basePositions_[name] = RestingPosition(layer);
            }
        }
        clock_.Set(0, kRestarted);
    }
    // Layers that shake across a page change fade one by one instead of by a transition.
    if (page && !IsScreen() && HasParent()) (void)page->GetLongData("page_setting/scene_fade/dynamic")->SetValue(1);  // infallible
    return kGOk;
}

std::vector<std::string> Effect_ShakeLayer::LayerNames() const {
    if (IsScreen()) return {};
    // "st" becomes st0 to st9 whether or not those layers exist; each user of the list skips a
    // name for which FindLayer gives null.
    if (target_ != "st") return {target_};
    std::vector<std::string> names;
    for (int slot = 0; slot < 10; ++slot) names.push_back("st" + std::to_string(slot));
    return names;
}

void Effect_ShakeLayer::Process() {
    // The first call after a start only sets the clock running from 0, so the wave and the
    // duration count from this frame and not from Setup.
    if (clock_.GetState() == kRestarted) {
        clock_.Set(0, kRunning);
        return;
    }
    const int32_t t = clock_.GetTime();
    const float envelope = decayTime_ == 0 ? 1.0f : EaseFloat(decayCurve_, decayTime_, t, 1.0f, 0.0f);
    int32_t dx = int32_t(ShakeOffset(x_, edge_, envelope, t));
    int32_t dy = int32_t(ShakeOffset(y_, edge_, envelope, t));
    IGScPlayer* player = GetHost() ? GetHost()->GetPlayer() : nullptr;
    // While the player runs a request the target is held at its resting place, but the clock goes
    // on and the shake can still end below.
    if (player && player->IsRequestRunning()) dx = dy = 0;

    if (IsScreen()) {
        ShakeScreen(dx, dy);
    } else if (GetHost()) {
        for (const std::string& name : LayerNames()) {
            GLibSprite* layer = GetHost()->FindLayer(name.c_str());
            if (!layer) continue;
            // A layer made after the shake began rests where it first shows.
            const GVector3 base = basePositions_.try_emplace(name, RestingPosition(layer)).first->second;
            // Positions are cut to whole pixels: a base of 100.5 with dx = -3 gives 97.
            layer->SetPos(float(int32_t(base.x + float(dx))), float(int32_t(base.y + float(dy))), 0.0f);
        }
    }
    if (duration_ != 0 && t > duration_) (void)Detach();  // infallible
}

void Effect_ShakeLayer::ShakeScreen(int32_t dx, int32_t dy) {
    const ref_ptr<IGDisplay> display = FindInstance<IGDisplay>(kInstanceDisplay);
    if (!display) return;
    int32_t width = 0, height = 0;
    // Without the screen's size there is no view to move: the screen stays still.
    if (GFailed(display->GetScreenMode(&width, &height, nullptr, nullptr))) return;
    // The view keeps the screen's size and only shifts: dx = 5 on a width of 800 spans 5 to 805,
    // and offsets of 0 restore it.
    const GRect view{dx, dy, dx + width, dy + height};
    (void)display->SetViewRect(&view);  // best-effort
}

void Effect_ShakeLayer::Terminate() {
    if (IsScreen()) {
        ShakeScreen(0, 0);
        return;
    }
    for (const std::string& name : LayerNames()) {
        GLibSprite* layer = GetHost() ? GetHost()->FindLayer(name.c_str()) : nullptr;
        const auto base = basePositions_.find(name);
        if (!layer || base == basePositions_.end()) continue;
        layer->SetPos(float(int32_t(base->second.x)), float(int32_t(base->second.y)), 0.0f);
        // Forgotten once the layer is back, so that a later start measures the resting place
        // afresh.
        basePositions_.erase(base);
    }
}
