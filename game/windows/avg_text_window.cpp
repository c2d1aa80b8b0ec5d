/*
 * Assembles the message window from sprites placed by a layout picture and keeps them in step with
 * the player's databases. The constructor builds the tree: frame, text and name plate hang under
 * one content sprite, the name under its plate and the wait cursor under the text. SetName and
 * SetText fill the sprites and remember the raw strings for a later redraw. Animate then polls the
 * databases in each frame for the history screen, the frame type, the page's hide setting and the
 * toolbar.
 */
#include "game/windows/avg_text_window.h"

#include "director/director/expand_name_tags.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "game/windows/layout_layer_rect.h"
#include "game/windows/speaker_style_index.h"
#include "game/windows/speaker_style_table.h"
#include "imaging/glib_bg_mng.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"

namespace {

constexpr char kLayoutPicture[] = "pic/parts/frame/textframe.pgx";
constexpr char kFramePicture[] = "pic/parts/frame/textwin.pgx";
constexpr char kNamePicture[] = "pic/parts/frame/namewin.pgx";
constexpr int32_t kLoadFlags = 5;
constexpr int32_t kLineSpacing = 6;
// Holds only until the first SetStyles call, which gives the name the usual kLineSpacing.
constexpr int32_t kNameInitialLineSpacing = 10;
constexpr int32_t kTextTopMargin = 10;
// A key among the children of the text sprite, not of the content sprite.
constexpr int32_t kWaitCursorKey = 100;
// Keys under the content root: the frame below the name plate below the text.
constexpr int32_t kFrameKey = 0;
constexpr int32_t kNameWindowKey = 2;
constexpr int32_t kTextKey = 5;

TextFontSet FontSet(const GLibGUID& body, const GLibGUID& ruby, int32_t lineSpacing = kLineSpacing) {
    TextFontSet set;
    set.Set(body, ruby, 0, lineSpacing);
    return set;
}

// Story text is outside input: an unclosed tag cuts the text there, and the log says where.
void ExpandReported(GLibTextSprite* sprite, const std::string& text, IGScPlayer* player) {
    // Expansion can fail on an unclosed tag; the failure is logged and the caller goes on with
    // what was added.
    if (GFailed(ExpandNameTags(sprite, text.c_str(), player)))
        GetSystemLog().Print("text window: a tag is not closed in \"%s\"", text.c_str());
}

}  // namespace

