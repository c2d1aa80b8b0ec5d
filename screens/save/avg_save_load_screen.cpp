#include "screens/save/avg_save_load_screen.h"

#include <memory>
#include <vector>

#include "foundation/cdb_data.h"
#include "ui/dialogs/ask_yes_no.h"
#include "ui/dialogs/show_message_box.h"
#include "ui/screen_fade.h"
#include "ui/parts/app_services.h"
#include "ui/parts/interface_picture.h"
#include "ui/parts/pattern_button.h"
#include "imaging/glib_bg_info.h"
#include "runtime/frame_waits.h"
#include "scenario/player_keys.h"
#include "scenario/save_folder.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/transitions/scene_fades.h"
#include "screens/save/save_data_preview.h"
#include "screens/save/save_load_page.h"

namespace {

constexpr const char* kScreenPicture = "pic/parts/save/save.pgx";
constexpr const char* kSaveTitle = "pic/parts/save/ttl_save.pgx";
constexpr const char* kLoadTitle = "pic/parts/save/ttl_load.pgx";
constexpr const char* kCloseButton = "pic/parts/save/btn_close.pgx";
constexpr const char* kLastSave = "/tarvenqol/system/lastsave";
constexpr int32_t kScreenKey = 1000;
constexpr int32_t kCloseKey = 50;
constexpr int32_t kDialogKey = 100000;
constexpr int32_t kPageFadeMs = 200;
constexpr int32_t kCloseFadeMs = 400;
constexpr int32_t kNoticeMs = 2000;
constexpr int32_t kAnswerNo = 0;
constexpr int32_t kSlots = SaveLoadPage::kNumberedPages * SaveLoadPage::kSlotsPerPage;

// このデータにセーブしますか？
constexpr const char* kSaveQuestion =
    "\x82\xB1\x82\xCC\x83\x66\x81\x5B\x83\x5E\x82\xC9\x83\x5A\x81\x5B\x83\x75\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
// データを上書きしますか？
constexpr const char* kOverwriteQuestion =
    "\x83\x66\x81\x5B\x83\x5E\x82\xF0\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
// このデータをロードしますか？
constexpr const char* kLoadQuestion =
    "\x82\xB1\x82\xCC\x83\x66\x81\x5B\x83\x5E\x82\xF0\x83\x8D\x81\x5B\x83\x68\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
// セーブできませんでした。
constexpr const char* kSaveFailed =
    "\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";

// The numbered page of the slot saved last; a number from the global save that no slot
// has counts as none.
int32_t FirstPage(IGCDBNode* global) {
    IGCDBDataLong* last = global ? global->GetLongData(kLastSave) : nullptr;
    const int32_t slot = last ? last->GetValue() : 0;
    if (slot < 1 || slot > kSlots) return 0;
    return (slot - 1) / SaveLoadPage::kSlotsPerPage;
}

// One visit of the screen: its sprites, the page shown and what was done.
class Visit {
public:
    Visit(IGScPlayer* player, int32_t mode) : player_(player), saveMode_(mode == AVGSaveLoadScreen::kSave) {}

    void Build();
    void Open();
    // Runs until the screen is closed or a save chosen to load; false for a load.
    bool Loop();
    void Close();

private:
    SaveLoadPage& Current() { return *pages_[size_t(current_)]; }
    void ShowPreview();
    // The confirmed slot saved into or loaded; false when a load was chosen.
    bool ServeConfirmed(AVGSaveDataInfo& entry);
    void Save(AVGSaveDataInfo& entry, bool exists);
    void SwitchTo(int32_t page);

