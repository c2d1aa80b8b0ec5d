#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/status.h"

// One tag of the form <name key=value ...> read from a page cell.
struct MarkupTag {
    std::string name;
    std::map<std::string, std::string> attributes;
};

// Reads a sequence of tags and appends them to out. Returns 0, or kGFormatError with
// the error number (0 to 12; 3 and 5 never occur) in errorNumber; the tags read before
// the faulty one stay in out. Values may be quoted with '"' or '\''; a key without '='
// gets the value "true"; a backslash takes the character after it.
[[nodiscard]] GResult ParseMarkupTags(const char* text, std::vector<MarkupTag>& out, int32_t& errorNumber);
