#include "director/director/page_wait_mode.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <strings.h>
#include <vector>

#include "director/director/decimal_field.h"
#include "foundation/text_scanner.h"
#include "scenario/cdb_read.h"

namespace {

constexpr size_t kMaxFields = 11;
constexpr size_t kMaxFieldLength = 127;

// Fields 1 to 10 end at a comma, the last one at white space; an empty field ends the
// list. Overlong fields are cut, so a mode can never overrun what is read of it.
std::vector<std::string> SplitPageFlag(const std::string& flag) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (fields.size() < kMaxFields && pos < flag.size()) {
        const bool last = fields.size() + 1 == kMaxFields;
        size_t end = pos;
        while (end < flag.size() &&
               (last ? !std::isspace(static_cast<unsigned char>(flag[end])) : flag[end] != ','))
            ++end;
        if (end == pos) break;
        fields.push_back(flag.substr(pos, std::min(end - pos, kMaxFieldLength)));
        pos = end + 1;
    }
    return fields;
}

bool Is(const std::string& field, const char* word) { return strcasecmp(field.c_str(), word) == 0; }

// A time field: "auto" computes the time from the text, a number is a time in ms.
void ReadTimeField(const std::string& field, PageWaitMode& mode) {
    if (Is(field, "auto")) {
        mode.autoWaitEveryPage = true;
        mode.autoWaitMs = 0;
    } else {
        mode.autoWaitMs = DecimalField(field);
    }
}

void ApplyMode(const std::vector<std::string>& f, PageWaitMode& mode) {
    const std::string& name = f[0];
    const size_t n = f.size();
    if (Is(name, "page") || Is(name, "s") || Is(name, "stop")) {
        mode.fastSkip = true;
        mode.skipLevelCap = std::min(mode.skipLevelCap, Is(name, "page") ? 6 : 1);
        mode.autoWaitEveryPage = false;
        if (n >= 2) ReadTimeField(f[1], mode);
        mode.pageMode = true;
        mode.requestsDuringWait = true;
    } else if (Is(name, "p") || Is(name, "pause")) {
        mode.fastSkip = !(n >= 2 && Is(f[1], "false"));
        mode.skipLevelCap = std::min(mode.skipLevelCap, mode.fastSkip ? 6 : 1);
        mode.autoWaitEveryPage = false;
        if (n >= 3) ReadTimeField(f[2], mode);
        mode.pageMode = false;
        mode.requestsDuringWait = true;
    } else if (Is(name, "w") || Is(name, "wait")) {
        mode.fastSkip = false;
        mode.skipLevelCap = std::min(mode.skipLevelCap, 0);
        mode.autoWaitEveryPage = false;
        mode.requestsDuringWait = false;
        mode.autoWaitMs = kDefaultPageWaitMs;
        if (n >= 2) ReadTimeField(f[1], mode);
        // Nothing else can end a non-interactive page: a time that is not positive would
        // leave it waiting for ever.
        if (!mode.autoWaitEveryPage && mode.autoWaitMs <= 0) mode.autoWaitMs = kDefaultPageWaitMs;
    } else if (Is(name, "a") || Is(name, "auto")) {
        mode.fastSkip = n >= 2 && Is(f[1], "true");
        mode.skipLevelCap = std::min(mode.skipLevelCap, mode.fastSkip ? 6 : 0);
        mode.autoWaitEveryPage = true;
        mode.requestsDuringWait = false;
        mode.autoWaitMs = 0;
        mode.pageMode = true;
    }
}

// Weight of one character from the four step weights of the speed.
int32_t CharWeight(uint32_t code, int32_t w1, int32_t w2, int32_t w3, int32_t w4) {
    if (code < 0x00FF) return w1 + w2;  // single-byte characters
    if (code < 0x824F) return w2;       // full-width symbols and punctuation
    if (code < 0x829E) return w1;       // full-width digits and Latin letters
    if (code < 0x839E) return w3;       // hiragana and katakana
    if (code < 0x8490) return w1;       // Greek and Cyrillic letters
    if (code < 0x889E) return w2;       // line drawing and special symbols
    return w4;                          // kanji
}

}  // namespace

PageWaitMode ReadPageWaitMode(IGCDBNode* page, IGCDBNode* global, IGCDBNode* system) {
    PageWaitMode mode;
    if (FindCDBString(global, "config/avg/message_skip") == "readonly" &&
        FindCDBLong(page, "page_setting/page_skip/readflag") == 0)
        mode.skipLevelCap = 2;
    const bool autoOn = FindCDBLong(system, "avg/auto_play/state") != 0;
    const std::vector<std::string> fields = SplitPageFlag(FindCDBString(page, "page_setting/page_skip/pageflag"));
    if (!fields.empty()) ApplyMode(fields, mode);
    if (autoOn && mode.requestsDuringWait && mode.autoWaitMs == 0) mode.autoWaitEveryPage = true;
    return mode;
}

int32_t AutoPlayWaitTime(const char* text, int32_t speed) {
    const int32_t a = std::clamp(speed, -5, 5);
    const int32_t w1 = 5 * a + 40, w2 = 5 * a + 50, w3 = 10 * a + 70, w4 = 10 * a + 140;
    int32_t sum = 0;
    for (GLibTextScanner scan(text ? text : ""); !scan.IsEnd(); scan.Next())
        sum += CharWeight(scan.PeekChar(), w1, w2, w3, w4);
    return 300 * a + 1700 + sum;
}
