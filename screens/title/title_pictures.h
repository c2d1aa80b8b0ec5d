#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// The pictures of the opening and the title, and the layout the title reads from them.
namespace title_pictures {

inline constexpr char kMakerLogo[] = "parts/title/tolv.pgx";
inline constexpr char kSecondLogo[] = "parts/title/ttt.pgx";
inline constexpr char kWarning[] = "parts/title/warning.pgx";
inline constexpr char kClosing[] = "pic/bg/b.pgx";
inline constexpr char kTitle[] = "pic/parts/title/title.pgx";
inline constexpr char kButtons[] = "pic/parts/title/btn.pgx";
inline constexpr char kCursor[] = "pic/parts/title/sel.pgx";

// An interface picture; empty (the image manager has reported why) when it cannot be loaded.
ref_ptr<IGBg> Load(const char* path);
// The rectangle of the numbered entry of a layer of the picture. A missing picture, layer
// or entry gives a zeroed rectangle and a line on the debug output, so that the screen
// still comes up with the part at the screen's corner.
GRect LayerRect(IGBg* picture, const char* layer, int32_t index);
// One line in the system log when the title picture gives no place to some of the count
// buttons (layer "%btn") or their cursor positions ("%sel"): those are piled at 0,0.
void CheckButtonPlaces(IGBg* title, int32_t count);

}  // namespace title_pictures
