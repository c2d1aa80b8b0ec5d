#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ig_archive.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// One frame of a face: its picture and where it lies on the stand.
struct StandFrame {
    ref_ptr<IGBg> picture;
    GRect rect;
};

// The composed pictures of one (cloth, face) combination of a stand. With a single face
// frame the body picture already shows the face and frames is empty; otherwise each frame
// is a patch of body and face laid over the body at the frame's rectangle.
struct StandState {
    GRect standRect;
    GRect baseRect;
    ref_ptr<IGBg> body;
    std::vector<StandFrame> frames;
    std::string faceOption;
};

// A stand picture file ("stx"): an archive holding an "info" tree that names which layer
// pictures make up each body pose, cloth and face, and one picture entry per layer.
// Everything in the file is outside input: a damaged archive or tree fails the file. A
// layer the tree names but does not describe, or describes without a picture or a place,
// adds nothing to the stand; only a picture entry named but missing from the archive
// fails the stand.
class GLibStxFile : public GLibUnknown<IUnknown> {
public:
    // Opens the file through the stream manager (folders and mounted archives).
    [[nodiscard]] GResult Open(const char* path);
    [[nodiscard]] GResult Load(IGStream* stream);
    // The picture and rectangle of a layer, each as far as the layer gives it (a picture
    // that cannot be decoded becomes none); kGFail, both untouched, when the picture's
    // entry is not in the archive.
    [[nodiscard]] GResult LoadBg(const char* layer, int32_t index, ref_ptr<IGBg>& picture, GRect& rect);
    // The "option" text of the layer's first entry, or empty.
    std::string GetLayerOption(const char* layer);
    // Composes the combination into out; out stays untouched on failure.
    [[nodiscard]] GResult GetData(const char* cloth, int32_t face, StandState& out);

    bool IsLoaded() const { return bool(info_); }
    const GRect& GetStandRect() const { return standRect_; }
    const std::string& GetPath() const { return path_; }

private:
    [[nodiscard]] GResult LoadFrames(int32_t base, int32_t face, StandState& state);
    // The layer's picture from its archive entry, through the image manager's cache when
    // the file was opened by path; none when it cannot be decoded.
    ref_ptr<IGBg> LoadLayerPicture(IGStream* entry, const char* layer);

    ref_ptr<IGArchive> archive_;
    ref_ptr<IGCDBNode> info_;
    GRect standRect_;
    std::string path_;
};
