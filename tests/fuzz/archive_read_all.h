#pragma once
// Opening any bytes as an archive and reading every entry it names: a damaged archive
// fails to open or reads short, and never ends the program or reads outside its data.
// The caller registers the data transform the archive is read through.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/glib_archive2.h"
#include "foundation/mem_stream.h"

namespace archive_fuzz {

inline void CollectNames(IGCDBNode* node, const std::string& prefix, std::vector<std::string>& names) {
    CDBDataIterator* items = node->FirstData();
    while (IGCDBData* item = node->NextData(items)) names.push_back(prefix + item->GetName());
    (void)node->FreeDataIterator(items);  // infallible
    CDBChildIterator* children = node->FirstChild();
    while (IGCDBNode* child = node->NextChild(children)) CollectNames(child, prefix + child->GetName() + "/", names);
    (void)node->FreeChildIterator(children);  // infallible
}

inline int OpenAndReadAll(const uint8_t* data, size_t size) {
    if (size > UINT32_MAX) return 0;
    std::vector<uint8_t> input(data, data + size);
    ref_ptr<IGStream> stream(new GLibMemStream(input.data(), uint32_t(input.size())));
    ref_ptr<GLibArchive2> archive(new GLibArchive2);
    if (GFailed(archive->Open(stream.Get()))) {
        if (archive->GetOpenFault() == ArchiveFault::kNone) std::abort();  // a damaged archive says what is wrong
        return 0;
    }
    ref_ptr<IGCDBNode> index;
    if (GFailed(archive->GetIndex(index))) std::abort();
    std::vector<std::string> names;
    CollectNames(index.Get(), "", names);
    std::vector<uint8_t> piece(70000);
    for (const std::string& name : names) {
        ref_ptr<IGStream> entry;
        if (GFailed(archive->OpenEntry(name.c_str(), entry))) continue;
        const uint32_t total = entry->GetSize();
        if (total > size) std::abort();  // an entry always lies inside the archive
        uint32_t read = 0;
        while (uint32_t got = entry->Read(piece.data(), uint32_t(piece.size()))) read += got;
        if (read > total) std::abort();
        entry->Seek(total / 2);
        entry->Read(piece.data(), 10);
        entry->Seek(total + 100);
        if (entry->Tell() != total || entry->Read(piece.data(), 1) != 0) std::abort();
    }
    return 0;
}

}  // namespace archive_fuzz
