#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

class GLibTextSprite;
struct TextGlyph;

// The sprite of one character of a text sprite. It holds the character's cell and reveal
// alpha, which the text sprite's layout and reveal write, and shows the character through
// an image sprite that it adds beside itself under the text sprite the first time it is
// processed, so that no glyph image is made for text that is never shown. It joins the text
// sprite only when its character is due to appear, so that characters still to come cost
// nothing per frame.
class GLibTextSpriteContainer : public GLibSprite {
public:
    // The order is the character's place in the text: the image sprites are drawn in text
    // order whenever each joins, as neighbouring images overlap by their style's margins.
    GLibTextSpriteContainer(GLibTextSprite* owner, const TextGlyph* glyph, int32_t order);
    ~GLibTextSpriteContainer() override;

    void SetRect(const GRect& rect) { rect_ = rect; }
    const GRect& GetRect() const { return rect_; }
    void SetRevealAlpha(uint8_t alpha) { revealAlpha_ = alpha; }
    uint8_t GetRevealAlpha() const { return revealAlpha_; }
    GLibSpriteBg* GetImageSprite() { return imageSprite_.Get(); }
    // The glyph image once realised; null before.
    IGBg* GetImage() { return image_.Get(); }

    // Makes the image sprite with the character's image, its cell on the sprite position.
    void Realize();
    // Takes the image sprite out of the text sprite and lets go of the image.
    void Unrealize();
    // The text sprite is done with the character: the container no longer reaches either.
    void Disown();
    // Under the owner, with the image sprite when made (when not, it is made at once).
    void Enter();
    // While the text is still its owner draws the image: the container, its image sprite
    // made or brought up to date first, leaves the tree (or stays out), and enters again
    // when the text changes.
    void Withdraw();

    // Placed at the cell's top-left corner.
    void OnAttach() override;
    // Realises the image sprite and passes it the cell position, the reveal alpha and the
    // container's visibility.
    void Process() override;

private:
    // The image sprite with the character's image, not yet in any tree.
    void MakeImageSprite();
    // The image sprite takes the cell position, the reveal alpha and the visibility.
    void UpdateImageSprite();

    GLibTextSprite* owner_;
    const TextGlyph* glyph_;
    int32_t key_;
    uint8_t revealAlpha_ = 0;
    GRect rect_;
    ref_ptr<GLibSpriteBg> imageSprite_;
    ref_ptr<IGBg> image_;
};
