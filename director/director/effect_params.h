#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The small parsers of effect-line parameters. Texts are Shift-JIS; every split steps over
// double-byte characters whole, and nothing is cut to a fixed length.

// "key=value&key=value": a later key replaces an earlier one; an empty text is an empty
// table. None when a key has no '='.
std::optional<std::map<std::string, std::string>> SplitParamPairs(const char* text);

// "a, b ,\"c,d\"": elements split at ',' (blanks inside kept, those before an element
// skipped); a double-quoted element runs to the next quote. An empty text is one empty
// element, a trailing comma adds an empty one. False when a quote is not closed; the
// elements before it are kept.
bool SplitParamList(const char* text, std::vector<std::string>& out);

// The nine arguments of a macro call: eight fields ending at the next ',' and a ninth
// that is the next word. Splitting stops at the first empty field or missing comma; the
// arguments not reached are empty.
std::array<std::string, 9> SplitMacroArgs(const char* text);

// A numeric parameter starts with a sign or a digit.
bool IsNumericParam(const std::string& value);
