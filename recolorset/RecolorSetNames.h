#pragma once

#include <QString>
#include <QStringList>

/// The names of the files of a recolor set. Index images and palettes that belong together
/// carry the same eight-character palette hash just before their ".png", so that the original
/// palette of an index image can be found again from the index image's name alone.
namespace RecolorSetNames {

/// The name the exports give an opened image's files (RecolorSetFileName::baseName): the file's
/// name without its folder and its last four characters (the ".png" of the files the program
/// opens), or for an index image the sprite's name, so that a reopened set exported again keeps
/// its names.
QString baseName(const QString& fileName);

/// One base name per file, in the order of the files, no two alike (compared without regard to
/// case, so that they stay apart on any file system). The files are considered in the order of
/// their full names, whatever the order given, so that every caller gets the same names for
/// the same set: the first keeps its base name, a later clash gets its folder's name added
/// ("sprite (b)"), and one that still clashes a number ("sprite (2)").
QStringList distinctBaseNames(const QStringList& fileNames);

/// distinctBaseNames() for base names chosen by the caller: baseNames[i] stands for fileNames[i],
/// whose full name and folder decide the order and the names added on a clash.
QStringList distinctBaseNames(const QStringList& fileNames, const QStringList& baseNames);

/// "%1_idx_p%2.png": an index image written on its own, always in the grouped layout.
QString indexImageName(const QString& baseName, const QString& hash);
/// "%1_indexed_p%2.png": an index image of a whole recolor set.
QString setIndexImageName(const QString& baseName, const QString& hash);
/// "Palette_p%1.png": the original palette.
QString originalPaletteName(const QString& hash);
/// "Recolor_p%1.png": the recolor palette.
QString recolorPaletteName(const QString& hash);
/// The name of a set's first variant until the artist renames it ("Variant 1"). Its recolor
/// palette carries a name only once it has another.
QString defaultVariantName();
/// A variant's name as part of a file name: every character other than an ASCII letter, an
/// ASCII digit or "-" becomes "-", so that any name gives a name that every file system takes.
QString variantFileNamePart(const QString& variantName);
/// "Recolor_%1_p%2.png": the recolor palette of a variant after the first, %1 being its name's
/// variantFileNamePart(). The hash stays the eight characters before ".png".
QString variantRecolorPaletteName(const QString& variantName, const QString& hash);
/// "ContactSheet_p%1.png": every image in every variant on one sheet.
QString contactSheetName(const QString& hash);
/// "Variants_p%1.png": the palette atlas, every palette of the set in one image (PaletteAtlas).
QString paletteAtlasName(const QString& hash);
/// "Variants_p%1.json": the description of the palette atlas beside it.
QString paletteAtlasDescriptionName(const QString& hash);
/// "Preview_p%1.html": the preview page, every sprite in every variant through the shader.
QString previewPageName(const QString& hash);
/// "%1_Recolored.png": a recolored image.
QString recoloredImageName(const QString& baseName);

/// The palette hash that an index image's name carries: the eight characters before its last
/// four, whatever the rest of the name (RecolorSetFileName::hashPlace). A name shorter than
/// twelve characters gives its first eight.
QString hashFromIndexImageName(const QString& fileName);

/// Where the original palette of this index image lies when the set was exported together:
/// "Palette_p%1.png" with the name's hash, in the index image's folder. The file need not exist.
QString originalPalettePathFor(const QString& indexImageFile);

} // namespace RecolorSetNames
