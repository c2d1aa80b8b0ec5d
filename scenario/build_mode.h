#pragma once

// Whether this is a development build (cmake -DBROVEL_DEVELOPMENT=ON), made for scenario
// authors: it shows every script error in a message box, where players' builds log it.
#ifdef BROVEL_DEVELOPMENT_BUILD
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif
