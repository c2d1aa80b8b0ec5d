/*
 * Builds the history screen from its base picture and turns stored pages into text sprites. The
 * constructor takes the text area, the button positions and the slider box from layers of that
 * picture, then measures one standard entry height. LoadEntries copies pages into entries_ a few
 * at a time, and ReadEntry stacks each above its predecessor, so entries have to be read in index
 * order. UpdateVisibleEntries creates sprites only for loaded entries near the scroll path and
 * releases the others.
 */
#include "director/history/hisotry_text_job.h"

#include <algorithm>
#include <string>

#include "foundation/error_report.h"
#include "imaging/glib_bg_info.h"
#include "imaging/glib_bg_mng.h"
#include "scenario/cdb_read.h"
#include "scene/sprites/glib_sprite_pattern.h"

namespace {

constexpr int32_t kLoadFlags = 5;
// The keys order the screen's children: base picture, then controls and entry texts together, then
// the highlight. The director's history code puts its effector at 5, so the gap between the first
// two has to stay.
constexpr int32_t kBaseKey = 0;
constexpr int32_t kControlKey = 10;
constexpr int32_t kHighlightKey = 20;
constexpr int32_t kHighlightSize = 100;
constexpr int32_t kButtonCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kThumbCells[GLibSpritePattern::kIndexCount] = {0, 1, 2, 3, -1, -1};

// The entry that sets the standard height: a name line and a hundred full-width characters.
constexpr char kProbeName[] = "\x83\x65\x83\x58\x83\x67\x82\xCC\x96\xBC\x91\x4F";  // テストの名前
constexpr char kProbeGroup[] = "\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9B\x81\x9C";  // ○ x9, ●

ref_ptr<IGBg> LoadHistoryPicture(const char* name) {
    return LoadBg((std::string("pic/parts/history/") + name).c_str(), kLoadFlags);
}

// The first rectangle of the base picture's layer; empty (logged) when it has none.
GRect LayerRect(IGBg* base, const char* layer) {
    GRect rect;
    if (base && GSucceeded(GetBgLayerRect(base, layer, 0, &rect))) return rect;
    GetSystemLog().Print("history screen: history_base.pgx has no layer %s", layer);
    return GRect{};
}

}  // namespace

int32_t HisotryTextJob::CountEntries(IGCDBNode* history) {
    // A negative maximum is raised to 0 because std::clamp needs its lower bound not to exceed the
    // upper. A count of 120 with a maximum of 100 gives 100.
    const int32_t max = std::max(FindCDBLong(history, "info/max"), 0);
    return std::clamp(FindCDBLong(history, "info/num"), 0, max);
}

HisotryTextJob::HisotryTextJob(IGScPlayer* player, IGCDBNode* history)
    : history_(history), voiceMng_(new GLibScVoiceMng(player)), player_(player) {
    // Sized to the entries that can be read: a count beyond the maximum is held to it.
    entryCount_ = CountEntries(history);
    // All slots exist from the start, so loading fills them by index and never moves an entry.
    entries_.resize(size_t(entryCount_));

    const ref_ptr<IGBg> base = LoadHistoryPicture("history_base.pgx");
    textArea_ = LayerRect(base.Get(), "%text");
    // Without a text area there is nothing to typeset into; the caller does not open it.
    if (textArea_.IsEmpty()) return;

    base_ = NewSpriteBg();
    if (base_) {
        (void)base_->SetImage(base.Get());  // infallible
        (void)AddChild(base_.Get(), kBaseKey);  // infallible
    }

    highlight_ = ref_ptr<HistorySelectSpriteParts>(new HistorySelectSpriteParts);
    highlight_->SetSize(kHighlightSize, kHighlightSize);
    highlightButton_ = ref_ptr<GLibBasicButton>(new GLibBasicButton(highlight_.Get(), kButtonMomentary, false));
    highlightButton_->SetClipRect(&textArea_);
    (void)AddChild(highlightButton_.Get(), kHighlightKey);  // infallible

    up_ = AddButton(base.Get(), "history_btn_up.pgx", "%up");
    down_ = AddButton(base.Get(), "history_btn_down.pgx", "%down");
    exit_ = AddButton(base.Get(), "history_btn_exit.pgx", "%exit");
    play_ = AddButton(base.Get(), "history_btn_play.pgx", "%play");
    AddSlider(base.Get());
    // Needs textArea_, whose width the probe is typeset to, and has to run before the first
    // ReadEntry, which uses the pitch.
    MeasurePitch();
}

HisotryTextJob::~HisotryTextJob() = default;

ref_ptr<GLibBasicButton> HisotryTextJob::AddButton(IGBg* base, const char* picture, const char* layer) {
    const ref_ptr<IGBg> cells = LoadHistoryPicture(picture);
    ref_ptr<GLibSpritePattern> face(new GLibSpritePattern(cells.Get(), 0, kButtonCells));
    ref_ptr<GLibBasicButton> button(new GLibBasicButton(face.Get(), kButtonMomentary, false));
    // Only the layer's top left corner is used; the size comes from the button's picture.
    const GRect rect = LayerRect(base, layer);
    button->SetPos(float(rect.left), float(rect.top));
    (void)AddChild(button.Get(), kControlKey);  // infallible
    return button;
}

