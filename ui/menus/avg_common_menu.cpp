/*
 * Runs a menu whose rows are buttons showing rendered text. AddItem only collects definitions;
 * attaching copies them into items_, renders them, builds the frame and makes the buttons, so
 * later additions need another layout. Each frame, Animate advances the open or close command,
 * samples the cancelling input and then scans the buttons: one that is on becomes the choice and
 * starts the cursor blinking, while a focused one merely carries the cursor. A choice keeps input
 * locked as long as chosen_ is set.
 */
#include "ui/menus/avg_common_menu.h"

#include <algorithm>
#include <cmath>

#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "ui/dialogs/window_fades.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/text_presets.h"
#include "imaging/create_bg.h"
#include "imaging/glib_bg_info.h"
#include "imaging/nine_slice_bg.h"
#include "scene/sprites/glib_sprite_pattern.h"
#include "scene/text/glib_text_sprite.h"

namespace {

constexpr const char* kFramePicture = "pic/parts/common/cmn_window.pgx";
constexpr const char* kCursorPicture = "pic/parts/common/cmn_select.pgx";
constexpr int32_t kOpenMs = 100;
constexpr int32_t kCloseHoldMs = 100;
constexpr int32_t kCloseFadeMs = 50;
constexpr int32_t kBlinkMs = 150;
constexpr int32_t kBlinking = 1;
constexpr int32_t kFrameKey = 0;
constexpr int32_t kCursorKey = 1;
constexpr int32_t kItemKey = 2;
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;
// Every state shows cell 0.
constexpr int32_t kOneCell[GLibSpritePattern::kIndexCount] = {0, -1, -1, -1, -1, -1};
constexpr TextMargins kItemMargins = {5, 3, 5, 3};

GRect CellRect(IGBg* picture) {
    GRect cell = PictureRect(picture);
    if (picture) (void)GLibBgInfo(picture).GetPatternRect(0, &cell);  // infallible
    return cell;
}

}  // namespace

AvgCommonMenu::AvgCommonMenu()
    : cursorPicture_(LoadInterfacePicture(kCursorPicture)),
      framePicture_(LoadInterfacePicture(kFramePicture)),
      bodyStyle_(StylePreset20),
      rubyStyle_(kFontIdDefaultRuby) {
    SetFlags(0x5001 | kJobBarrier | kJobMouseOpaque);
}

// Takes effect at the next layout, where the texts are rendered.
void AvgCommonMenu::SetStyles(const GLibGUID& body, const GLibGUID& ruby) {
    bodyStyle_ = body;
    rubyStyle_ = ruby;
}

void AvgCommonMenu::AddItem(int32_t id, const char* text) {
    Item item;
    item.id = id;
    item.text = text ? text : "";
    definitions_.push_back(std::move(item));
}

int32_t AvgCommonMenu::IndexOf(int32_t id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? -1 : int32_t(it->second);
}

// The button of current_ goes off first, because FollowItems stops at the first one that is on and
// could otherwise pick the old row again. chosen_ takes the id even when no row has it, and kNone
// clears the choice.
void AvgCommonMenu::SetSelected(int32_t id) {
    if (const int32_t i = IndexOf(current_); current_ != kNone && i >= 0 && items_[size_t(i)].button)
        items_[size_t(i)].button->SetOn(false);
    if (const int32_t i = IndexOf(id); id != kNone && i >= 0 && items_[size_t(i)].button)
        items_[size_t(i)].button->SetOn(true);
    chosen_ = id;
}

AvgCommonMenu::Measure AvgCommonMenu::StartLayout() {
    // The old buttons leave before items_ is overwritten; afterwards nothing here could reach them
    // to detach them.
    for (Item& item : items_)
        if (item.button) (void)item.button->Detach();  // infallible
    index_.clear();
    // Definitions carry just an id and a text, so layout can be repeated from them without
    // leftovers.
    items_ = definitions_;
    const GRect cursor = PictureRect(cursorPicture_.Get());
    Measure measure;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.image =
            RenderPlainTextToBg(FormatWithoutArguments(item.text).c_str(), kItemMargins, bodyStyle_, rubyStyle_);
        const GRect text = PictureRect(item.image.Get());
        measure.maxWidth = std::max(measure.maxWidth, text.Width());
        // A row is at least as high as the cursor picture, so that the cursor does not reach far
        // into its neighbours: a text of 26 with a cursor of 32 takes 32.
        item.rowHeight = std::max(text.Height(), cursor.Height());
        measure.sumHeight += item.rowHeight;
        index_.emplace(item.id, i);
    }
    measure.maxWidth = std::max(measure.maxWidth, cursor.Width());
    return measure;
}

