#pragma once

#include <QRgb>
#include <QString>

/// How the command line writes a color: "ARGB 0xFFFDFAEE", the 32-bit value with alpha in the
/// most significant byte, as docs/file-formats.md writes ARGB values. A bare "#FFFDFAEE" would
/// read as CSS's #RRGGBBAA, a different color.
namespace ColorText {

QString argb(QRgb color);

} // namespace ColorText