AVG_TextWindow::AVG_TextWindow(IGScPlayer* player)
    : player_(player),
      name_(new GLibTextSprite),
      text_(new GLibTextSprite),
      nameWindow_(new AVG_NameWindow),
      frame_(new GLibSpriteBg),
      waitCursor_(new AvgWaitCursor),
      content_(new GLibSpriteBg) {
    (void)AddChild(content_.Get(), 0);  // infallible
    const ref_ptr<IGBg> layout = LoadBg(kLayoutPicture, kLoadFlags);
    const GRect nameRect = LayoutLayerRect(layout.Get(), kLayoutPicture, "%name");
    const GRect textRect = LayoutLayerRect(layout.Get(), kLayoutPicture, "%text");
    const GRect nameWindowPos = LayoutLayerRect(layout.Get(), kLayoutPicture, "%namewin_pos");
    const GRect framePos = LayoutLayerRect(layout.Get(), kLayoutPicture, "%textwin_pos");

    // The first style of the table serves until SetName selects one.
    name_->SetFontSet(FontSet(kSpeakerStyles[0].name, kFontIdDefaultRuby, kNameInitialLineSpacing));
    name_->SetMargin(0, 0, 0, 0);
    name_->SetSize(nameRect.Width(), nameRect.Height());

    nameWindow_->SetPicture(LoadBg(kNamePicture, kLoadFlags).Get(), 0);
    nameWindow_->SetVisible(false);

    text_->SetFontSet(FontSet(kSpeakerStyles[0].text, kSpeakerStyles[0].ruby));
    text_->SetMargin(0, kTextTopMargin, 0, 0);
    text_->SetSize(textRect.Width(), textRect.Height());
    text_->SetJustify(false);

    (void)frame_->SetImage(LoadBg(kFramePicture, kLoadFlags).Get());  // infallible
    (void)frame_->SetPattern(0);  // best-effort
    // The frame stays hidden until SetName, which shows it for named speech and narration alike.
    frame_->SetVisible(false);

    (void)content_->AddChild(frame_.Get(), kFrameKey);  // infallible
    (void)content_->AddChild(text_.Get(), kTextKey);  // infallible
    (void)content_->AddChild(nameWindow_.Get(), kNameWindowKey);  // infallible
    // The name is a child of the plate, so its place is taken relative to it: a name layer at left
    // 120 and a plate at left 100 give x = 20.
    nameWindow_->SetNameSprite(name_.Get(), nameRect.left - nameWindowPos.left, nameRect.top - nameWindowPos.top);

    text_->SetTextSpeed(kTextSpeed);
    text_->SetCharEffect(kGlyphEffectMs);
    name_->SetTextSpeed(0);
    // Stored after fonts, margins, speed and effect are set, so further setup of these sprites
    // belongs above this line.
    text_->StoreDefaultAttrib();
    name_->StoreDefaultAttrib();

    (void)text_->AddChild(waitCursor_.Get(), kWaitCursorKey);  // infallible
    SetWaitCursorVisible(false);

    // The name window's target alpha starts at 0, so the configured value has to reach it before
    // the first fade.
    ApplyAlpha();
    SetPos(0, 0, 0);
    text_->SetPos(float(textRect.left), float(textRect.top), 0);
    frame_->SetPos(float(framePos.left), float(framePos.top), 0);
    nameWindow_->SetPos(float(nameWindowPos.left), float(nameWindowPos.top), 0);

    // These three record the settings in force now, so that ApplyConfig redraws the page only when
    // one of them really changes.
    mono_ = FindCDBString(Global(), "/config/screen/textcolor") == "mono";
    textFont_ = FindCDBString(Global(), "config/screen/textfont");
    textSizeAdjust_ = FindCDBString(Global(), "config/screen/textsize_adj");
}

IGCDBNode* AVG_TextWindow::System() { return player_ ? player_->GetSystemCDB() : nullptr; }
IGCDBNode* AVG_TextWindow::Global() { return player_ ? player_->GetGlobalCDB() : nullptr; }
IGCDBNode* AVG_TextWindow::Local() { return player_ ? player_->GetLocalCDB() : nullptr; }

// Sets the page's font as well as the name's, which is why choosing a speaker in SetName also
// styles page text added afterwards.
void AVG_TextWindow::SetStyles(const GLibGUID& textBody, const GLibGUID& nameBody, const GLibGUID& ruby) {
    text_->SetFontSet(FontSet(textBody, ruby));
    name_->SetFontSet(FontSet(nameBody, ruby));
}

void AVG_TextWindow::SelectSpeakerStyle(const std::string& key) {
    // The index is used as it comes, so SpeakerStyleIndex must give a valid table entry for
    // unknown and empty keys too.
    const SpeakerStyle& style = kSpeakerStyles[size_t(SpeakerStyleIndex(key))];
    SetStyles(style.text, style.name, style.ruby);
}

void AVG_TextWindow::SetName(const char* name, const char* trueName) {
    const std::string shown = name ? name : "";
    const std::string truth = trueName ? trueName : "";
    // Read from the database rather than from frameType_, which catches up only in the next
    // Animate.
    const int32_t frameType = FindCDBLong(System(), "avg/viewpoint/frametype");
    const int32_t person = FindCDBLong(System(), "avg/viewpoint/person");
    (void)name_->Clear();  // infallible
    frame_->SetVisible(true);
    if (!shown.empty()) {
        if (!nameWindow_->IsOpen()) nameWindow_->Open();
        SelectSpeakerStyle(truth.empty() ? shown : truth);
        ExpandReported(name_.Get(), shown, player_);
    } else {
        if (nameWindow_->IsOpen()) nameWindow_->Close();
        if (frameType != 0) {
            // Narration of the other viewpoint: the name sprite takes the text body too.
            const SpeakerStyle& style = kSpeakerStyles[size_t(ViewpointStyleIndex(person))];
            SetStyles(style.text, style.text, style.ruby);
        } else {
            SelectSpeakerStyle(truth);
        }
    }
    // Kept with tags unexpanded, so that a redraw expands them again.
    currentTrueName_ = truth;
    currentName_ = shown;
}

