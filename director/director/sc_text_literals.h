#pragma once
#include "scene/text/long_dash.h"

// The full-width characters of scenario text, as Shift-JIS bytes. They are written as
// byte escapes: several have the trail byte 0x5C ('\'), which a source file in another
// encoding, or an editor, would easily turn into something else.
namespace sc_text {

inline constexpr const char* kOpenParen = "\x81\x69";    // （
inline constexpr const char* kDash2 = "\x81\x5C\x81\x5C";  // ―― (trail bytes 0x5C)
inline constexpr const char* kOpenAngle = "\x81\x83";    // ＜
inline constexpr const char* kCloseAngle = "\x81\x84";   // ＞
inline constexpr const char* kEquals = "\x81\x81";       // ＝
inline constexpr const char* kAt = "\x81\x97";           // ＠
inline constexpr const char* kOpenDouble = "\x81\xE1";   // ≪
inline constexpr const char* kCloseDouble = "\x81\xE2";  // ≫
inline constexpr const char* kEmphasisDot = "\x81\x9C";  // ●
inline constexpr const char* kFamilyName = "\x90\xA9";   // 姓
inline constexpr const char* kGivenName = "\x96\xBC";    // 名
inline constexpr const char* kOtherSpeakers = "\x82\xBB\x82\xCC\x91\xBC";  // その他

// The emotion marks: what follows "（", in the order they are tried, and the private
// character each becomes.
struct FaceMark {
    const char* rest;
    const char* utf8;  // for the tests' readable names
    unsigned code;
};
inline constexpr FaceMark kFaceMarks[] = {
    {"\x8B\xC1\x81\x6A", "驚）", 0x9880}, {"\x93\x7B\x81\x6A", "怒）", 0x9881},
    {"\x8A\xBE\x81\x6A", "汗）", 0x9882}, {"\x8B\x83\x81\x6A", "泣）", 0x9883},
    {"\x8F\xC6\x81\x6A", "照）", 0x9884}, {"\x8F\xCE\x81\x6A", "笑）", 0x9885},
    {"\x98\xEB\x81\x6A", "俯）", 0x9886},
};
inline constexpr unsigned kDashCode = kLongDashCode;

}  // namespace sc_text
