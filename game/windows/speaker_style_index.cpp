#include "game/windows/speaker_style_index.h"

#include <array>

#include "director/director/sc_text_literals.h"
#include "foundation/sjis.h"

namespace {

// The story's speakers, written as byte escapes like every Shift-JIS literal.
constexpr std::array<std::string_view, 6> kMainSpeakers{
    "\x83\x7E\x83\x49",  // ミオ
    "\x8E\xD1\x97\xC7",  // 紗良
    "\x8C\xB9\x8E\x4F",  // 源三
    "\x8D\x71",          // 航
    "\x82\xB5\x82\xEB",  // しろ
    "\x93\x94\x8E\x71",  // 灯子
};
// 漁師、店主、郵便屋、子供: any part of it picks the minor speakers' style.
constexpr std::string_view kMinorSpeakers =
    "\x8B\x99\x8E\x74\x81\x41\x93\x58\x8E\xE5\x81\x41\x97\x58\x95\xD6\x89\xAE\x81\x41\x8E\x71\x8B\x9F";

constexpr int32_t kNarration = 0;
constexpr int32_t kOtherSpeaker = 7;
constexpr int32_t kMinorSpeaker = 8;
constexpr int32_t kAtSpeaker = 13;

}  // namespace

int32_t SpeakerStyleIndex(std::string_view key) {
    if (key.empty()) return kNarration;
    if (FindSjisText(key, sc_text::kAt) != std::string_view::npos) return kAtSpeaker;
    for (size_t i = 0; i < kMainSpeakers.size(); ++i) {
        if (key == kMainSpeakers[i]) return int32_t(i) + 1;
    }
    return FindSjisText(kMinorSpeakers, key) != std::string_view::npos ? kMinorSpeaker : kOtherSpeaker;
}

int32_t ViewpointStyleIndex(int32_t person) {
    constexpr std::array<int32_t, 5> kByPerson{0, 2, 3, 4, 5};
    return person >= 0 && person < int32_t(kByPerson.size()) ? kByPerson[size_t(person)] : kByPerson[0];
}
