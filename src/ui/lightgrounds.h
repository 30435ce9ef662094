#pragma once

#include <QColor>

// The program's own light grounds, which stay light under a dark desktop scheme, and the dark ink
// drawn on them. What is drawn on one of these takes its ink from here, never from the palette,
// whose text colour belongs to the desktop's own grounds.
namespace LightGrounds {

inline constexpr QColor themeRows{0xD6, 0xDD, 0xE5};
inline constexpr QColor linkRows{240, 240, 240};
inline constexpr QColor ink{0x1D, 0x24, 0x2B};

} // namespace LightGrounds
