#pragma once
#include <cstdint>
#include <string>

#include "director/director/glib_sc_window.h"
#include "foundation/ref_ptr.h"
#include "game/windows/avg_name_window.h"
#include "game/windows/avg_wait_cursor.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/text/glib_text_sprite.h"

class IGScPlayer;

// The game's message window: the frame picture, the page text, the speaker's name plate
// and the click-wait cursor, placed by the named layers of the layout picture. It picks
// the text styles by speaker, follows the story's viewpoint frame, the page's hide
// setting, the fixed toolbar and the text settings of the configuration screen, and tells
// the director whether a text fits.
//
// It reads the player's databases through the player it is given (not owned; null reads
// as empty databases).
class AVG_TextWindow : public GLibScTextWindow {
public:
    static constexpr int32_t kTextSpeed = 50;
    static constexpr int32_t kGlyphEffectMs = 250;
    static constexpr int32_t kFixedToolbarLift = 14;

    explicit AVG_TextWindow(IGScPlayer* player);

    void SetName(const char* name, const char* trueName) override;
    void SetText(const char* text) override;
    void ClearText() override;
    void SetWaitCursorVisible(bool visible) override;
    bool IsWaitCursorVisible() override { return waitCursorVisible_; }
    bool CheckTextFits() override;
    bool CheckNameFits() override;
    void Animate(int32_t elapsedMs) override;

    // Re-reads the text settings; a change of colour mode, face or size redraws the page.
    void ApplyConfig();
    // The frame's and the name plate's alpha from "/config/screen/textwindow_alpha".
    void ApplyAlpha();
    // Both sprites' style for text added next, from the speaker style table.
    void SelectSpeakerStyle(const std::string& key);

    GLibTextSprite* GetTextSprite() { return text_.Get(); }
    GLibTextSprite* GetNameSprite() { return name_.Get(); }
    AVG_NameWindow* GetNameWindow() { return nameWindow_.Get(); }
    GLibSpriteBg* GetFrame() { return frame_.Get(); }
    AvgWaitCursor* GetWaitCursor() { return waitCursor_.Get(); }
    GLibSpriteBg* GetContent() { return content_.Get(); }

private:
    // The styles of text added next to the page and to the name.
    void SetStyles(const GLibGUID& textBody, const GLibGUID& nameBody, const GLibGUID& ruby);
    // "text_effect" ends when all is shown, or at once when skipped.
    void RunCommand();
    // True when "avg/viewpoint/frametype" turned 0 or 1 from the other.
    bool FollowFrameType();
    void ShowFramePictures();
    IGCDBNode* System();
    IGCDBNode* Global();
    IGCDBNode* Local();

    IGScPlayer* player_;
    ref_ptr<GLibTextSprite> name_;
    ref_ptr<GLibTextSprite> text_;
    ref_ptr<AVG_NameWindow> nameWindow_;
    ref_ptr<GLibSpriteBg> frame_;
    int32_t frameType_ = 0;
    ref_ptr<AvgWaitCursor> waitCursor_;
    bool waitCursorVisible_ = false;
    ref_ptr<GLibSpriteBg> content_;
    // The settings last applied, to see what changed.
    bool mono_ = false;
    std::string textFont_;
    std::string textSizeAdjust_;
    std::string frameSetting_;
    bool heroineFrameShown_ = false;
    // The page as last set, for a redraw.
    std::string currentText_;
    std::string currentTrueName_;
    std::string currentName_;
};
