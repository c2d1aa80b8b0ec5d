/*
 * Turns scenario markup into a stream of text pieces, each with or without ruby. ExpandNameTags
 * first replaces the emotion marks and dashes in a copy of the text, then one NameTagExpander
 * walks that copy once. The walk keeps back the last character or kanji run, because a reading
 * that follows needs it as its base; finished text before it gathers in a second buffer. Spans
 * empty these buffers in reading order before they add their own output, so the sink receives the
 * pieces in the order of the text.
 */
#include "director/director/expand_name_tags.h"

#include <cstring>

#include "director/director/sc_text_literals.h"
#include "foundation/sjis.h"
#include "foundation/text_scanner.h"
#include "scenario/cdb_read.h"
#include "scenario/ig_sc_player.h"
#include "scene/text/glib_text_sprite.h"

namespace {

// Kana and full-width punctuation have lower Shift-JIS codes. There is no upper limit, so a
// user-defined character such as 0xF040 counts as kanji too.
constexpr uint32_t kFirstKanji = 0x889F;

bool IsKanji(uint32_t code) { return code >= kFirstKanji; }

// Where the full-width character first stands in the text, on character boundaries.
size_t FindFullWidth(const std::string& text, const char* character) {
    return FindSjisCode(text, SjisCharCode(character, 0));
}

// High byte first, the order of a Shift-JIS pair. For double-byte codes only: a smaller one would
// put a zero byte into the text.
void AppendCode(std::string& out, uint32_t code) {
    out += char(code >> 8);
    out += char(code & 0xFF);
}

// The first occurrence of an unempty name, found on character boundaries.
void ReplaceFirst(std::string& unit, const std::string& from, const std::string& to) {
    // An empty name would match at position 0 and put the new name in front of every unit.
    if (from.empty()) return;
    // Stepping by characters keeps a match from starting at the second byte of a double-byte
    // character.
    for (size_t pos = 0; pos < unit.size(); pos = NextSjisChar(unit, pos)) {
        if (unit.compare(pos, from.size(), from) == 0) {
            unit.replace(pos, from.size(), to);
            return;
        }
    }
}

// One walk over a text: the pending unit (the last character, or the kanji run that ends
// the text read so far) and the held text before it.
class NameTagExpander {
public:
    NameTagExpander(const PlainTextSink& sink, const NameSubstitution& names) : sink_(sink), names_(names) {}

    [[nodiscard]] GResult Run(const std::string& text);

private:
    void Give(const std::string& piece) {
        if (!piece.empty()) sink_(piece, nullptr);
    }
    // The pending unit, finished: the hero's names replaced once, when it came from the text.
    std::string TakeUnit() {
        std::string unit;
        unit.swap(pending_);
        // A default name is found only when it lies within one unit. A kanji run can hold both
        // names, so both are tried on it.
        if (names_.on && fromText_) {
            ReplaceFirst(unit, names_.defaultFirst, names_.currentFirst);
            ReplaceFirst(unit, names_.defaultLast, names_.currentLast);
        }
        return unit;
    }
    void HoldUnit() { held_ += TakeUnit(); }
    void GiveHeld() {
        Give(held_);
        held_.clear();
    }
    [[nodiscard]] GResult Escape(GLibTextScanner& scan);
    [[nodiscard]] GResult Span(GLibTextScanner& scan);
    [[nodiscard]] GResult Emphasis(GLibTextScanner& scan);
    void NamePattern(const std::string& pattern);
    void Character(GLibTextScanner& scan);

