/*
 * Encodes a canvas and files the bytes under the same path in an archive.
 */
#include "tools/demo/demo_kit.h"

void DemoKit::Picture(const std::string& path, const Canvas& canvas, const PictureInfo* info,
                      const std::string& archive) {
    std::vector<uint8_t> bytes = EncodePicture(path, canvas.Image(), info);
    // Empty bytes mean failure; the other parts still run and DemoBuilder::Build reports it later.
    if (bytes.empty()) return Fail(path + ": the picture cannot be encoded");
    content_.AddEntry(archive, path, std::move(bytes));
}
