#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The palette file formats of other painting and pixel-art programs that palettes can be
/// written in. None of them stores alpha.
enum class PaletteFileFormat {
    Gimp,       ///< GIMP palette, ".gpl"
    Ase,        ///< Adobe Swatch Exchange, ".ase"
    Jasc,       ///< JASC (Paint Shop Pro) palette, ".pal"
    ColorTable, ///< Adobe Color Table, ".act"
    Hex,        ///< one "rrggbb" a line, ".hex"
};

/// Naming of the formats: file suffixes and the save dialog's filters.
namespace PaletteFileFormats {

/// Every format, in the order the save dialog offers them.
constexpr PaletteFileFormat all[] = {PaletteFileFormat::Gimp, PaletteFileFormat::Ase, PaletteFileFormat::Jasc,
                                     PaletteFileFormat::ColorTable, PaletteFileFormat::Hex};

/// The file suffix without the dot, such as "gpl".
QString suffix(PaletteFileFormat format);
/// The format that a file name's suffix names (case ignored), if any.
std::optional<PaletteFileFormat> fromFileName(const QString& fileName);
/// The save dialog's filter for the format, such as "GIMP Palette (*.gpl)".
QString filter(PaletteFileFormat format);
/// The filters of every format joined for a file dialog, in the order of `all`.
QString filters();
/// The format whose filter this is, if any.
std::optional<PaletteFileFormat> fromFilter(const QString& filter);

} // namespace PaletteFileFormats
