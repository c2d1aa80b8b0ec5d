/*
 * Puts notices on the screen by hanging a text sprite into the root job. The maker looks the root
 * job up for each notice and gives the caller an owning pointer. From then on the notice's
 * lifetime is the sprite's time on screen: the constructor attaches it and the destructor detaches
 * it.
 */
#include "game/text_sprite_notice.h"

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "runtime/glib_root_job.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr int32_t kProgressKey = 100000;
constexpr int32_t kProgressWidth = 640;
constexpr int32_t kProgressHeight = 480;
constexpr int32_t kWaitingKey = 10000;

}  // namespace

std::unique_ptr<ScenarioNotice> TextSpriteNoticeMaker::MakeNotice(ScenarioNotice::Kind kind) {
    const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob);
    if (!root) return nullptr;
    return std::make_unique<TextSpriteNotice>(*root, kind);
}

TextSpriteNotice::TextSpriteNotice(GLibRootJob& root, Kind kind) : sprite_(new GLibTextSprite) {
    if (kind == Kind::kCheckProgress) {
        sprite_->SetSize(kProgressWidth, kProgressHeight);
        (void)root.AddChild(sprite_.Get(), kProgressKey);  // infallible
    } else {
        sprite_->SetAutoSize(true, true);
        (void)root.AddChild(sprite_.Get(), kWaitingKey);  // infallible
    }
}

// Runs before sprite_ gives up its reference, so the sprite is still alive while it leaves its
// parent.
TextSpriteNotice::~TextSpriteNotice() { (void)sprite_->Detach(); }  // teardown

// Notices carry no markup: a backslash or an angle bracket is shown as it is.
void TextSpriteNotice::Add(const std::string& text) { (void)sprite_->AddPlainText(text.c_str(), nullptr); }  // infallible
