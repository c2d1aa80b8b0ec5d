#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "director/director/glib_sc_window.h"
#include "foundation/glib_guid.h"
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/widgets/glib_basic_button.h"

// The game's modal pop-up menu of text choices: the choices as text images in a frame
// picture stretched to hold them, a cursor picture (drawn additively) on the choice under
// the focus. "open" fades it in over 100 ms; then it waits until the player picks a
// choice or cancels (the cancel action, the right button, or a click outside it) or the
// caller picks one; the cursor blinks on the choice, and "close" holds it 100 ms and
// fades it out over 50 ms. The caller reads the result and detaches the menu.
class AvgCommonMenu : public GLibScWindow {
public:
    static constexpr int32_t kNone = -1;

    AvgCommonMenu();

    // The text styles of the next layout.
    void SetStyles(const GLibGUID& body, const GLibGUID& ruby);
    // The items of the next layout; the menu shows the last one until then.
    void ClearItems() { definitions_.clear(); }
    // Ids are the caller's, distinct within the menu; -1 means none. The text is shown as
    // written, never read for tags, but as a format without arguments: "%%" shows one "%".
    void AddItem(int32_t id, const char* text);
    // The item that receives the focus on the second idle frame after the opening.
    void SetInitialFocus(int32_t id) { initialFocus_ = id; }
    // Picks the item as if the player had; an id that no item has still counts as picked.
    virtual void SetSelected(int32_t id);
    int32_t GetSelected() const { return chosen_; }
    // The item under the focus in the last frame (or the picked one); -1 none.
    int32_t GetCurrent() const { return current_; }
    // The player cancelled in this frame.
    bool IsCancelled() const { return cancelled_; }
    // Rebuilds the frame, the cursor and the items from the item definitions.
    virtual void Layout();

    void OnAttach() override;
    void Animate(int32_t elapsedMs) override;

protected:
    struct Item {
        ref_ptr<GLibBasicButton> button;
        ref_ptr<IGBg> image;
        std::string text;
        int32_t id = kNone;
        int32_t rowHeight = 0;
    };
    // What every layout shares.
    struct Measure {
        int32_t maxWidth = 0;
        int32_t sumHeight = 0;
    };
    // Takes the definitions afresh and typesets each into its item image.
    Measure StartLayout();
    // The frame stretched to width by height around the text area, as child key 0.
    void PlaceFrame(int32_t width, int32_t height);
    // The frame picture's rectangles: the text area, the stretchable middle, cell 0.
    struct FrameRects {
        GRect text, zoom, cell, whole;
    };
    FrameRects ReadFrameRects();
    // Frame growth for the text height: from the picture's height in steps of 4.
    static int32_t FrameHeight(const FrameRects& frame, int32_t textHeight);

    // In an idle frame: hands over the initial focus on the second one.
    virtual void OnIdleFrame();
    // Every frame: the chosen and current items and the cursor.
    virtual void FollowItems();
    // The laid-out item's index by id; -1 when none has it.
    int32_t IndexOf(int32_t id) const;

    int32_t idleFrames_ = 0;
    int32_t initialFocus_ = kNone;
    int32_t current_ = kNone;
    int32_t chosen_ = kNone;
    std::map<int32_t, size_t> index_;
    std::vector<Item> definitions_;
    std::vector<Item> items_;
    ref_ptr<GLibSpriteBg> frame_;
    ref_ptr<IGBg> cursorPicture_;

private:
    void StepCommand(int32_t elapsedMs);
    void PlaceCursor();
    void Blink();

    ref_ptr<GLibSpriteBg> cursor_;
    ref_ptr<IGBg> framePicture_;
    GLibTimeCounter blinkTimer_;
    GLibGUID bodyStyle_;
    GLibGUID rubyStyle_;
    bool cancelled_ = false;
};
