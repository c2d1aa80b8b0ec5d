#pragma once

// The gallery's menu picture: the frame, the tabs' and windows' places in its layers.
inline constexpr char kGalleryMenuPicture[] = "pic/parts/memory/memory.pgx";
// The thumbnail frame: its first cell sizes the grids' cells and its "%thumb" area holds
// every thumbnail's picture.
inline constexpr char kGalleryThumbFrame[] = "pic/parts/memory/thumb.pgx";
