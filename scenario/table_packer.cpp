/*
 * Packs a project's table tree and the sheets it lists into one archive, with the tree as
 * "tabledata" and each sheet under its listed name. Every sheet is read and converted in memory
 * before the output file is begun, so an unreadable sheet fails the call without the archive path
 * being opened. The file is committed only once the archive is finished.
 */
#include "scenario/table_packer.h"

#include <utility>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/glib_archive2_creator.h"
#include "foundation/glib_atomic_file_stream.h"
#include "foundation/glib_csv_read.h"
#include "foundation/mem_stream.h"
#include "foundation/safe_path.h"
#include "foundation/trailing_separator.h"
#include "scenario/scenario_streams.h"

// Empty text stays empty, because a lone slash would mean the root instead of the current folder;
// "save" becomes "save/".
std::string WithTrailingSlash(const std::string& text) {
    if (text.empty() || EndsWithSeparator(text)) return text;
    return text + "/";
}

namespace {

using PackedSheet = std::pair<std::string, ref_ptr<GLibMemStream>>;

bool PackSheets(IGCDBNode* table, std::vector<PackedSheet>& out) {
    IGCDBData* item = table->FindData("project/files");
    // A project without a file list, or with an item of another type there, is no error: the table
    // is packed alone.
    if (!item || item->GetType() != kCDBStringArray) return true;
    auto* files = static_cast<IGCDBDataStringArray*>(item);
    for (uint32_t i = 0; i < files->GetCount(); ++i) {
        const char* text = files->GetAt(int32_t(i));
        const std::string name = text ? text : "";
        // The name becomes a path under the scenario folder.
        if (!IsSafeRelativePath(name)) return false;
        ref_ptr<IGStream> source = OpenScenarioTable(name);
        GLibCsvRead sheet;
        if (!source || !sheet.Load(source.Get())) return false;
        ref_ptr<GLibMemStream> packed(new GLibMemStream());
        // The sheet is stored in binary form even when its source was a .csv file. One sheet that
        // cannot be converted fails the whole pack.
        if (!sheet.SaveBinary(packed.Get())) return false;
        out.emplace_back(name, packed);
    }
    return true;
}

}  // namespace

[[nodiscard]] GResult PackProjectTables(IGCDBNode* table, const char* archivePath) {
    if (!table || !archivePath || !*archivePath) return kGFail;
    ref_ptr<GLibMemStream> tableImage(new GLibMemStream());
    if (table->Save(tableImage.Get()) == 0) return kGFail;
    std::vector<PackedSheet> sheets;
    if (!PackSheets(table, sheets)) return kGFail;

    ref_ptr<GLibAtomicFileStream> file(new GLibAtomicFileStream());
    if (!file->Begin(archivePath)) return kGFail;
    GLibArchive2Creator creator;
    if (GFailed(creator.Begin(file.Get()))) return kGFail;
    // Rewinds the image just written, so that the archive takes it from its first byte; the sheets
    // below need the same.
    tableImage->Seek(0);
    if (GFailed(creator.AddStream("tabledata", tableImage.Get(), 0))) return kGFail;
    for (const PackedSheet& sheet : sheets) {
        sheet.second->Seek(0);
        if (GFailed(creator.AddStream(sheet.first.c_str(), sheet.second.Get(), 0))) return kGFail;
    }
    if (GFailed(creator.Finish())) return kGFail;
    return file->Commit() ? kGOk : kGFail;
}
