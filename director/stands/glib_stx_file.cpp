#include "director/stands/glib_stx_file.h"

#include <cstdio>
#include <set>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/error_report.h"
#include "foundation/glib_if_singleton.h"
#include "foundation/ig_stream_mng.h"
#include "imaging/bg_loaders.h"
#include "imaging/create_bg.h"
#include "imaging/ig_bg_mng.h"
#include "imaging/picture_status.h"

namespace {

// "stxファイルが異常です" (the stand file is damaged), in Shift-JIS.
constexpr char kMsgBadStx[] = "stx\203t\203@\203C\203\213\202\252\210\331\217\355\202\305\202\267";

// The image manager's cache flag for layer pictures.
constexpr int32_t kLayerCacheFlag = 5;

// Coordinates from the file are held to this, so that every offset between two
// rectangles is computed without overflow.
constexpr int32_t kCoordLimit = 1 << 24;

// Whether a stand can be drawn with the rectangle. One that cannot (out of range,
// inverted or empty) is named in the system log, once per named file and node: what it
// would place is not drawn, and the log is where an author finds why.
bool IsUsableRect(const GRect& r, const std::string& file, const std::string& node) {
    bool usable = IsPictureSizeAllowed(int64_t(r.right) - r.left, int64_t(r.bottom) - r.top);
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) usable = usable && v >= -kCoordLimit && v <= kCoordLimit;
    static std::set<std::string> logged;
    if (!usable && (file.empty() || logged.insert(file + "|" + node).second))
        GetSystemLog().Print("stand: %s: the rectangle of %s (%d,%d,%d,%d) is out of range, inverted or empty",
                             file.empty() ? "a stand file" : file.c_str(),
                             node.c_str(), int(r.left), int(r.top), int(r.right), int(r.bottom));
    return usable;
}

// The node's "rect" [left, top, right, bottom]; false when it is missing, short or not
// numbers (out untouched).
bool FindRect(IGCDBNode* node, GRect& out) {
    IGCDBData* item = node->FindData("rect");
    if (!item || item->GetType() != kCDBLongArray) return false;
    auto* corners = static_cast<IGCDBDataLongArray*>(item);
    if (corners->GetCount() < 4) return false;
    out = GRect{corners->GetAt(0), corners->GetAt(1), corners->GetAt(2), corners->GetAt(3)};
    return true;
}

IGCDBDataStringArray* FindStringArray(IGCDBNode* tree, const std::string& path) {
    IGCDBData* item = tree->FindData(path.c_str());
    return item && item->GetType() == kCDBStringArray ? static_cast<IGCDBDataStringArray*>(item) : nullptr;
}

std::string LayerPath(const char* layer, int32_t index) {
    return std::string("LayerInfo/") + layer + "/" + std::to_string(index);
}

// A new image holding a copy of the source's pixels.
ref_ptr<IGBg> CopyOf(IGBg* source) {
    ref_ptr<IGBg> copy = NewBg();
    if (!copy || GFailed(copy->CopyFrom(source))) return {};
    return copy;
}

}  // namespace

GResult GLibStxFile::Open(const char* path) {
    path_ = path ? path : "";
    ref_ptr<IGStream> stream = OpenStream(path_.c_str());
    if (!stream) return kGFail;
    return Load(stream.Get());
}

GResult GLibStxFile::Load(IGStream* stream) {
    archive_.Release();
    info_.Release();
    ref_ptr<IGArchive> archive;
    ref_ptr<IGCDBNode> info = NewCDBNode();
    GResult result = CreateInstance<IGArchive>(kClassGLibArchive2, archive);
    if (GFailed(result)) return result;
    if (!archive || !info || !stream) return kGFail;
    if (GFailed(result = archive->Open(stream))) return result;
    ref_ptr<IGStream> entry;
    if (GFailed(result = archive->OpenEntry("info", entry))) return result;
    if (info->Load(entry.Get()) == 0) return kGFail;

    IGCDBNode* stx = info->GetNode("StxInfo");
    GRect stand;
    if (!stx || !FindRect(stx, stand) || !IsUsableRect(stand, path_, "StxInfo")) {
        ReportError("%s", kMsgBadStx);
        return kGFail;
    }
    GRect set;
    // An empty rectangle there means "keep the stand's own"; only a damaged one is news.
    if (IGCDBNode* whole = info->GetNode("LayerInfo/%set/0");
        whole && FindRect(whole, set) && set.left != set.right && set.top != set.bottom &&
        IsUsableRect(set, path_, "LayerInfo/%set/0"))
        stand = set;
    standRect_ = stand;
    archive_ = archive;
    info_ = info;
    return kGOk;
}