AvgCommonMenu::FrameRects AvgCommonMenu::ReadFrameRects() {
    IGBg* picture = framePicture_.Get();
    return FrameRects{RequiredLayerRect(picture, "%text"), RequiredLayerRect(picture, "%zoom"), CellRect(picture),
                      PictureRect(picture)};
}

// The height changes from the picture's own in steps of 4, rounded up so that the text always
// fits. With a picture of 100, borders of 20 above and below and a text of 90, growth is 30 / 4 =
// 7.5, rounded to 8, giving 132. A text of 50 gives -2.5, rounded to -2, and so 92.
int32_t AvgCommonMenu::FrameHeight(const FrameRects& frame, int32_t textHeight) {
    const int32_t ph = frame.whole.Height();
    const double growth =
        (textHeight + (frame.text.top - frame.cell.top) + (frame.cell.bottom - frame.text.bottom) - ph) / 4.0;
    return ph + int32_t(4 * std::ceil(growth));
}

void AvgCommonMenu::PlaceFrame(int32_t width, int32_t height) {
    const FrameRects frame = ReadFrameRects();
    ref_ptr<IGBg> image;
    if (framePicture_ && GFailed(CreateNineSliceBg(framePicture_.Get(), &frame.cell, width, height, frame.zoom.left,
                                                   frame.zoom.top, frame.whole.right - frame.zoom.right,
                                                   frame.whole.bottom - frame.zoom.bottom, true, true, &image)))
        image.Release();
    // Layout can run again on the same menu, so the previous frame is detached before a new one
    // takes its key.
    if (frame_) (void)frame_->Detach();  // infallible
    frame_ = NewSpriteBg();
    if (!frame_) return;
    (void)frame_->SetImage(image.Get());  // infallible
    (void)AddChild(frame_.Get(), kFrameKey);  // infallible
}

