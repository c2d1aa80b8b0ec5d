#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"

// Writes a stand picture file ("stx"): an archive of the engine's format holding an "info"
// entry, a configuration-database tree in its "CDBD" file form, and one picture entry per
// layer. The tree says which layers make up a stand:
//   StxInfo/rect                       the stand's rectangle
//   StxInfo/face/<face>                the body pose (base) a face belongs to
//   StxInfo/base/<base>/cloth/<cloth>  [body layer] of that pose in that cloth
//   StxInfo/base/<base>/face/<face>    [face layers], one per frame (blink frames)
//   LayerInfo/%set/0/rect              the stand's rectangle again
//   LayerInfo/<layer>/0                filename (the entry), rect, option ("eye" on the
//                                      first frame of a blinking face)
class StxWriter {
public:
    explicit StxWriter(const GRect& standRect);

    // A layer picture, stored as the entry name (a picture file the loaders read).
    void AddLayer(const std::string& layer, const std::string& entry, std::vector<uint8_t> picture, const GRect& rect,
                  const std::string& option = "");
    void SetBody(int base, const std::string& cloth, const std::string& layer);
    void SetFace(int face, int base, const std::vector<std::string>& frameLayers);

    // The file's bytes; its archive keys are drawn from the seed. Empty when the archive
    // cannot be written.
    std::vector<uint8_t> Bytes(const std::string& seed) const;

private:
    ref_ptr<IGCDBNode> info_;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries_;
};