    // References, not copies: the sink and the names must outlive the walk.
    const PlainTextSink& sink_;
    const NameSubstitution& names_;
    // Text that a following reading may still claim as its base.
    std::string pending_;
    // Finished text that no reading can reach any more; it goes to the sink as one piece without
    // ruby.
    std::string held_;
    // True while pending_ is a kanji run that the next kanji may join.
    bool kanjiRun_ = false;
    // False for an escaped character, which TakeUnit then leaves out of the name replacement.
    bool fromText_ = false;
};

GResult NameTagExpander::Run(const std::string& text) {
    GLibTextScanner scan(text.c_str());
    while (!scan.IsEnd()) {
        GResult result = kGOk;
        if (scan.PeekChar() == '\\') result = Escape(scan);
        else if (scan.Match(sc_text::kOpenAngle, true)) result = Span(scan);
        else if (scan.Match(sc_text::kOpenDouble, true)) result = Emphasis(scan);
        else Character(scan);
        if (GFailed(result)) return result;
    }
    // The held text stands before the pending unit, so it has to go first.
    GiveHeld();
    Give(TakeUnit());
    return kGOk;
}

GResult NameTagExpander::Escape(GLibTextScanner& scan) {
    scan.Next();
    if (scan.IsEnd()) return kGFail;
    HoldUnit();
    // Any character but 'n' stands for itself, so an escaped ＜ opens no span. It becomes the
    // pending unit and can still carry a reading.
    pending_ = scan.PeekChar() == 'n' ? std::string("\n") : scan.PeekCharString();
    fromText_ = false;
    scan.Next();
    kanjiRun_ = false;
    return kGOk;
}

GResult NameTagExpander::Span(GLibTextScanner& scan) {
    // Only the held text goes out here; the pending unit stays because the span may turn out to be
    // its reading.
    GiveHeld();
    std::string inside;
    if (GFailed(scan.ReadUntil(sc_text::kCloseAngle, inside, true))) return kGFail;
    scan.Match(sc_text::kCloseAngle, true);
    kanjiRun_ = false;
    // ＝ is looked for before ＠, so a span with both is read as base and reading.
    const size_t equals = FindFullWidth(inside, sc_text::kEquals);
    if (equals != std::string::npos) {
        Give(TakeUnit());
        sink_(inside.substr(0, equals), inside.substr(equals + std::strlen(sc_text::kEquals)).c_str());
        return kGOk;
    }
    const size_t at = FindFullWidth(inside, sc_text::kAt);
    if (at != std::string::npos) {
        Give(TakeUnit());
        // With substitution off, ＜太郎＠名＞ gives 太郎; with it on, the current given name. Either goes
        // straight to the sink, so TakeUnit never searches it for default names.
        if (names_.on) NamePattern(inside.substr(at + std::strlen(sc_text::kAt)));
        else Give(inside.substr(0, at));
        return kGOk;
    }
    // Bypasses Give, so a reading with nothing before it reaches the sink with an empty text. The
    // ruby pointer is valid only during the call.
    sink_(TakeUnit(), inside.c_str());
    return kGOk;
}

// Characters other than the two name marks are given as they are: 名くん becomes the given name, then
// く, then ん.
void NameTagExpander::NamePattern(const std::string& pattern) {
    GLibTextScanner scan(pattern.c_str());
    while (!scan.IsEnd()) {
        if (scan.Match(sc_text::kFamilyName, true)) {
            Give(names_.currentLast);
        } else if (scan.Match(sc_text::kGivenName, true)) {
            Give(names_.currentFirst);
        } else {
            Give(scan.PeekCharString());
            scan.Next();
        }
    }
}

GResult NameTagExpander::Emphasis(GLibTextScanner& scan) {
    GiveHeld();
    Give(TakeUnit());
    std::string inside;
    if (GFailed(scan.ReadUntil(sc_text::kCloseDouble, inside, true))) return kGFail;
    scan.Match(sc_text::kCloseDouble, true);
    // One call per character puts a dot over each. The inside is taken literally: escapes, spans
    // and default names in it are not resolved.
    for (GLibTextScanner chars(inside.c_str()); !chars.IsEnd(); chars.Next())
        sink_(chars.PeekCharString(), sc_text::kEmphasisDot);
    kanjiRun_ = false;
    return kGOk;
}

// Grows the kanji run or starts a new unit. In 今は漢字＜かんじ＞, 今 and は move to the held text one after
// the other, 漢字 stays pending, and the reading falls on those two characters alone.
void NameTagExpander::Character(GLibTextScanner& scan) {
    const uint32_t code = scan.PeekChar();
    const std::string c = scan.PeekCharString();
    scan.Next();
    const bool kanji = c.size() == 2 && IsKanji(code);
    if (kanji && kanjiRun_) {
        pending_ += c;
        return;
    }
    HoldUnit();
    pending_ = c;
    fromText_ = true;
    kanjiRun_ = kanji;
}

}  // namespace

NameSubstitution ReadNameSubstitution(IGCDBNode* local) {
    NameSubstitution names;
    if (!local) return names;
    names.defaultFirst = FindCDBString(local, "namemod/default/first");
    names.defaultLast = FindCDBString(local, "namemod/default/last");
    names.currentFirst = FindCDBString(local, "namemod/current/first");
    names.currentLast = FindCDBString(local, "namemod/current/last");
    // Compares the names read above, so this has to come last. When both are unchanged, spans fall
    // back to their default text.
    names.on = FindCDBLong(local, "namemod/enable") != 0 &&
               (names.currentFirst != names.defaultFirst || names.currentLast != names.defaultLast);
    return names;
}

void ReplaceFaceMarks(std::string& text) {
    // Built apart from the text because the scanner reads the text's own buffer until the loop
    // ends.
    std::string out;
    GLibTextScanner scan(text.c_str());
    while (!scan.IsEnd()) {
        if (scan.Match(sc_text::kOpenParen, true)) {
            const sc_text::FaceMark* found = nullptr;
            for (const sc_text::FaceMark& mark : sc_text::kFaceMarks) {
                // Without a match only the parenthesis is copied and the scan goes on right behind
                // it, so in "（（驚）" the second one still starts a mark.
                if (scan.Match(mark.rest, true)) {
                    found = &mark;
                    break;
                }
            }
            if (found) AppendCode(out, found->code);
            else out += sc_text::kOpenParen;
        } else if (scan.Match(sc_text::kDash2, true)) {
            AppendCode(out, sc_text::kDashCode);
        } else {
            out += scan.PeekCharString();
            scan.Next();
        }
    }
    text = std::move(out);
}

[[nodiscard]] GResult ExpandNameTags(const PlainTextSink& sink, const char* text, const NameSubstitution& names) {
    std::string resolved = text ? text : "";
    // Done before the walk, so marks inside spans and readings are replaced as well.
    ReplaceFaceMarks(resolved);
    return NameTagExpander(sink, names).Run(resolved);
}

[[nodiscard]] GResult ExpandNameTags(GLibTextSprite* sprite, const char* text, IGScPlayer* player) {
    // Without a player the tree is null and substitution stays off. The sprite, however, is used
    // unchecked and must not be null.
    const NameSubstitution names = ReadNameSubstitution(player ? player->GetLocalCDB() : nullptr);
    return ExpandNameTags(
        [sprite](const std::string& piece, const char* ruby) {
            (void)sprite->AddPlainText(piece.c_str(), ruby);  // infallible
        },
        text, names);
}
