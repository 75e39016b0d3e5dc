#pragma once

#include "recolorset/VariantRecipes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FileError;
class Palette;
class QImage;

/// Reading a set's recolor variants back from its recolor palettes (docs/file-formats.md,
/// "Recolor variants"): the first variant's is Recolor_pHASH.png, each further one's
/// Recolor_<Part>_pHASH.png, and each carries its name (VariantNameChunk) unless it is the first
/// under the default name. The palette they are read for is never changed: each file is tried on
/// a copy of it, with every check that reading its recipes into the palette would make.
class VariantFiles
{
    Q_DECLARE_TR_FUNCTIONS(VariantFiles)

public:
    /// The recolor palettes of a hash in the folder, as RecolorSetFileName reads names:
    /// Recolor_pHASH.png first, then the variants' files ordered by name (ignoring case, then by
    /// case). Only files that exist are listed.
    static QStringList recolorPalettesIn(const QString& folder, const QString& hash);

    /// Every recolor palette beside the original palette (recolorPalettesIn() its folder, with the
    /// hash of its name, or of the palette's groups when its name carries none), each read as
    /// read() does, in that order. Throws FileError naming the first file that cannot be read or
    /// does not fit, or whose variant name cannot be given beside the ones before it
    /// (VariantNames).
    static std::vector<VariantRecipes> readBeside(const Palette& palette, const QString& originalPaletteFile);
    /// The same, leaving out each file that would be refused: `skipped` receives why, one line per
    /// file (its error's text, then its detail), and `readFiles` the files read, one per variant
    /// returned. For opening a set, which a stale recolor palette beside it must not prevent.
    static std::vector<VariantRecipes> readBeside(const Palette& palette, const QString& originalPaletteFile,
                                                  QStringList& readFiles, QStringList& skipped);

    /// One recolor palette as a variant of the palette: its name (nameOf()) and one recipe per
    /// group. Throws FileError naming the file when it cannot be read, holds no recipes (written
    /// without metadata), has another number of groups than the palette (naming both), carries
    /// in its name another palette hash than the palette's groups give, or was written for
    /// another palette of the same group sizes (ColorOrderFingerprint).
    static VariantRecipes read(const Palette& palette, const QString& recolorFile);
    static VariantRecipes read(const Palette& palette, const QImage& image, const QString& recolorFile);

    /// The name a recolor palette is read with: the name it carries, else the part of its file
    /// name that stands for its variant (Recolor_<Part>_pHASH.png), else
    /// RecolorSetNames::defaultVariantName().
    static QString nameOf(const QImage& image, const QString& fileName);

private:
    static std::vector<VariantRecipes> readBesideWith(const Palette& palette,
                                                      const QString& originalPaletteFile,
                                                      QStringList* readFiles,
                                                      const std::function<void(const FileError&)>& refuse);
};
