// Any bytes as the director's small texts: a message with its name tags resolved against
// hero names, and effect-line parameters split into pairs, lists and macro arguments.
// Nothing is read outside its text, and every piece that comes out is a whole text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "director/director/effect_params.h"
#include "director/director/expand_name_tags.h"

namespace {

// The input's texts, separated by zero bytes: the message, then the four hero names.
std::vector<std::string> Fields(const uint8_t* data, size_t size) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && fields.size() < 5) {
            fields.emplace_back();
        } else if (data[i] != 0) {
            fields.back() += char(data[i]);
        }
    }
    fields.resize(5);
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> fields = Fields(data, size);
    const std::string& text = fields[0];
    NameSubstitution names{true, fields[1], fields[2], fields[3], fields[4]};
    const PlainTextSink sink = [](const std::string& piece, const char* ruby) {
        // Each piece and its ruby are whole texts of the program's code page.
        if (piece.find('\0') != std::string::npos || (ruby && std::string(ruby).size() > 1u << 20)) std::abort();
    };
    (void)ExpandNameTags(sink, text.c_str(), names);
    names.on = false;
    (void)ExpandNameTags(sink, text.c_str(), names);
    std::string marks = text;
    ReplaceFaceMarks(marks);

    (void)SplitParamPairs(text.c_str());
    std::vector<std::string> list;
    (void)SplitParamList(text.c_str(), list);
    for (const std::string& element : list) {
        if (element.size() > text.size()) std::abort();
        (void)IsNumericParam(element);
    }
    for (const std::string& argument : SplitMacroArgs(text.c_str()))
        if (argument.size() > text.size()) std::abort();
    return 0;
}
