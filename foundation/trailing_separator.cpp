/*
 * Walks from the front, because a final 0x5C byte can be told from a trail byte only by the
 * characters before it.
 */
#include "foundation/trailing_separator.h"

#include "foundation/sjis.h"

bool EndsWithSeparator(std::string_view text) {
    size_t pos = 0;
    char last = '\0';
    bool lastIsSingle = false;
    while (pos < text.size()) {
        const size_t size = SjisCharSize(text, pos);
        last = text[pos];
        lastIsSingle = size == 1;
        pos += size;
    }
    // Empty text never enters the loop and gives false.
    return lastIsSingle && (last == '/' || last == '\\');
}

void EnsureTrailingSeparator(std::string& text) {
    if (!text.empty() && !EndsWithSeparator(text)) text += '\\';
}
