#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "director/director/director_effect_host.h"
#include "director/director/glib_sc_window.h"
#include "director/director/sc_effect_line.h"
#include "director/director/page_wait_mode.h"
#include "director/director/plane_info.h"
#include "director/director/text_window_raise.h"
#include "director/effects/glib_sc_layer.h"
#include "director/sound/glib_sc_music_mng.h"
#include "director/sound/glib_sc_voice_mng.h"
#include "director/stands/glib_stand_mng.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scenario/ig_sc_director.h"
#include "scenario/ig_sc_player.h"
#include "scene/sprites/glib_sprite.h"

// The system data's mark of an event scene replayed from the gallery: no automatic saves
// while it is set.
inline constexpr char kMemoryReplayMark[] = "avg/memory/ismemory";

// The presentation half of the scenario engine: the player hands it pages, menus and
// requests, and it draws them into its own sprite tree (a root sprite under the root job
// with the named layers, the stands and the text and menu windows) and waits frame step
// by frame step. A game derives its own director from this one: it supplies the text
// style, creates its windows in OnStart and overrides the hooks it needs.
class GLibScDirector : public GLibUnknown<IGScDirector> {
public:
    class ManagerJob;

    // Job-tree keys of the director's sprites.
    static constexpr int32_t kTextWindowKey = 100;
    static constexpr int32_t kMenuWindowKey = 110;
    // Above the scene fader's effector (10000), so the window stays usable while a
    // transition runs.
    static constexpr int32_t kRaisedTextWindowKey = 10001;

    GLibScDirector();
    ~GLibScDirector() override;

    // The run of the story: Start, the player's Run (Init ... Term), Stop.
    [[nodiscard]] virtual GResult Start();
    [[nodiscard]] virtual GResult Stop();
    virtual bool IsRunning() { return running_; }
    virtual GLibSprite* GetSprite() { return root_.Get(); }

    [[nodiscard]] GResult Init(IGScPlayer* player) override;
    [[nodiscard]] GResult Term() override;
    [[nodiscard]] GResult WriteSaveInfo(IGCDBNode* info) override;
    GLIB_SC_SEQ_RESULT ShowPage() override;
    [[nodiscard]] GResult OnEnterLabel(const char* key) override;
    GLIB_SC_SEQ_RESULT OpenMenuWindow(IGCDBNode* menu) override;
    // The game handles its own "$" commands here; this base goes on.
    GLIB_SC_SEQ_RESULT ExecGameCommand(IGCDBNode* page) override;
    bool IsGameCommand(const char*) override { return false; }
    [[nodiscard]] GResult RefreshTextWindow() override;
    // The history screen over the frozen picture; returns when the player closes it. An
    // empty history opens nothing.
    [[nodiscard]] GResult ShowHistory(IGCDBNode* history, int32_t reserved) override;

    // Shows a stored page at once: the plane without a previous page and without fade.
    [[nodiscard]] virtual GResult RestorePlane(IGCDBNode* page);
    virtual GLibScTextWindow* GetTextWindow() { return textWindow_.Get(); }
    virtual GLibScMenuWindow* GetMenuWindow() { return menuWindow_.Get(); }

    // Named layers, kept in byte-wise name order.
    [[nodiscard]] virtual GResult CreateLayer(const char* name, int32_t priority);
    [[nodiscard]] virtual GResult RemoveLayer(const char* name);
    // "st" followed by a number names the layer of the stand in that slot.
    virtual GLibScLayer* FindLayer(const char* name);
    virtual int32_t GetLayerCount() { return int32_t(layers_.size()); }
    virtual const char* GetLayerName(int32_t index);
    virtual GLibScLayer* GetLayer(int32_t index);

    virtual void EndPageWait() { endWait_ = true; }
    // The text style of the game's windows; every game supplies its own.
    [[nodiscard]] virtual GResult BuildTextStyle() = 0;

    // The band animation of the close-up mode while a scene transition runs.
    [[nodiscard]] virtual GResult ZoomPlane(IGCDBNode* page, IGCDBNode* prev);
    // Starts (or runs) the transition between the captured screen and the new plane.
    [[nodiscard]] virtual GResult SceneTransition(IGCDBNode* page, uint32_t mask);
    // Starts the page's effect line; blocking commands run frame steps inside the call.
    [[nodiscard]] virtual GResult StartPageEffects(IGCDBNode* page);
    // Runs (or with checkOnly only checks) one effect line of a page.
    [[nodiscard]] virtual GResult ExecEffectLine(IGCDBNode* node, IGCDBNode* page, bool checkOnly);
    // A new effect for a continual effect node; empty for a command without one.
    virtual ref_ptr<GLibScEffect> CreateEffect(IGCDBNode* node);
    // Checks a page without showing it; every finding goes to the player's script error log.
    [[nodiscard]] GResult CheckPage(IGScPlayer* player, IGCDBNode* page, IGStream* stream) override;

