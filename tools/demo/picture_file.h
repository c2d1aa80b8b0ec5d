#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// The information node a picture carries: its pattern cells and named layer rectangles,
// as the screens read them through GLibBgInfo.
class PictureInfo {
public:
    PictureInfo();
    // "PgxInfo": count cells of width × height, left to right from x = 0.
    PictureInfo& Cells(int32_t width, int32_t height, int32_t count);
    // The next entry of the layer.
    PictureInfo& Layer(const std::string& name, const GRect& rect, const std::string& option = "");
    IGCDBNode* Node() const { return node_.Get(); }

private:
    ref_ptr<IGCDBNode> node_;
};

// The file's bytes in the format its name's extension gives: ".pgx" (with the information
// node when there is one), ".png", ".jpg" or ".bmp". Only ".pgx" carries information; a
// picture with information under another name, an unknown extension or a failed encode
// gives an empty result.
std::vector<uint8_t> EncodePicture(const std::string& name, IGBg* image, const PictureInfo* info);
