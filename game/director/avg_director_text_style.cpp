// The fonts, character pictures and text styles of the message window and the choices.
#include <algorithm>
#include <array>
#include <string>

#include "director/director/decimal_field.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "game/director/avg_director.h"
#include "ui/game_fonts.h"
#include "game/windows/speaker_style_table.h"
#include "game/windows/tesh_menu_parts.h"
#include "runtime/ig_font.h"
#include "runtime/ig_font_maker.h"
#include "scenario/cdb_read.h"
#include "scene/text/text_style.h"

namespace {

constexpr int32_t kRubySize = 10;
// Without a face of its own the default face's ruby is drawn larger, as it reads poorly
// at 10 pixels.
constexpr int32_t kDefaultFaceRubySize = 18;
constexpr int32_t kChoiceSize = 18;
constexpr int32_t kThirdSize = 20;
constexpr int32_t kBodySize = 24;

// Shift-JIS codes drawn with pictures besides the heart: the black circle as an emphasis
// dot, and a code without a character as a long dash.
constexpr uint32_t kDotCode = 0x819C;
constexpr uint32_t kDashCode = 0x9887;

constexpr char kSpeakerLook[] =
    "<font color=FFFFFFFF color2=FFFFFFFF><shadow color=000000FF color2=000000FF dx=1 dy=1>"
    "<edge color=000000FF color2=000000FF size=1><edge color=00000000 color2=00000000 size=1><blur x=0 y=0>";
constexpr char kShadowLook[] = "<edge color=000000CF color2=000000CF size=2><blur x=15 y=4>";
constexpr char kChoiceLook[] = "<font color=000000FF><edge size=2 color=FFFFFFFF>";

// Registered for the looks that may use them; no window selects these two.
constexpr GLibGUID kBodyShadowStyle = GLibGUID(0xC345F0E2, 0xC3C6, 0x4E9D, {0xBC, 0x08, 0x3C, 0x8F, 0xA9, 0xD0, 0x72, 0x10});
constexpr GLibGUID kRubyShadowStyle = GLibGUID(0x41E7CEDD, 0x55C1, 0x4701, {0xAD, 0xCB, 0x0B, 0xCD, 0x91, 0xF3, 0xA7, 0x20});

void Register(const GLibGUID& id, const ref_ptr<IGFont>& font, const char* look) {
    if (font) ParseTextStyle(&id, font.Get(), look);
}

int32_t BodyFontSize(const std::string& sizeAdjust) {
    // The saved settings are outside input: no adjustment may leave the font without pixels
    // or beyond what a font can be made with.
    return int32_t(std::clamp<int64_t>(int64_t(kBodySize) + DecimalField(sizeAdjust), 1, kMaxFontSize));
}

}  // namespace

GResult AvgDirector::BuildTextStyle() {
    std::string face = kDefaultFontFace;
    std::string sizeAdjust;
    if (IGScPlayer* player = GetPlayer()) {
        face = FindCDBString(player->GetGlobalCDB(), "/config/screen/textfont");
        sizeAdjust = FindCDBString(player->GetGlobalCDB(), "config/screen/textsize_adj");
    }
    const bool ownFace = !face.empty();
    const char* faceName = ownFace ? face.c_str() : kDefaultFontFace;
    const ref_ptr<IGFont> ruby = MakeGameFont(ownFace ? kRubySize : kDefaultFaceRubySize, faceName);
    const ref_ptr<IGFont> choice = MakeGameFont(kChoiceSize, faceName);
    const ref_ptr<IGFont> third = MakeGameFont(kThirdSize, faceName);
    const ref_ptr<IGFont> body = MakeGameFont(BodyFontSize(sizeAdjust), faceName);

    SetGlyphPicture(third.Get(), kHeartCode, "parts/gaiji/heart20.pgx");
    SetGlyphPicture(body.Get(), kHeartCode, "parts/gaiji/heart24.pgx");
    SetGlyphPicture(ruby.Get(), kDotCode, "parts/gaiji/dot.pgx");
    SetGlyphPicture(body.Get(), kDashCode, "parts/gaiji/dash.pgx");
    if (const ref_ptr<IGFontMaker> maker = FindInstance<IGFontMaker>(kInstanceFontMaker)) {
        ref_ptr<IGFont> defaultBody;
        if (maker->FindFont(&kFontIdDefaultBody, &defaultBody, nullptr) == kGOk)
            SetGlyphPicture(defaultBody.Get(), kHeartCode, "parts/gaiji/heart16.pgx");
    }

    for (const SpeakerStyle& style : kSpeakerStyles) {
        Register(style.text, body, kSpeakerLook);
        Register(style.name, body, kSpeakerLook);
        Register(style.ruby, ruby, kSpeakerLook);
    }
    Register(kBodyShadowStyle, body, kShadowLook);
    Register(kRubyShadowStyle, ruby, kShadowLook);
    Register(kChoiceItemStyle, choice, kChoiceLook);
    return kGOk;
}
