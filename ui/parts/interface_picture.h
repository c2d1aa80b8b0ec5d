#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// The interface pictures that dialogs, menus and lists lay themselves out by. They are
// required data, but a missing picture or layer must not bring the game down: a missing
// picture is an empty reference (the image manager has reported it) and a missing layer
// rectangle reads as all zero, with an error in the system log.

// The image manager's load flags for interface pictures.
inline constexpr int32_t kInterfaceLoadFlags = 5;

// The buttons the dialogs, the name entry and the configuration screen share.
inline constexpr char kCommonButtonsPicture[] = "pic/parts/common/cmn_buttons.pgx";

ref_ptr<IGBg> LoadInterfacePicture(const char* path);
// The layer's rectangle; all zero, logged, when the picture or the entry is missing.
GRect RequiredLayerRect(IGBg* picture, const char* layer, int32_t index = 0);
// The picture's own rectangle at the origin; all zero for none.
GRect PictureRect(IGBg* picture);
// How much wider and taller the outer rectangle is than the inner one: the frame a
// picture keeps around one of its areas.
GSize SurroundOf(const GRect& outer, const GRect& inner);