void AvgCommonMenu::Layout() {
    const Measure measure = StartLayout();
    const FrameRects frame = ReadFrameRects();
    int32_t width = measure.maxWidth + SurroundOf(frame.cell, frame.text).width;
    int32_t height = FrameHeight(frame, measure.sumHeight);
    // A frame cannot be smaller than its fixed borders: the spare room centres the items.
    const int32_t minWidth = frame.whole.Width() - frame.zoom.right + frame.zoom.left;
    // What remains without the stretchable middle: a picture 100 high with a zoom from 30 to 70
    // needs 60. If the items ask for 48, the spare 12 moves them down by 6.
    const int32_t minHeight = frame.whole.Height() - frame.zoom.bottom + frame.zoom.top;
    const int32_t spareWidth = std::max(0, minWidth - width);
    const int32_t spareHeight = std::max(0, minHeight - height);
    width += spareWidth;
    height += spareHeight;
    PlaceFrame(width, height);

    int32_t y = frame.text.top;
    for (Item& item : items_) {
        const GRect text = PictureRect(item.image.Get());
        // Every text is copied onto a row of the common width, which makes all buttons equally
        // wide and lets the cursor keep one width from row to row.
        ref_ptr<IGBg> row = CreateBg(measure.maxWidth, text.Height(), 1, 0);
        if (row && item.image) (void)row->Blt(item.image.Get(), 0, 0, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // infallible
        item.image = row;
        ref_ptr<GLibSpritePattern> face(new GLibSpritePattern(row.Get(), 0, kOneCell));
        item.button = ref_ptr<GLibBasicButton>(new GLibBasicButton(face.Get(), kButtonPush, false));
        const FocusLinks everyDirection;
        (void)item.button->SetFocusLinks(&everyDirection);  // infallible
        (void)AddChild(item.button.Get(), kItemKey);  // infallible
        item.button->SetPos(float(frame.text.left + spareWidth / 2), float(y + spareHeight / 2));
        // Advances by the row height, not the text height, which can be smaller.
        y += item.rowHeight;
    }
    const GSize size = frame_ ? frame_->GetSize() : GSize{width, height};
    SetSize(size.width, size.height);
}

void AvgCommonMenu::OnAttach() {
    idleFrames_ = 0;
    Layout();
}

// While a fade runs this returns early; falling through to EndCommand means that the fade is over
// or that the command is unknown, which therefore ends in its first frame.
void AvgCommonMenu::StepCommand(int32_t elapsedMs) {
    const std::string& command = GetCommand();
    if (command.empty()) {
        (void)LockInput(false);  // infallible
        // Called before the count goes up, so it sees 0 in the first idle frame and 1 in the
        // second.
        OnIdleFrame();
        ++idleFrames_;
        return;
    }
    (void)LockInput(true);  // infallible
    if (command == "open") {
        if (!EaseAlphaIn(*this, elapsedMs, kOpenMs)) return;
        // Idle frames are counted from the end of the fade, whatever came before.
        idleFrames_ = 0;
    } else if (command == "close") {
        if (!EaseAlphaOut(*this, elapsedMs, kCloseHoldMs, kCloseFadeMs)) return;
    }
    EndCommand();
}

void AvgCommonMenu::OnIdleFrame() {
    // The initial focus is given once, in the second idle frame, and then forgotten. An id set
    // later than that waits until attaching or opening restarts the count.
    if (idleFrames_ != 1 || initialFocus_ == kNone) return;
    if (const int32_t i = IndexOf(initialFocus_); i >= 0 && items_[size_t(i)].button)
        (void)items_[size_t(i)].button->SetFocus();  // infallible
    initialFocus_ = kNone;
}

void AvgCommonMenu::Animate(int32_t elapsedMs) {
    StepCommand(elapsedMs);
    IGInput* input = AppInput();
    IGMouse* mouse = AppMouse();
    const bool outside = mouse && !HitTest(*mouse->GetPos());
    // Worked out afresh each frame, so it holds only in the frame of the press and has to be read
    // then. Without a mouse no click counts as outside.
    cancelled_ = WentDown(input, kActionCancel) || WentDown(input, kRightButton) ||
                 (outside && WentDown(input, kLeftButton));
    FollowItems();
    // Comes last because StepCommand unlocks input in every idle frame.
    if (chosen_ != kNone) (void)LockInput(true);  // infallible
}

void AvgCommonMenu::FollowItems() {
    current_ = kNone;
    for (Item& item : items_) {
        if (!item.button) continue;
        if (item.button->IsOn()) {
            chosen_ = current_ = item.id;
            // Started only once: setting it every frame would hold the time at its beginning and
            // the cursor would never blink.
            if (blinkTimer_.GetState() != kBlinking) blinkTimer_.Set(0, kBlinking);
            break;
        }
        // The scan goes on after a focused button, since a later one that is on outranks it.
        if (item.button->HasFocus()) current_ = item.id;
    }
    // Placing makes the cursor visible, so blinking has to come after it to be able to hide it.
    PlaceCursor();
    Blink();
}

void AvgCommonMenu::PlaceCursor() {
    const int32_t i = IndexOf(current_);
    if (current_ == kNone || i < 0 || !items_[size_t(i)].button) {
        if (cursor_) cursor_->SetVisible(false);
        return;
    }
    if (!cursor_ && (cursor_ = NewSpriteBg())) (void)AddChild(cursor_.Get(), kCursorKey);  // infallible
    if (!cursor_) return;
    GLibBasicButton& button = *items_[size_t(i)].button;
    const GRect text = RequiredLayerRect(cursorPicture_.Get(), "%text");
    const GRect whole = PictureRect(cursorPicture_.Get());
    const GRect cell = CellRect(cursorPicture_.Get());
    const GSize item = button.GetSize();
    // The cursor's borders are added around the item: a picture 60 wide with a text area of 40
    // becomes 220 wide for an item of 200.
    const GSize size{std::max(item.width + whole.Width() - text.Width(), cell.Width()),
                     std::max(item.height, cell.Height())};
    // The image is rebuilt only when the size differs, not each time the cursor moves.
    if (cursor_->GetSize() != size)
        (void)cursor_->SetImage(CreateBgFromInfo(cursorPicture_.Get(), nullptr, size.width, size.height).Get());  // infallible
    cursor_->SetVisible(true);
    // The cursor's text area is centred on the item.
    const GVector3 at = button.GetPos();
    // Truncated to whole pixels. With a text area 24 high starting at 4 and an item 30 high, y is
    // the item's own - 4 + 15 - 12, one pixel above it.
    cursor_->SetPos(std::trunc(at.x - float(text.left) + 1.0f),
                    std::trunc(at.y - float(text.top) + float(item.height / 2 - text.Height() / 2)));
}

void AvgCommonMenu::Blink() {
    if (!cursor_) return;
    cursor_->SetBltType(kBgBltAdditive);
    if (blinkTimer_.GetState() != kBlinking) return;
    // Hidden from 0 to 149 ms, shown from 150 to 299, hidden again from 300, and so on for as long
    // as the timer is in this state.
    cursor_->SetVisible(blinkTimer_.GetTime() / kBlinkMs % 2 == 1);
    cursor_->SetMatrix(nullptr);
}
