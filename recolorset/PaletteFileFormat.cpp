/*
 * Ties each palette file format to its suffix and its dialog filter, in both directions. suffix()
 * and filter() hold the only tables; fromFileName() and fromFilter() go through `all` and compare
 * against them, so a format missing from `all` could be named but not found again.
 */
#include "recolorset/PaletteFileFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace PaletteFileFormats {

QString suffix(PaletteFileFormat format)
{
    switch (format) {
    case PaletteFileFormat::Gimp:
        return QStringLiteral("gpl");
    case PaletteFileFormat::Ase:
        return QStringLiteral("ase");
    case PaletteFileFormat::Jasc:
        return QStringLiteral("pal");
    case PaletteFileFormat::ColorTable:
        return QStringLiteral("act");
    case PaletteFileFormat::Hex:
        return QStringLiteral("hex");
    }
    return QString();
}

std::optional<PaletteFileFormat> fromFileName(const QString& fileName)
{
    // Only the part after the last dot counts: "a.b.GPL" gives "gpl". A name without a dot gives
    // an empty suffix, which matches no format.
    const QString wanted = QFileInfo(fileName).suffix().toLower();
    for (PaletteFileFormat format : all)
        if (suffix(format) == wanted)
            return format;
    return std::nullopt;
}

QString filter(PaletteFileFormat format)
{
    const char* context = "PaletteFileFormat";
    switch (format) {
    case PaletteFileFormat::Gimp:
        return QCoreApplication::translate(context, "GIMP Palette (*.gpl)");
    case PaletteFileFormat::Ase:
        return QCoreApplication::translate(context, "Adobe Swatch Exchange (*.ase)");
    case PaletteFileFormat::Jasc:
        return QCoreApplication::translate(context, "JASC Palette (*.pal)");
    case PaletteFileFormat::ColorTable:
        return QCoreApplication::translate(context, "Adobe Color Table (*.act)");
    case PaletteFileFormat::Hex:
        return QCoreApplication::translate(context, "Hex Color List (*.hex)");
    }
    return QString();
}

QString filters()
{
    QStringList list;
    for (PaletteFileFormat format : all)
        list << filter(format);
    // Qt's file dialogs expect ";;" between filters.
    return list.join(QStringLiteral(";;"));
}

// Compares translated text, so the filter must come from filter() or filters() under the same
// language.
std::optional<PaletteFileFormat> fromFilter(const QString& wanted)
{
    for (PaletteFileFormat format : all)
        if (filter(format) == wanted)
            return format;
    return std::nullopt;
}

} // namespace PaletteFileFormats
