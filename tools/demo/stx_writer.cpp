/*
 * Gathers a stand's description tree and its encoded pictures in memory, and builds the archive
 * only when the bytes are asked for. Names tie the parts together: bodies and faces refer to
 * layers by name, and a layer's node refers to its picture by entry name. Nothing here checks that
 * these names match, so callers must pass the same strings.
 */
#include "tools/demo/stx_writer.h"

#include "foundation/glib_archive2.h"
#include "foundation/mem_stream.h"
#include "tools/common/stream_bytes.h"
#include "tools/demo/seeded_keys.h"

namespace {

void SetRect(IGCDBNode* node, const GRect& rect) {
    IGCDBDataLongArray* stored = node->GetLongArrayData("rect");
    const int32_t corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int32_t i = 0; i < 4; ++i) (void)stored->SetAt(corners[i], i);  // infallible
}

}  // namespace

StxWriter::StxWriter(const GRect& standRect) : info_(NewCDBNode()) {
    SetRect(info_->GetOrCreateNode("StxInfo"), standRect);
    SetRect(info_->GetOrCreateNode("LayerInfo/%set/0"), standRect);
}

void StxWriter::AddLayer(const std::string& layer, const std::string& entry, std::vector<uint8_t> picture,
                         const GRect& rect, const std::string& option) {
    // Use a layer name once: a second call would reuse this node yet append another picture to the
    // entries.
    IGCDBNode* node = info_->GetOrCreateNode(("LayerInfo/" + layer + "/0").c_str());
    (void)node->GetStringData("filename")->SetString(entry.c_str());  // infallible
    SetRect(node, rect);
    (void)node->GetStringData("option")->SetString(option.c_str());  // infallible
    entries_.emplace_back(entry, std::move(picture));
}

void StxWriter::SetBody(int base, const std::string& cloth, const std::string& layer) {
    const std::string path = "StxInfo/base/" + std::to_string(base) + "/cloth/" + cloth;
    (void)info_->GetStringArrayData(path.c_str())->SetAt(layer.c_str(), 0);  // infallible
}

// Stores the link both ways: face 11 of base 1 puts 1 in StxInfo/face/11 and its layers in
// StxInfo/base/1/face/11.
void StxWriter::SetFace(int face, int base, const std::vector<std::string>& frameLayers) {
    (void)info_->GetLongData(("StxInfo/face/" + std::to_string(face)).c_str())->SetValue(base);  // infallible
    IGCDBDataStringArray* frames =
        info_->GetStringArrayData(("StxInfo/base/" + std::to_string(base) + "/face/" + std::to_string(face)).c_str());
    for (size_t i = 0; i < frameLayers.size(); ++i) (void)frames->SetAt(frameLayers[i].c_str(), int32_t(i));  // infallible
}

// The tree is saved to a stream of its own first, because the archive takes it as the finished
// bytes of one entry.
std::vector<uint8_t> StxWriter::Bytes(const std::string& seed) const {
    ref_ptr<GLibMemStream> info(new GLibMemStream);
    info_->Save(info.Get());
    const std::vector<uint8_t> infoBytes = StreamBytes(info.Get());

    ref_ptr<GLibMemStream> out(new GLibMemStream);
    ref_ptr<GLibArchive2> archive(new GLibArchive2);
    archive->SetKeySource(ref_ptr<IGSecureMng>(new SeededKeys(seed)).Get());
    bool written = GSucceeded(archive->Create(out.Get())) &&
                   GSucceeded(archive->AddData("info", infoBytes.data(), uint32_t(infoBytes.size())));
    for (const auto& [name, bytes] : entries_)
        written = written && GSucceeded(archive->AddData(name.c_str(), bytes.data(), uint32_t(bytes.size())));
    // Finish stands first so that it runs even after a failed step; any failure gives an empty
    // result.
    if (!GSucceeded(archive->Finish()) || !written) return {};
    return StreamBytes(out.Get());
}
