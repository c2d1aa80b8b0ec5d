#pragma once

// The toolbar's pictures. The layout picture is never shown: its layer rectangles place
// the bar, its buttons, the volume slider and the two small windows with their buttons,
// all for the bar at the bottom edge.
inline constexpr const char* kToolbarLayoutPicture = "pic/parts/toolbar/toolbar.pgx";
inline constexpr const char* kToolbarBarPicture = "pic/parts/toolbar/bar.pgx";
inline constexpr const char* kToolbarButtonsPicture = "pic/parts/toolbar/buttons.pgx";
inline constexpr const char* kToolbarSliderBarPicture = "pic/parts/toolbar/sld_bar.pgx";
inline constexpr const char* kToolbarThumbPicture = "pic/parts/toolbar/pick.pgx";
inline constexpr const char* kToolbarTipsPicture = "pic/parts/toolbar/tips.pgx";
inline constexpr const char* kAutoplayWindowPicture = "pic/parts/toolbar/auto_win.pgx";
inline constexpr const char* kHistoryWindowPicture = "pic/parts/toolbar/his_win.pgx";
