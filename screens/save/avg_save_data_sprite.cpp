#include "screens/save/avg_save_data_sprite.h"

#include <string>

#include "ui/parts/interface_picture.h"
#include "imaging/create_bg.h"
#include "scenario/cdb_read.h"
#include "screens/save/save_number.h"
#include "screens/save/save_slot_text.h"

namespace {

constexpr const char* kEmptySlotPicture = "pic/parts/save/data_non.pgx";
constexpr const char* kSlotDigits = "pic/parts/save/dig_s.pgx";
constexpr int32_t kDigitPitch = 9;
constexpr int32_t kFrameKey = 0;
constexpr int32_t kContentKey = 5;
// Off, on, off with focus, on with focus; disabled falls back to off and on.
constexpr int32_t kFrameCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, -1, -1};
// 破損したデータ: shown where the title goes when a save cannot be read.
constexpr const char* kDamagedNotice = "\x94\x6A\x91\xB9\x82\xB5\x82\xBD\x83\x66\x81\x5B\x83\x5E";

}  // namespace

AVGSaveDataSprite::AVGSaveDataSprite(IGBg* slotPicture, const AVGSaveDataInfo& entry) : AvgListParts(nullptr, nullptr) {
    ref_ptr<IGBg> framePicture(slotPicture);
    if (!entry.valid) framePicture = LoadInterfacePicture(kEmptySlotPicture);
    frame_ = ref_ptr<GLibSpritePatternEx>(new GLibSpritePatternEx(framePicture.Get(), 0, kFrameCells, true));
    (void)AddChild(frame_.Get(), kFrameKey);  // infallible
    if (entry.valid) {
        AddThumbnail(slotPicture, entry.thumbnail.Get());
        AddTexts(slotPicture, entry);
    } else if (entry.damaged) {
        title_ = AddText(RequiredLayerRect(slotPicture, "%info", 1), SlotTextStyle());
        (void)title_->AddPlainText(kDamagedNotice, nullptr);  // infallible
    }
    if (entry.number != 0) {
        number_ = NewSaveNumber(kSlotDigits, kDigitPitch, RequiredLayerRect(framePicture.Get(), "%num"));
        number_->SetValue(entry.number, false);
        (void)AddChild(number_.Get(), kContentKey);  // infallible
    }
}

void AVGSaveDataSprite::AddThumbnail(IGBg* slotPicture, IGBg* thumbnail) {
    const GRect rect = RequiredLayerRect(slotPicture, "%thumb");
    ref_ptr<IGBg> image = CreateBg(rect.Width(), rect.Height(), 0, 0);
    if (!image) return;
    if (thumbnail) {
        const GSize size{rect.Width(), rect.Height()};
        (void)image->Blt(thumbnail, 0, 0, 255, nullptr, &size, nullptr, kBgBltNormal);  // infallible
    }
    thumbnail_ = NewSpriteBg();
    if (!thumbnail_) return;
    (void)thumbnail_->SetImage(image.Get());  // infallible
    thumbnail_->SetPos(float(rect.left), float(rect.top));
    (void)AddChild(thumbnail_.Get(), kContentKey);  // infallible
}

void AVGSaveDataSprite::AddTexts(IGBg* slotPicture, const AVGSaveDataInfo& entry) {
    date_ = AddText(RequiredLayerRect(slotPicture, "%info", 0), SlotTextStyle());
    (void)date_->AddPlainText(SaveDateText(entry.lastWrite).c_str(), nullptr);  // infallible

    // The title is story text and keeps its tags; its whole length sets its size, however
    // much of it its place can show.
    const GRect rect = RequiredLayerRect(slotPicture, "%info", 1);
    const std::string whole = FindCDBString(entry.info.Get(), "/chaptor/title");
    const SlotTitleLook look = SlotTitleLookFor(whole.size());
    const std::string title = CutToWidth(whole, look.style, rect.Width());
    title_ = AddText(GRect{rect.left, rect.top + look.drop, rect.right, rect.bottom + look.drop}, look.style);
    (void)title_->AddTextF("%s", title.c_str());  // infallible
}

ref_ptr<GLibTextSprite> AVGSaveDataSprite::AddText(const GRect& rect, const TextFontSet& style) {
    ref_ptr<GLibTextSprite> text = NewSaveText(rect, style, 0);
    (void)AddChild(text.Get(), kContentKey);  // infallible
    return text;
}

void AVGSaveDataSprite::Process() {
    // The list's states show through the slot's own frame cells; the list gives the slot
    // no frames or veil of its own (its select parts are empty), and the slot has no
    // centred picture. Unchanged states leave the frame as it is.
    if (statesSeen_ == GetStateVersion()) return;
    statesSeen_ = GetStateVersion();
    const bool marked = HasState("confirm") || HasState("select");
    const bool focus = HasState("focus");
    const char* states = nullptr;
    if (HasState("disable")) states = marked ? "disable|on" : "disable";
    else if (marked) states = focus ? "on|focus" : "on";
    else states = focus ? "off|focus" : "off";
    // The frame's states are set only here; set again each frame, they would be parsed anew.
    if (states == frameStates_) return;
    (void)frame_->SetState(states);  // infallible
    frameStates_ = states;
}
