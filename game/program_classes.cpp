/*
 * Tells the interface manager how to make the program's classes, by registering one factory per
 * class id. The table pairs each id with a function that makes its factory, and a compile-time
 * check holds the table to the fixed class order. RegisterBrovelClasses walks the table, then adds
 * the scenario and scene fader factories through their own functions. It has to run before
 * instances of these classes are asked for by id.
 */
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
#include "imaging/glib_image_effector.h"
#include "runtime/glib_counter.h"
#include "runtime/glib_display_dx9.h"
#include "runtime/glib_draw_target_2d.h"
#include "runtime/glib_input.h"
#include "runtime/glib_mouse.h"
#include "runtime/glib_root_job.h"
#include "runtime/glib_window.h"
#include "runtime/sound/glib_music_mng.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/glib_pcm_device.h"
#include "runtime/sound/glib_se_mng.h"
#include "scenario/scenario_factory.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/text/glib_font.h"
#include "scene/text/glib_font_maker.h"
#include "scene/transitions/glib_scene_fader.h"

namespace {

// Holds addresses only, so the whole table can be a compile-time constant and no factory exists
// until registration.
struct ClassRow {
    const GLibGUID* classId;
    IGFactory* (*makeFactory)();
};

// Gives every class a plain function of the same signature, which ClassRow can store whatever T
// is. Each call makes a new factory.
template <class T>
IGFactory* MakeFactory() {
    return new GLibFactory<T>;
}

// One row per class that exists, in registration order; each subsystem adds its rows
// as its classes arrive.
constexpr std::array kClassRows{
    ClassRow{&kClassGLibBuffer, &MakeFactory<GLibBuffer>},
    ClassRow{&kClassGLibWindow, &MakeFactory<GLibWindow>},
    ClassRow{&kClassGLibBgMng, &MakeFactory<GLibBgMng>},
    ClassRow{&kClassGLibIfCash, &MakeFactory<GLibIfCash>},
    ClassRow{&kClassGLibIfCash2, &MakeFactory<GLibIfCash2>},
    ClassRow{&kClassGLibIfCash3, &MakeFactory<GLibIfCash3>},
    ClassRow{&kClassGLibCounter, &MakeFactory<GLibCounter>},
    ClassRow{&kClassGLibRootJob, &MakeFactory<GLibRootJob>},
    ClassRow{&kClassGLibMouse, &MakeFactory<GLibMouse>},
    ClassRow{&kClassGLibInput, &MakeFactory<GLibInput>},
    ClassRow{&kClassGLibFont, &MakeFactory<GLibFont>},
    ClassRow{&kClassGLibFontMaker, &MakeFactory<GLibFontMaker>},
    ClassRow{&kClassGLibImageEffector, &MakeFactory<GLibImageEffector>},
    ClassRow{&kClassGLibCDBNode, &MakeFactory<GLibCDBNode>},
    ClassRow{&kClassGLibArchive2, &MakeFactory<GLibArchive2>},
    ClassRow{&kClassGLibStreamMng, &MakeFactory<GLibStreamMng>},
    ClassRow{&kClassGLibAlphaMap, &MakeFactory<GLibAlphaMap>},
    ClassRow{&kClassGLibDisplayDx9, &MakeFactory<GLibDisplayDx9>},
    ClassRow{&kClassGLibDrawTarget2D, &MakeFactory<GLibDrawTarget2D>},
    ClassRow{&kClassGLibSpriteBg, &MakeFactory<GLibSpriteBg>},
    ClassRow{&kClassGLibSpriteBox, &MakeFactory<GLibSpriteBox>},
    ClassRow{&kClassGLibSpriteEffector, &MakeFactory<GLibSpriteEffector>},
    ClassRow{&kClassGLibPcmDecorder, &MakeFactory<GLibPcmDecorder>},
    ClassRow{&kClassGLibPcmDevice, &MakeFactory<GLibPcmDevice>},
    ClassRow{&kClassGLibMusicMng, &MakeFactory<GLibMusicMng>},
    ClassRow{&kClassGLibSeMng, &MakeFactory<GLibSeMng>},
    ClassRow{&kClassGLibBg, &MakeFactory<GLibBg>},
};

// Copies the ids out of the rows, because the order check takes an array of ids. The array takes
// its size from the table, so a new row is checked without a change here.
constexpr bool RowsInOrder() {
    std::array<const GLibGUID*, kClassRows.size()> ids{};
    for (size_t i = 0; i < kClassRows.size(); ++i) ids[i] = kClassRows[i].classId;
    return IsInProgramClassOrder(ids);
}
// A row in the wrong place stops the build instead of changing the registration order unnoticed.
// The scenario and fader factories are not in the table, so this does not cover them.
static_assert(RowsInOrder(), "the program's classes register in the order of kProgramClassOrder");

}  // namespace

// The manager must not be null. The table's rows come first, and the two calls after the loop keep
// their factories behind them.
void RegisterBrovelClasses(IGInterfaceMng* mng) {
    for (const ClassRow& row : kClassRows) (void)mng->RegisterFactory(*row.classId, row.makeFactory());  // infallible
    (void)RegisterScenarioFactory(mng);  // infallible
    RegisterSceneFaderFactory(mng);
}
