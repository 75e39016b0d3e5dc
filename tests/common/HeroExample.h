#pragma once

#include "model/Palette.h"

#include <QImage>

/// The worked example of docs/file-formats.md: the 4 x 2 sprite `hero.png` of three colors, its
/// last pixel in each row fully transparent.
QImage heroSprite();
/// Its palette: red and green in the first group, the translucent blue alone in the second,
/// recolored with hue shift 0.5 and value shift -0.25.
Palette heroPalette();