    virtual ref_ptr<GLibSprite> CreateBgSprite(int32_t number, int32_t blur);
    virtual ref_ptr<GLibSprite> CreateCgSprite(int32_t number, bool markSeen, const char* postfix);
    // Empty when the stand file cannot be opened (reported).
    virtual ref_ptr<GLibSprite> CreateStandSprite(const char* name, const char* cloth, int32_t face, bool large);

    // The named layers every page uses.
    [[nodiscard]] virtual GResult OnStart();
    [[nodiscard]] virtual GResult OnStop();

    // Request handlers, reached through the player by name.
    virtual GLIB_SC_SEQ_RESULT OnWinHide(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnQuit(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnSkipToMenu(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnAutoplayBegin(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnAutoplayEnd(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnAutoplay(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnHistory(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnMute(const char* name, const char* param, IGScPlayer* player);
    // Save to and load from "savetest.dat" in the game folder; registered in development
    // builds only.
    virtual GLIB_SC_SEQ_RESULT OnSaveTest(const char* name, const char* param, IGScPlayer* player);
    virtual GLIB_SC_SEQ_RESULT OnLoadTest(const char* name, const char* param, IGScPlayer* player);

    // The window is added under the root sprite; null drops the previous one.
    [[nodiscard]] GResult SetTextWindow(GLibScTextWindow* window);
    // Kept out of the tree until a menu opens; null drops the previous one.
    [[nodiscard]] GResult SetMenuWindow(GLibScMenuWindow* window);
    void SetStandMng(GLibStandMng* stands);
    GLibStandMng* GetStandMng() { return standMng_.Get(); }
    GLibScMusicMng* GetMusicMng() { return musicMng_.Get(); }
    GLibScVoiceMng* GetVoiceMng() { return voiceMng_.Get(); }
    IGScPlayer* GetPlayer() { return player_.Get(); }
    const PageWaitMode& GetPageWaitMode() const { return waitMode_; }

    // Fades the text window out (hide) or in over durationMs (0: at once).
    void FadeTextWindow(bool hide, int32_t durationMs);
    // The player's skip level, held to the current page's cap.
    int32_t GetEffectiveSkipLevel();
    // A problem in the scenario data, for the player's script error log.
    void ScriptError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool IsAnyLayerFading();
    void FinishLayerFades();
    // Null removes (and detaches) what is registered under the name.
    [[nodiscard]] GResult RegisterLayer(const char* name, GLibScLayer* layer, int32_t priority);

    ref_ptr<IGBg> LoadBgPicture(int32_t number);
    ref_ptr<IGBg> LoadCgPicture(int32_t number, bool markSeen, const char* postfix);

    // What changed against the previous page (null: none); stages the page's stands.
    uint32_t DiffPlane(IGCDBNode* page, IGCDBNode* prev);
    // Makes the layers and stands show the page; each change fades over fadeMs.
    uint32_t BuildPlane(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs);
    // The page's music against the previous page's.
    [[nodiscard]] GResult UpdatePageMusic(IGCDBNode* page, IGCDBNode* prev);
    // Waits until the shown page is done: 1 go on, 2 end the run.
    // A pending request lowers a raised text window for good.
    GLIB_SC_SEQ_RESULT WaitPage(const std::string& text, TextWindowRaise& raise);

    // Puts the text window back under the root sprite after it was raised above the fader.
    void LowerTextWindow();

private:
    using Handler = GLIB_SC_SEQ_RESULT (GLibScDirector::*)(const char*, const char*, IGScPlayer*);
    void RegisterRequest(const char* name, Handler handler, GLibScRequestKind kind = GLibScRequestKind::kWithinRun);
    void ReadWaitMode(IGCDBNode* page);
    // The picture plane's parts.
    uint32_t BuildCg(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs);
    uint32_t BuildBg(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs);
    uint32_t BuildStands(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs);
    uint32_t BuildOverlay(IGCDBNode* page, IGCDBNode* prev, int32_t fadeMs);
    void SetLayerContent(const char* name, GLibSprite* sprite, int32_t fadeMs);
    void ChangePlane(IGCDBNode* page, IGCDBNode* prev, bool hide, TextWindowRaise& raise);
    // Starts the stands' moves to their places on the new page and waits for them as the
    // effect line asked.
    void MoveStands();
    void FinishPage();
    // One turn of the page wait: 0 while it goes on.
    GLIB_SC_SEQ_RESULT WaitTurn(const std::string& text, TextWindowRaise& raise);

    bool endWait_ = false;
    ref_ptr<GLibScVoiceMng> voiceMng_;
    ref_ptr<GLibScMusicMng> musicMng_;
    ref_ptr<GLibStandMng> standMng_;
    bool running_ = false;
    GLibTimeCounter pageTimer_;
    ref_ptr<GLibSprite> root_;
    ref_ptr<IGScPlayer> player_;
    std::map<std::string, ref_ptr<GLibScLayer>> layers_;
    ref_ptr<GLibScTextWindow> textWindow_;
    ref_ptr<GLibScMenuWindow> menuWindow_;
    ref_ptr<ManagerJob> managerJob_;
    PageWaitMode waitMode_;
    DirectorEffectHost effectHost_{*this};
    // Holds the running continual effects.
    ScEffectLine effectLine_{effectHost_};
};
