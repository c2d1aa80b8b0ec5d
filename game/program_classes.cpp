#include "game/program_classes.h"

#include <array>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_archive2.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_if_cash.h"
#include "foundation/glib_stream_mng.h"
#include "imaging/glib_alpha_map.h"
#include "imaging/glib_bg.h"
#include "imaging/glib_bg_mng.h"

namespace {

struct ClassRow {
    const GLibGUID* classId;
    IGFactory* (*makeFactory)();
};

template <class T>
IGFactory* MakeFactory() {
    return new GLibFactory<T>;
}

// One row per class that exists, in registration order; each subsystem adds its rows
// as its classes arrive.
constexpr std::array kClassRows{
    ClassRow{&kClassGLibBuffer, &MakeFactory<GLibBuffer>},
    ClassRow{&kClassGLibBgMng, &MakeFactory<GLibBgMng>},
    ClassRow{&kClassGLibIfCash, &MakeFactory<GLibIfCash>},
    ClassRow{&kClassGLibIfCash2, &MakeFactory<GLibIfCash2>},
    ClassRow{&kClassGLibIfCash3, &MakeFactory<GLibIfCash3>},
    ClassRow{&kClassGLibCDBNode, &MakeFactory<GLibCDBNode>},
    ClassRow{&kClassGLibArchive2, &MakeFactory<GLibArchive2>},
    ClassRow{&kClassGLibStreamMng, &MakeFactory<GLibStreamMng>},
    ClassRow{&kClassGLibAlphaMap, &MakeFactory<GLibAlphaMap>},
    ClassRow{&kClassGLibBg, &MakeFactory<GLibBg>},
};

constexpr bool RowsInOrder() {
    std::array<const GLibGUID*, kClassRows.size()> ids{};
    for (size_t i = 0; i < kClassRows.size(); ++i) ids[i] = kClassRows[i].classId;
    return IsInProgramClassOrder(ids);
}
static_assert(RowsInOrder(), "the program's classes register in the order of kProgramClassOrder");

}  // namespace

void RegisterBrovelClasses(IGInterfaceMng* mng) {
    for (const ClassRow& row : kClassRows) mng->RegisterFactory(*row.classId, row.makeFactory());
}
