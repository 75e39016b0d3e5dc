#pragma once

#include "recolorset/PaletteFileFormat.h"

#include <QByteArray>
#include <QString>

struct PaletteFileContent;

/// Writes palette files for other programs, in the format that the file's suffix names.
class PaletteFileWriter
{
public:
    /// The file's bytes in the given format. Throws std::runtime_error when the format cannot
    /// hold this palette (a color table of more than 256 colors).
    static QByteArray encode(PaletteFileFormat format, const PaletteFileContent& content);

    /// Writes the file in the format of its suffix, replacing an existing file only once the new
    /// one is complete. Throws std::runtime_error naming the file and the reason when the suffix
    /// names no format, the format cannot hold the palette or the file cannot be written; no
    /// partial file is left behind.
    static void write(const QString& fileName, const PaletteFileContent& content);

    /// What the user should be told once about the written file: that this many colors lost
    /// their transparency, since no palette file format keeps alpha. Empty when every color is
    /// opaque.
    static QString alphaNotice(const PaletteFileContent& content);
};