    IGScPlayer* player_;
    bool saveMode_;
    ref_ptr<IGBg> screenPicture_;
    ref_ptr<GLibSpriteBg> background_;
    ref_ptr<PatternButton> close_;
    std::vector<std::unique_ptr<SaveLoadPage>> pages_;
    ref_ptr<SaveDataPreview> preview_;
    // The entry the preview shows (null: the empty preview), and whether it must be read again.
    const AVGSaveDataInfo* shown_ = nullptr;
    bool previewStale_ = true;
    int32_t current_ = 0;
    bool historySaved_ = false;
    // The cancel action went down while the screen itself waited, so its release closes it.
    bool cancelPressed_ = false;
};

void Visit::Build() {
    screenPicture_ = LoadInterfacePicture(kScreenPicture);
    background_ = ref_ptr<GLibSpriteBg>(new GLibSpriteBg);
    (void)background_->SetImage(screenPicture_.Get());  // infallible
    if (screenPicture_ && GLibBgInfo(screenPicture_.Get()).GetPatternCount() > 1) (void)background_->SetPattern(saveMode_ ? 0 : 1);  // best-effort

    ref_ptr<GLibSpriteBg> title(new GLibSpriteBg);
    ref_ptr<IGBg> titlePicture = LoadInterfacePicture(saveMode_ ? kSaveTitle : kLoadTitle);
    (void)title->SetImage(titlePicture.Get());  // infallible
    const GRect titleAt = RequiredLayerRect(screenPicture_.Get(), saveMode_ ? "%ttl_save" : "%ttl_load");
    title->SetPos(float(titleAt.left), float(titleAt.top));
    background_->AddDecoration(title.Get(), 0);

    ref_ptr<IGBg> closePicture = LoadInterfacePicture(kCloseButton);
    close_ = ref_ptr<PatternButton>(new PatternButton(closePicture.Get(), 0, kButtonMomentary, true));
    const GRect closeAt = RequiredLayerRect(screenPicture_.Get(), "%close");
    close_->SetPos(float(closeAt.left), float(closeAt.top));
    (void)background_->AddChild(close_.Get(), kCloseKey);  // infallible

    const int32_t pages = saveMode_ ? SaveLoadPage::kNumberedPages : SaveLoadPage::kLoadPages;
    for (int32_t page = 0; page < pages; ++page)
        pages_.push_back(
            std::make_unique<SaveLoadPage>(background_.Get(), screenPicture_.Get(), page, saveMode_, player_));
    preview_ = ref_ptr<SaveDataPreview>(new SaveDataPreview(screenPicture_.Get(), player_));
}

void Visit::Open() {
    current_ = FirstPage(player_->GetGlobalCDB());
    PrepareFade();
    (void)AppRootJob()->AddChild(background_.Get(), kScreenKey);  // infallible
    PumpFrame();
    Current().Show(true);
    CrossFadeScreen(kPageFadeMs);
}

void Visit::ShowPreview() {
    // A page with no entry (history or automatic saves not made yet) shows an empty preview.
    const AVGSaveDataInfo* entry = Current().list->GetSelectedEntry();
    if (entry == shown_ && !previewStale_) return;
    if (!preview_->HasParent()) (void)background_->AddChild(preview_.Get(), 0);  // infallible
    if (entry) preview_->Show(entry->valid ? entry->info.Get() : nullptr, entry->number, entry->thumbnail.Get());
    else preview_->Show(nullptr, 0, nullptr);
    shown_ = entry;
    previewStale_ = false;
}

void Visit::Save(AVGSaveDataInfo& entry, bool exists) {
    if (!AskYesNo(exists ? kOverwriteQuestion : kSaveQuestion, kAnswerNo, kDialogKey, nullptr)) return;
    // The save is written whole to a new file that then replaces the slot's, so a failed
    // save leaves the slot as it was; the player is told.
    if (GFailed(player_->SaveToFile(entry.path.c_str(), nullptr))) {
        ShowMessageBox(kSaveFailed, 0, kNoticeMs, kDialogKey, player_);
        return;
    }
    if (!historySaved_) {
        (void)player_->SaveRotating("history");  // logged
        historySaved_ = true;
    }
    entry.dirty = true;
    // The preview shows the slot anew once it has been read again.
    previewStale_ = true;
    (void)player_->GetGlobalCDB()->GetLongData(kLastSave)->SetValue(entry.number);  // infallible
}

bool Visit::ServeConfirmed(AVGSaveDataInfo& entry) {
    ref_ptr<IGStream> file = OpenFileForReading(entry.path);
    if (saveMode_) {
        const bool exists = file.IsValid();
        file.Release();
        Save(entry, exists);
    } else if (file && entry.valid && AskYesNo(kLoadQuestion, kAnswerNo, kDialogKey, nullptr)) {
        (void)player_->SetPendingLoad(file.Get());  // infallible
        return false;
    }
    (void)Current().list->SetConfirm(-1);  // infallible
    return true;
}

void Visit::SwitchTo(int32_t page) {
    PrepareFade();
    Current().Show(false);
    current_ = page;
    Current().Show(true);
    CrossFadeScreen(kPageFadeMs);
}

bool Visit::Loop() {
    for (;;) {
        ShowPreview();
        bool focusList = false;
        if (AVGSaveDataInfo* entry = Current().list->GetConfirmedEntry()) {
            if (!ServeConfirmed(*entry)) return false;
            focusList = true;
        }
        for (int32_t page = 0; page < int32_t(pages_.size()); ++page) {
            if (page == current_ || !pages_[size_t(page)]->button->IsOn()) continue;
            SwitchTo(page);
            focusList = true;
            break;
        }
        if (close_->IsOn()) return true;
        GLibRootJob* root = AppRootJob();
        if (!root->GetFocusLock()) {
            const uint32_t cancel = AppInput() ? AppInput()->GetState(kPlayerCancel) : 0;
            if (cancel & kInputFirst) cancelPressed_ = true;
            if ((cancel & kInputReleased) && cancelPressed_) return true;
        }
        PumpFrame();
        if (focusList) (void)Current().list->SetFocus();  // infallible
    }
}

void Visit::Close() {
    PrepareFade();
    (void)background_->Detach();  // infallible
    CrossFadeScreen(kCloseFadeMs);
    (void)player_->SaveGlobalData();  // logged
}

}  // namespace

bool AVGSaveLoadScreen::Run(int32_t mode) {
    if (!player_ || !AppRootJob()) return true;
    Visit visit(player_, mode);
    visit.Build();
    visit.Open();
    const bool result = visit.Loop();
    visit.Close();
    return result;
}
