#include "screens/save/read_save_entry.h"

#include <optional>

#include "foundation/error_report.h"
#include "foundation/safe_path.h"
#include "ui/display_screen_image.h"
#include "ui/parts/interface_picture.h"
#include "scenario/cdb_read.h"
#include "scenario/save_data_format.h"
#include "scenario/save_folder.h"

namespace {

// The header fields that decide how much the information reading allocates.
bool WithinListBounds(IGStream* stream) {
    uint8_t bytes[kSaveHeaderSize];
    if (stream->Read(bytes, kSaveHeaderSize) != kSaveHeaderSize) return false;
    const SaveDataHeader header = SaveDataHeader::Decode(bytes);
    stream->Seek(0);
    return header.infoSize <= kMaxListedInfoBytes && header.thumbnailWidth <= kMaxListedThumbnailSide &&
           header.thumbnailHeight <= kMaxListedThumbnailSide && stream->Tell() == 0;
}

// The event picture on screen when the game was saved, drawn over the whole thumbnail
// through its registered thumbnail picture. Under an overlay (a sepia or grey tint, a
// picture) the player saw something else than the event picture: the captured frame stays.
void DrawEventThumbnail(IGScPlayer* player, IGCDBNode* info, IGBg* thumbnail) {
    const int32_t cg = FindCDBLong(info, "/page/plane/cg/no");
    if (cg <= 0 || !thumbnail || !FindCDBString(info, "/page/plane/overlap/name").empty()) return;
    const std::string name = FindCDBString(player->GetTableCDB(), FormatToString("/cg/%d/thumbnail", cg).c_str());
    if (name.empty() || !IsContainedPath(name)) return;
    ref_ptr<IGBg> picture = LoadInterfacePicture(("pic/" + name).c_str());
    if (!picture) return;
    int32_t width = 0, height = 0;
    (void)thumbnail->GetSize(&width, &height);  // infallible
    const GSize size{width, height};
    (void)thumbnail->Blt(picture.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltNormal);  // infallible
}

}  // namespace

void ReadSaveEntry(IGScPlayer* player, AVGSaveDataInfo& entry) {
    entry.tried = true;
    entry.valid = false;
    entry.damaged = false;
    // Only a regular file is a save. Its time is read with it, so that a slot saved anew
    // shows when.
    const std::optional<uint64_t> written = SaveFileWriteTime(entry.path);
    if (!written) return;
    entry.lastWrite = *written;
    ref_ptr<IGStream> file = OpenFileForReading(entry.path);
    if (!file) return;
    SaveDataHeader header;
    SaveThumbnail thumbnail;
    ref_ptr<IGCDBNode> info;
    if (!player || !WithinListBounds(file.Get()) ||
        GFailed(player->ReadSaveInfo(file.Get(), &header, &thumbnail, &info)) ||
        (header.infoSize != 0 && !info) || thumbnail.IsEmpty() != (header.ThumbnailBytes() == 0)) {
        entry.damaged = true;
        return;
    }
    entry.info = info;
    entry.thumbnail = ThumbnailToBg(thumbnail);
    DrawEventThumbnail(player, info.Get(), entry.thumbnail.Get());
    entry.valid = true;
}