void AVG_TextWindow::SetText(const char* text) {
    // Replaces the remembered text but does not clear the sprite; ApplyConfig calls ClearText
    // before setting the page again.
    currentText_ = text ? text : "";
    ExpandReported(text_.Get(), currentText_, player_);
}

// Leaves the remembered strings alone, as ApplyConfig clears the sprites first and then refills
// them from those strings.
void AVG_TextWindow::ClearText() {
    (void)text_->Clear();  // infallible
    (void)name_->Clear();  // infallible
}

void AVG_TextWindow::SetWaitCursorVisible(bool visible) {
    waitCursorVisible_ = visible;
    waitCursor_->SetVisible(visible);
}

bool AVG_TextWindow::CheckTextFits() {
    (void)text_->Layout();  // best-effort
    return !text_->IsOverflowed();
}

bool AVG_TextWindow::CheckNameFits() {
    (void)name_->Layout();  // best-effort
    return !name_->IsOverflowed();
}

void AVG_TextWindow::RunCommand() {
    const std::string command = GetCommand();
    if (command.empty()) return;
    if (command != "text_effect") {
        // "open", "close" and anything else: the window has no animation of its own.
        EndCommand();
        return;
    }
    // Waits for both sprites, so a finished name does not end the effect while page text is still
    // appearing.
    if (name_->IsAllShown() && text_->IsAllShown()) EndCommand();
    if (IsSkipping()) {
        text_->ShowAll();
        nameWindow_->SkipCommand(0);
        EndCommand();
    }
}

bool AVG_TextWindow::FollowFrameType() {
    const int32_t wanted = FindCDBLong(System(), "avg/viewpoint/frametype");
    // Only the two frame types switch; any other value leaves the frame as it is.
    if ((wanted != 0 && wanted != 1) || wanted == frameType_) return false;
    // Remembering the value makes the change report true just once, so the pictures are not loaded
    // again in every frame.
    frameType_ = wanted;
    return true;
}

void AVG_TextWindow::ShowFramePictures() {
    nameWindow_->SetPicture(LoadBg(kNamePicture, kLoadFlags).Get(), frameType_);
    (void)frame_->SetImage(LoadBg(kFramePicture, kLoadFlags).Get());  // infallible
    (void)frame_->SetPattern(frameType_);  // best-effort
}

void AVG_TextWindow::Animate(int32_t) {
    RunCommand();
    // The history screen shows the page whole.
    if (FindCDBLong(Local(), "/system/history/active") != 0 && !(name_->IsAllShown() && text_->IsAllShown())) {
        text_->ShowAll();
        nameWindow_->SkipCommand(0);
    }
    const bool frameChanged = FollowFrameType();
    IGCDBNode* page = player_ ? player_->GetPageNode() : nullptr;
    if (FindCDBLong(page, "page_setting/window/hide") != 0 && !IsVisible()) {
        frame_->SetVisible(true);
        if (nameWindow_->IsOpen()) nameWindow_->Close();
    }
    if (waitCursorVisible_) {
        const GPoint* caret = text_->GetCaretPos();
        // The cursor is a child of the text sprite, so the caret position is used without adding
        // the text's own offset.
        waitCursor_->SetPos(float(caret->x), float(caret->y), 0);
    }
    if (frameChanged) ShowFramePictures();
    const bool toolbarFixed = FindCDBString(Global(), "/config/screen/toolbar_fix") == "fix";
    // Moves frame, text and plate together, by 14 upwards when the toolbar is fixed. The position
    // is absolute, so setting it in every frame does not add up.
    content_->SetPos(0, toolbarFixed ? -float(kFixedToolbarLift) : 0, 0);
}