GResult GLibStxFile::LoadBg(const char* layer, int32_t index, ref_ptr<IGBg>& picture, GRect& rect) {
    if (!info_ || !layer) return kGFail;
    // A layer without a node, a picture or a place loads nothing of what it lacks; only an
    // entry named but missing from the file fails.
    const std::string nodePath = LayerPath(layer, index);
    IGCDBNode* node = info_->GetNode(nodePath.c_str());
    if (!node) return kGOk;
    if (IGCDBData* name = node->FindData("filename"); name && name->GetType() == kCDBString) {
        ref_ptr<IGStream> entry;
        if (GFailed(archive_->OpenEntry(static_cast<IGCDBDataString*>(name)->GetString(), entry))) return kGFail;
        picture = LoadLayerPicture(entry.Get(), layer);
    }
    // Rectangles beyond what a picture can hold are no place.
    GRect where;
    if (FindRect(node, where) && IsUsableRect(where, path_, nodePath)) rect = where;
    return kGOk;
}

ref_ptr<IGBg> GLibStxFile::LoadLayerPicture(IGStream* entry, const char* layer) {
    IGBgMng* mng = GLibIfSingleton<IGBgMng>::GetInstance(kInstanceBgMng);
    if (!mng) return {};
    IGBg* raw = nullptr;
    const GResult loaded = path_.empty()
                               ? mng->LoadFromStreamUncached(entry, &raw)
                               : mng->LoadFromStream(entry, &raw, ("[" + path_ + ":" + layer + "]").c_str(),
                                                     kLayerCacheFlag);
    ref_ptr<IGBg> image = AdoptBg(raw);
    if (GFailed(loaded)) return {};
    return image;
}

std::string GLibStxFile::GetLayerOption(const char* layer) {
    IGCDBNode* node = info_ && layer ? info_->GetNode(LayerPath(layer, 0).c_str()) : nullptr;
    IGCDBData* option = node ? node->FindData("option") : nullptr;
    if (!option || option->GetType() != kCDBString) return {};
    return static_cast<IGCDBDataString*>(option)->GetString();
}

GResult GLibStxFile::GetData(const char* cloth, int32_t face, StandState& out) {
    if (!info_ || !cloth) return kGFail;
    StandState state;
    state.standRect = standRect_;

    IGCDBData* baseItem = info_->FindData(("StxInfo/face/" + std::to_string(face)).c_str());
    if (!baseItem || baseItem->GetType() != kCDBLong) return kGFail;
    const int32_t base = static_cast<IGCDBDataLong*>(baseItem)->GetValue();

    IGCDBDataStringArray* body =
        FindStringArray(info_.Get(), "StxInfo/base/" + std::to_string(base) + "/cloth/" + cloth);
    if (!body || body->GetCount() < 1 || GFailed(LoadBg(body->GetAt(0), 0, state.body, state.baseRect)))
        return kGFail;
    GResult result = LoadFrames(base, face, state);
    if (GFailed(result)) return result;

    // Composition draws into new images only: the layer pictures are shared through the
    // image manager's cache.
    // Pictures a layer did not give are left out of the composition.
    if (state.frames.size() == 1) {
        const StandFrame& only = state.frames.front();
        if (state.body && only.picture) {
            ref_ptr<IGBg> composed = CopyOf(state.body.Get());
            if (!composed) return kGFail;
            (void)composed->Blt(only.picture.Get(), only.rect.left - state.baseRect.left,
                                only.rect.top - state.baseRect.top, 255, nullptr, nullptr, nullptr,
                                kBgBltNormal);  // infallible
            state.body = composed;
        }
        state.frames.clear();
    } else if (!state.frames.empty()) {
        const GRect first = state.frames.front().rect;
        for (StandFrame& frame : state.frames) {
            // A frame without a place has no patch to draw.
            ref_ptr<IGBg> patch;
            if (!frame.rect.IsEmpty()) {
                patch = CreateBg(frame.rect.Width(), frame.rect.Height(), 1, 0);
                if (!patch || !patch->GetBits()) return kGFail;
                if (state.body)
                    (void)patch->Blt(state.body.Get(), state.baseRect.left - first.left,
                                     state.baseRect.top - first.top, 255, nullptr, nullptr, nullptr,
                                     kBgBltNormal);  // infallible
                if (frame.picture)
                    (void)patch->Blt(frame.picture.Get(), 0, 0, 255, nullptr, nullptr, nullptr, kBgBltNormal);  // infallible
            }
            frame.picture = patch;
        }
    }
    out = state;
    return kGOk;
}

GResult GLibStxFile::LoadFrames(int32_t base, int32_t face, StandState& state) {
    IGCDBDataStringArray* layers =
        FindStringArray(info_.Get(), "StxInfo/base/" + std::to_string(base) + "/face/" + std::to_string(face));
    if (!layers) return kGFail;
    const uint32_t count = layers->GetCount();
    if (count > 0) state.faceOption = GetLayerOption(layers->GetAt(0));
    for (uint32_t i = 0; i < count; ++i) {
        StandFrame frame;
        if (GFailed(LoadBg(layers->GetAt(int32_t(i)), 0, frame.picture, frame.rect))) return kGFail;
        state.frames.push_back(frame);
    }
    return kGOk;
}