void HisotryTextJob::AddSlider(IGBg* base) {
    const ref_ptr<IGBg> cells = LoadHistoryPicture("history_slider_pick.pgx");
    ref_ptr<GLibSpritePattern> thumb(new GLibSpritePattern(cells.Get(), 0, kThumbCells));
    slider_ = ref_ptr<GLibBasicSlider>(new GLibBasicSlider(nullptr, thumb.Get(), false));
    const GRect top = LayerRect(base, "%pick_up");
    const GRect bottom = LayerRect(base, "%pick_down");
    // The slider spans the smallest box around both end positions of the thumb. Ends at 40 to 60
    // and 500 to 520 vertically give a box from 40 to 520, 480 high.
    const GRect box{std::min(top.left, bottom.left), std::min(top.top, bottom.top), std::max(top.right, bottom.right),
                    std::max(top.bottom, bottom.bottom)};
    slider_->SetSize(box.Width(), box.Height());
    slider_->SetPos(float(box.left), float(box.top));
    (void)AddChild(slider_.Get(), kControlKey);  // infallible
}

void HisotryTextJob::MeasurePitch() {
    HistoryEntry probe;
    probe.name = kProbeName;
    for (int i = 0; i < 10; ++i) probe.text += kProbeGroup;
    // The probe's ten groups of ten characters are laid out like a real entry, and the resulting
    // height becomes the pitch shared by the entries. The probe sprite is dropped afterwards.
    pitch_ = CreateEntrySprite(probe)->GetSize().height;
}

ref_ptr<GLibTextSprite> HisotryTextJob::CreateEntrySprite(const HistoryEntry& entry) {
    ref_ptr<GLibTextSprite> sprite(new GLibTextSprite);
    sprite->SetAutoSize(false, true);
    // The width is fixed to the text area; the height of 1 is only a start, as automatic sizing is
    // on for the height.
    sprite->SetSize(textArea_.Width(), 1);
    sprite->SetMargin(10, 10, 5, 5);
    if (!entry.name.empty()) {
        (void)sprite->AddText(entry.name.c_str());  // best-effort
        (void)sprite->AddLineBreak();  // infallible
    }
    (void)sprite->AddText(entry.text.c_str());  // best-effort
    // Typeset at once: its height places it before its first frame.
    (void)sprite->Layout();  // best-effort
    return sprite;
}

void HisotryTextJob::LoadEntries() {
    // Does nothing once all entries are read. Before that it uses slider_, which exists only when
    // the constructor found a text area.
    if (entries_.empty() || loadedCount_ >= entryCount_) return;
    // The range is given from the last index down to 0, so the slider's value is an entry index.
    slider_->SetRangeY(entryCount_ - 1, 0, 1);
    slider_->SetValueY(float(current_));
    // The first frame reads twelve entries, every later one three more.
    int32_t read = 0;
    for (int32_t index = loadedCount_; index < entryCount_; ++index) {
        HistoryEntry& entry = entries_[size_t(index)];
        if (entry.loaded) continue;
        ReadEntry(entry, index);
        ++read;
        loadedCount_ = std::max(loadedCount_, index + 1);
        // With 20 entries the calls end at 12, 15, 18 and 20 entries read. The cap keeps a long
        // history from being read in one frame.
        if (index > 10 && read >= 3) break;
    }
}

void HisotryTextJob::ReadEntry(HistoryEntry& entry, int32_t index) {
    IGCDBNode* page = history_->GetNode(("history/" + std::to_string(index)).c_str());
    entry.index = index;
    entry.name = FindCDBString(page, "text/name");
    entry.text = FindCDBString(page, "text/text");
    entry.voice = FindCDBString(page, "text/voice");
    entry.volume = FindCDBLong(page, "page_setting/voice_setting/volume");
    // The standard pitch gives entries equal spacing; only when it measured 0 is the entry typeset
    // for its own height.
    entry.height = pitch_ != 0 ? pitch_ : CreateEntrySprite(entry)->GetSize().height;
    // Positions run upwards into negative values: with a height of 120, entry 0 starts at -120 and
    // entry 1 at -240. The previous entry's y must therefore already be set.
    entry.y = (index == 0 ? 0 : entries_[size_t(index) - 1].y) - entry.height;
    entry.loaded = true;
}

void HisotryTextJob::UpdateVisibleEntries() {
    const int32_t half = textArea_.Height() / 2;
    // The band covers the whole way from the scroll's start to its target, plus half a text area
    // at either end, so entries passed on the way have sprites too.
    const int32_t low = std::min(scrollStart_, scrollTarget_) - half;
    const int32_t high = std::max(scrollStart_, scrollTarget_) + half;
    const auto inBand = [&](int32_t y) { return y >= low && y < high; };
    for (HistoryEntry& entry : entries_) {
        if (!entry.loaded) continue;
        // An entry is kept when its top or bottom edge lies in the band. For a band of -380 to 140
        // and a height of 120, the entry at -480 stays because its bottom is at -360, while the
        // one at -600 is released.
        if (!inBand(entry.y) && !inBand(entry.y + entry.height)) {
            if (entry.sprite) (void)entry.sprite->Detach();  // infallible
            entry.sprite.Release();
        } else if (!entry.sprite) {
            // Rebuilt from the stored name and text, so releasing a sprite loses nothing; one that
            // stays in the band is not typeset again.
            entry.sprite = CreateEntrySprite(entry);
            (void)AddChild(entry.sprite.Get(), kControlKey);  // infallible
        }
    }
}
