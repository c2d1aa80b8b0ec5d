#include "foundation/cdb_node.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/binary_io.h"
#include "foundation/cdb_data_items.h"
#include "foundation/cdb_path.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"

struct CDBChildIterator {
    GLibCDBNode::ChildMap::iterator it;
    GLibCDBNode::ChildMap::iterator end;
};

struct CDBDataIterator {
    GLibCDBNode::DataMap::iterator it;
    GLibCDBNode::DataMap::iterator end;
};

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

void ReportBadPath(std::string_view path) {
    // "パス名が異常%s": a path that ends inside a double-byte character
    DebugLog("CDB", "\x83p\x83X\x96\xbc\x82\xaa\x88\xd9\x8f\xed%s", std::string(path).c_str());
}

}  // namespace

GLibCDBNode::~GLibCDBNode() { Empty(); }

void GLibCDBNode::Empty() {
    // Releasing a child may destroy it, which empties it in turn. Down to some depth that
    // recursion is kept (it frees memory in the order it was taken); below it the children
    // go to a list that the emptying at that depth works through, so however deep the tree,
    // the call stack is not.
    constexpr int kRecursion = 64;
    deferred_.reset();
    // Most nodes are leaves: they have nothing to hand down.
    if (children_.empty()) {
        data_.clear();
        return;
    }
    static thread_local int depth = 0;
    static thread_local std::vector<CountedRef<GLibCDBNode>>* deferred = nullptr;
    for (auto& [key, child] : children_) child->parent_ = nullptr;
    if (depth >= kRecursion) {
        for (auto& [key, child] : children_) deferred->push_back(child);
        children_.clear();
        data_.clear();
        return;
    }
    ++depth;
    if (depth < kRecursion) {
        children_.clear();
    } else {
        std::vector<CountedRef<GLibCDBNode>> below;
        deferred = &below;
        children_.clear();
        while (!below.empty()) {
            CountedRef<GLibCDBNode> child = std::move(below.back());
            below.pop_back();
            child.Reset();
        }
        deferred = nullptr;
    }
    --depth;
    data_.clear();
}

