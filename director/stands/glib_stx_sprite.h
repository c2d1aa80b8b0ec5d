#pragma once
#include <cstdint>
#include <vector>

#include "director/stands/blink_schedule.h"
#include "director/stands/glib_stx_file.h"
#include "foundation/random_seed.h"
#include "foundation/time_counter.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// Shows one stand of a stand picture file: the body of the chosen cloth with the chosen
// face and, for a face whose frames are eye-blink frames ("eye"), blinking on a
// pseudo-random cycle over the game's clock.
class GLibStxSprite : public GLibSprite {
public:
    explicit GLibStxSprite(BlinkRandom random = SeededBlinkRandom(NewRandomSeed()));

    // kGFail for a file that did not load; otherwise the sprite takes the stand's
    // rectangle as its place and size.
    [[nodiscard]] GResult SetFile(GLibStxFile* file);
    // Selects cloth and face; a combination that does not compose keeps what was shown.
    [[nodiscard]] GResult STX_SetStand(const char* cloth, int32_t face);

    void Process() override;

    const std::vector<BlinkStep>& GetBlinkSchedule() const { return schedule_; }

private:
    BlinkRandom random_;
    ref_ptr<GLibSpriteBg> body_;
    ref_ptr<GLibSpriteBg> face_;
    std::vector<BlinkStep> schedule_;
    GLibTimeCounter blinkTimer_;
    StandState state_;
    ref_ptr<GLibStxFile> file_;
};
