// The text dump of a configuration-database subtree: "+/name" for a node, "- name=value"
// for each item, six blanks of indent per level, items and children in ascending byte
// order of their names. Texts are written as stored, without escaping.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cdb_node.h"

namespace {

constexpr size_t kIndent = 6;

// False for a type that has no dump line.
bool AppendValue(std::string& text, IGCDBData* item) {
    char number[16];
    switch (item->GetType()) {
        case kCDBLong:
            std::snprintf(number, sizeof number, "%d", static_cast<IGCDBDataLong*>(item)->GetValue());
            text += number;
            return true;
        case kCDBString:
            text += '"';
            text += static_cast<IGCDBDataString*>(item)->GetString();
            text += '"';
            return true;
        case kCDBBinary: {
            auto* binary = static_cast<IGCDBDataBinary*>(item);
            const uint8_t* bytes = binary->GetData();
            for (uint32_t i = 0, n = binary->GetSize(); i < n; ++i) {
                std::snprintf(number, sizeof number, "%02x ", bytes[i]);
                text += number;
            }
            return true;
        }
        case kCDBLongArray: {
            auto* array = static_cast<IGCDBDataLongArray*>(item);
            for (uint32_t i = 0, n = array->GetCount(); i < n; ++i) {
                if (i) text += ',';
                std::snprintf(number, sizeof number, "%d", array->GetAt(int32_t(i)));
                text += number;
            }
            return true;
        }
        case kCDBStringArray: {
            auto* array = static_cast<IGCDBDataStringArray*>(item);
            for (uint32_t i = 0, n = array->GetCount(); i < n; ++i) {
                if (i) text += ',';
                text += '"';
                text += array->GetAt(int32_t(i));
                text += '"';
            }
            return true;
        }
        default: return false;
    }
}

bool ByName(const char* a, const char* b) { return std::string_view(a) < std::string_view(b); }

}  // namespace

void GLibCDBNode::Dump(IGStream* stream, int depth) {
    if (!stream) return;
    // The walk keeps its own stack: a deep tree costs memory, never the call stack.
    std::vector<std::pair<GLibCDBNode*, size_t>> pending{{this, depth < 1 ? 1 : size_t(depth)}};
    std::vector<IGCDBData*> items;
    std::vector<GLibCDBNode*> children;
    while (!pending.empty()) {
        const auto [node, d] = pending.back();
        pending.pop_back();
        std::string text(kIndent * (d - 1), ' ');
        text += "+/";
        text += node->name_;
        text += '\n';

        items.clear();
        for (auto& [key, item] : node->Data()) items.push_back(item.Get());
        std::sort(items.begin(), items.end(), [](IGCDBData* a, IGCDBData* b) { return ByName(a->GetName(), b->GetName()); });
        for (IGCDBData* item : items) {
            const size_t lineStart = text.size();
            text.append(kIndent * d, ' ');
            text += "- ";
            text += item->GetName();
            text += '=';
            if (AppendValue(text, item)) text += '\n';
            else text.resize(lineStart);
        }
        stream->Write(text.data(), uint32_t(text.size()));

        children.clear();
        for (auto& [key, child] : node->Children()) children.push_back(child.Get());
        // Largest name first onto the stack, so the smallest comes out next.
        std::sort(children.begin(), children.end(),
                  [](GLibCDBNode* a, GLibCDBNode* b) { return ByName(b->GetName(), a->GetName()); });
        for (GLibCDBNode* child : children) pending.emplace_back(child, d + 1);
    }
}