GLibCDBNode* GLibCDBNode::Root() {
    GLibCDBNode* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

IGCDBNode* GLibCDBNode::GetRoot() { return Root(); }

GLibCDBNode* GLibCDBNode::LookupChild(std::string_view name) {
    ChildMap& children = Children();
    const auto it = children.find(keyNameView(name));
    return it == children.end() ? nullptr : it->second.Get();
}

GLibCDBNode* GLibCDBNode::ChildNamed(std::string_view name) {
    if (GLibCDBNode* child = LookupChild(name)) return child;
    return MakeChild(name);
}

GLibCDBNode* GLibCDBNode::MakeChild(std::string_view name) {
    auto* child = new GLibCDBNode(name);
    child->parent_ = this;
    children_.emplace(keyName(name), CountedRef<GLibCDBNode>(child));
    return child;
}

IGCDBData* GLibCDBNode::LookupData(std::string_view name) {
    DataMap& data = Data();
    const auto it = data.find(keyNameView(name));
    return it == data.end() ? nullptr : it->second.Get();
}

IGCDBData* GLibCDBNode::DataNamed(std::string_view name, int32_t type) {
    DataMap& data = Data();
    const auto it = data.find(keyNameView(name));
    if (it != data.end() && it->second->GetType() == type) return it->second.Get();
    IGCDBData* item = NewCDBData(type, name);
    if (!item) return nullptr;
    // An item of another type is replaced where it stands.
    if (it != data.end()) it->second = CountedRef<IGCDBData>(item);
    else data.emplace(keyName(name), CountedRef<IGCDBData>(item));
    return item;
}

// A walk takes the components one by one; an empty component moves to the root. The end
// of the path counts as a separator unless it falls inside a double-byte character (a
// final trail byte equal to '\' is part of the name, not a separator). A walk to an item
// stops before the part that no separator ends, which names the item: "a/b/c" walks
// "a/b/" and names "c", "a/b/" names "".
GLibCDBNode* GLibCDBNode::Walk(std::string_view path, bool create, std::string_view* item) {
    GLibCDBNode* node = this;
    CDBPathCursor cursor(path);
    CDBPathComponent component;
    if (item) *item = std::string_view();
    while (cursor.Next(component)) {
        if (item && !component.separated) {
            *item = component.name;
            break;
        }
        if (component.broken) {
            ReportBadPath(path);
            return nullptr;
        }
        if (component.name.empty()) {
            node = Root();
            continue;
        }
        GLibCDBNode* child = node->LookupChild(component.name);
        if (!child) {
            if (!create) return nullptr;
            child = node->MakeChild(component.name);
        }
        node = child;
    }
    return node;
}

IGCDBNode* GLibCDBNode::GetNode(const char* path) { return Walk(OrEmpty(path), false); }

IGCDBNode* GLibCDBNode::GetOrCreateNode(const char* path) { return Walk(OrEmpty(path), true); }

GResult GLibCDBNode::RemoveNode(const char* path) {
    GLibCDBNode* node = this;
    // The node holding the last node found, and its entry there.
    GLibCDBNode* holder = nullptr;
    ChildMap::iterator found;
    CDBPathCursor cursor(OrEmpty(path));
    CDBPathComponent component;
    while (cursor.Next(component)) {
        if (component.broken) {
            ReportBadPath(OrEmpty(path));
            return kGOk;
        }
        if (component.name.empty()) {
            node = Root();
            holder = nullptr;
            continue;
        }
        ChildMap& children = node->Children();
        found = children.find(keyNameView(component.name));
        if (found == children.end()) return kGFail;
        holder = node;
        node = found->second.Get();
    }
    if (holder) holder->RemoveChildEntry(found);
    return kGOk;
}

void GLibCDBNode::RemoveChildEntry(ChildMap::iterator it) {
    if (it == children_.end()) return;
    // Keep the child alive until its link is cleared: someone else may still hold it.
    CountedRef<GLibCDBNode> child = it->second;
    child->parent_ = nullptr;
    children_.erase(it);
}

GResult GLibCDBNode::CopyFrom(IGCDBNode* source) { return CopyToEach(source, {this}); }

GResult GLibCDBNode::CopyToEach(IGCDBNode* source, std::initializer_list<IGCDBNode*> copies) {
    if (!source) return kGFail;
    // The image is taken before the copies are emptied: the source may lie below one.
    CopyImage image;
    const bool taken = TakeCopyImage(source, image);
    GResult result = taken ? kGOk : kGFail;
    for (IGCDBNode* copy : copies) {
        if (!copy) continue;
        if (auto* node = dynamic_cast<GLibCDBNode*>(copy)) node->CopyFromImage(image);
        else if (GFailed(copy->CopyFrom(source))) result = kGFail;
    }
    return result;
}

bool GLibCDBNode::TakeCopyImage(IGCDBNode* source, CopyImage& image) {
    image.reset();
    if (!source) return false;
    // An empty node copies as nothing at all, without an image.
    auto* node = dynamic_cast<GLibCDBNode*>(source);
    if (node && !node->deferred_ && node->data_.empty() && node->children_.empty()) return true;
    auto written = std::make_shared<std::vector<uint8_t>>();
    if (!WriteImage(source, *written)) return false;
    // An image of the node's entry alone builds nothing.
    if (LoadLE32(written->data() + 4) > 1) image = std::move(written);
    return true;
}

void GLibCDBNode::CopyFromImage(CopyImage image) {
    Empty();
    deferred_ = std::move(image);
}

IGCDBData* GLibCDBNode::FindData(const char* path) {
    std::string_view name;
    GLibCDBNode* node = Walk(OrEmpty(path), false, &name);
    return node ? node->LookupData(name) : nullptr;
}

GResult GLibCDBNode::RemoveData(const char* path) {
    std::string_view name;
    if (GLibCDBNode* node = Walk(OrEmpty(path), false, &name)) {
        DataMap& data = node->Data();
        const auto it = data.find(keyNameView(name));
        if (it != data.end()) data.erase(it);
    }
    return kGOk;
}

IGCDBData* GLibCDBNode::GetOrMakeData(const char* path, int32_t type) {
    std::string_view name;
    GLibCDBNode* node = Walk(OrEmpty(path), true, &name);
    return node ? node->DataNamed(name, type) : nullptr;
}

IGCDBDataLong* GLibCDBNode::GetLongData(const char* path) {
    return static_cast<IGCDBDataLong*>(GetOrMakeData(path, kCDBLong));
}

IGCDBDataString* GLibCDBNode::GetStringData(const char* path) {
    return static_cast<IGCDBDataString*>(GetOrMakeData(path, kCDBString));
}

IGCDBDataBinary* GLibCDBNode::GetBinaryData(const char* path) {
    return static_cast<IGCDBDataBinary*>(GetOrMakeData(path, kCDBBinary));
}

IGCDBDataLongArray* GLibCDBNode::GetLongArrayData(const char* path) {
    return static_cast<IGCDBDataLongArray*>(GetOrMakeData(path, kCDBLongArray));
}

IGCDBDataStringArray* GLibCDBNode::GetStringArrayData(const char* path) {
    return static_cast<IGCDBDataStringArray*>(GetOrMakeData(path, kCDBStringArray));
}

CDBChildIterator* GLibCDBNode::FirstChild() { 
    ChildMap& children = Children();
    return new CDBChildIterator{children.begin(), children.end()};
 }

IGCDBNode* GLibCDBNode::NextChild(CDBChildIterator* it) {
    if (!it || it->it == it->end) return nullptr;
    return (it->it++)->second.Get();
}

GResult GLibCDBNode::FreeChildIterator(CDBChildIterator* it) {
    delete it;
    return kGOk;
}

CDBDataIterator* GLibCDBNode::FirstData() { 
    DataMap& data = Data();
    return new CDBDataIterator{data.begin(), data.end()};
 }

IGCDBData* GLibCDBNode::NextData(CDBDataIterator* it) {
    if (!it || it->it == it->end) return nullptr;
    return (it->it++)->second.Get();
}

GResult GLibCDBNode::FreeDataIterator(CDBDataIterator* it) {
    delete it;
    return kGOk;
}

IGCDBNode* GLibCDBNode::FindChild(const char* name) {
    if (!keyName::CheckValid(OrEmpty(name))) return nullptr;
    return LookupChild(OrEmpty(name));
}

IGCDBNode* GLibCDBNode::CreateChild(const char* name) {
    if (!keyName::CheckValid(OrEmpty(name)) || LookupChild(OrEmpty(name))) return nullptr;
    return ChildNamed(OrEmpty(name));
}

GResult GLibCDBNode::DeleteChild(const char* name) {
    if (keyName::CheckValid(OrEmpty(name))) RemoveChildEntry(Children().find(keyNameView(OrEmpty(name))));
    return kGOk;
}

IGCDBDataLong* IGCDBNode::FindLongData(IGCDBNode* node, const char* path) {
    IGCDBData* item = node ? node->FindData(path) : nullptr;
    return item && item->GetType() == kCDBLong ? static_cast<IGCDBDataLong*>(item) : nullptr;
}

ref_ptr<IGCDBNode> NewCDBNode() {
    ref_ptr<IGCDBNode> node;
    (void)CreateInstance<IGCDBNode>(kClassGLibCDBNode, node);  // best-effort
    return node;
}
