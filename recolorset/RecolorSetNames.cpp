/*
 * Builds the file names of a recolor set and derives names and paths from existing ones. Taking a
 * name apart is left to RecolorSetFileName::parse(), so the patterns here and the markers it looks
 * for have to change together. Callers pass in a base name, which distinctBaseNames() can make
 * unique within a set, and the palette hash; the functions assemble text and open no file.
 */
#include "recolorset/RecolorSetNames.h"

#include "recolorset/RecolorSetFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace RecolorSetNames {

QString baseName(const QString& fileName)
{
    return RecolorSetFileName::parse(fileName).baseName;
}

QStringList distinctBaseNames(const QStringList& fileNames)
{
    QStringList baseNames;
    baseNames.reserve(fileNames.size());
    for (const QString& fileName : fileNames)
        baseNames << baseName(fileName);
    return distinctBaseNames(fileNames, baseNames);
}

// baseNames must hold an entry for every file name, as both lists are read with the same index.
// Files are handled in sorted order, but each result is stored at its file's own index, so the
// returned list matches the order given.
QStringList distinctBaseNames(const QStringList& fileNames, const QStringList& baseNames)
{
    // The order of full names is also the order in which the window keeps and exports its images,
    // so "the first keeps its name" means the same everywhere.
    std::vector<int> order(size_t(fileNames.size()));
    std::iota(order.begin(), order.end(), 0);
    // Equal full names keep the order in which they were given, so the result does not depend on
    // how the sort works.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return fileNames[a] < fileNames[b]; });

    QStringList names;
    names.reserve(fileNames.size());
    for (int i = 0; i < fileNames.size(); ++i)
        names << QString();
    QSet<QString> taken;
    // Folded case makes "Hero" and "hero" clash, though the names returned keep their spelling.
    const auto isFree = [&](const QString& name) { return !taken.contains(name.toCaseFolded()); };
    for (const int i : order) {
        const QString& base = baseNames[i];
        QString name = base;
        const QString folder = QFileInfo(fileNames[i]).dir().dirName();
        if (!isFree(name) && !folder.isEmpty())
            name = QStringLiteral("%1 (%2)").arg(base, folder);
        // The number takes the folder's place rather than following it. For a/sprite.png,
        // b/sprite.png and c/b/sprite.png the results are "sprite", "sprite (b)" and, as both are
        // taken by then, "sprite (2)". The loop ends because only finitely many names are taken.
        for (int number = 2; !isFree(name); ++number)
            name = QStringLiteral("%1 (%2)").arg(base, QString::number(number));
        taken.insert(name.toCaseFolded());
        names[i] = name;
    }
    return names;
}

// Names are put in as they stand: arg() with several arguments substitutes them all in one pass,
// so a percent sign in a file name is never taken for a place holder.
QString indexImageName(const QString& baseName, const QString& hash)
{
    return QStringLiteral("%1_idx_p%2.png").arg(baseName, hash);
}

QString setIndexImageName(const QString& baseName, const QString& hash)
{
    return QStringLiteral("%1_indexed_p%2.png").arg(baseName, hash);
}

QString originalPaletteName(const QString& hash)
{
    return QStringLiteral("Palette_p%1.png").arg(hash);
}

QString recolorPaletteName(const QString& hash)
{
    return QStringLiteral("Recolor_p%1.png").arg(hash);
}

QString defaultVariantName()
{
    return QStringLiteral("Variant 1");
}

QString variantFileNamePart(const QString& variantName)
{
    QString part = variantName;
    // Each UTF-16 unit is handled by itself, so the length stays the same: "Night 2" becomes
    // "Night-2", and a character that takes two units becomes two dashes. An empty name stays
    // empty.
    for (QChar& c : part) {
        const ushort code = c.unicode();
        const bool kept = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                          (code >= '0' && code <= '9') || code == '-';
        if (!kept)
            c = QLatin1Char('-');
    }
    return part;
}

QString variantRecolorPaletteName(const QString& variantName, const QString& hash)
{
    return QStringLiteral("Recolor_%1_p%2.png").arg(variantFileNamePart(variantName), hash);
}

QString contactSheetName(const QString& hash)
{
    return QStringLiteral("ContactSheet_p%1.png").arg(hash);
}

QString paletteAtlasName(const QString& hash)
{
    return QStringLiteral("Variants_p%1.png").arg(hash);
}

QString paletteAtlasDescriptionName(const QString& hash)
{
    return QStringLiteral("Variants_p%1.json").arg(hash);
}

QString previewPageName(const QString& hash)
{
    return QStringLiteral("Preview_p%1.html").arg(hash);
}

QString recoloredImageName(const QString& baseName)
{
    return QStringLiteral("%1_Recolored.png").arg(baseName);
}

QString hashFromIndexImageName(const QString& fileName)
{
    return RecolorSetFileName::parse(fileName).hashPlace;
}

QString originalPalettePathFor(const QString& indexImageFile)
{
    return QFileInfo(indexImageFile)
        .dir()
        .filePath(originalPaletteName(hashFromIndexImageName(indexImageFile)));
}

} // namespace RecolorSetNames
