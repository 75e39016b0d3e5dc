#include "app/LaunchFiles.h"

#include "recolorset/RecolorSetFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

using Kind = RecolorSetFileName::Kind;

/// The index images in `folder` whose names carry `hash`, in the order of their names.
QStringList indexImagesBeside(const QDir& folder, const QString& hash)
{
    QStringList found;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const RecolorSetFileName parsed = RecolorSetFileName::parse(name);
        if (parsed.kind == Kind::IndexImage && parsed.hash == hash)
            found << folder.filePath(name);
    }
    return found;
}

} // namespace

LaunchFiles LaunchFiles::sort(const QStringList& fileNames)
{
    LaunchFiles launch;
    if (fileNames.isEmpty())
        return launch;

    QStringList colorImages;
    QStringList indexImages;
    QStringList palettes;
    QString originalPalette;
    QSet<QString> hashes;
    for (const QString& fileName : fileNames) {
        const RecolorSetFileName parsed = RecolorSetFileName::parse(fileName);
        switch (parsed.kind) {
        case Kind::Other:
        case Kind::ContactSheet:
        case Kind::PaletteAtlas:
            colorImages << fileName;
            continue;
        case Kind::IndexImage:
            indexImages << fileName;
            break;
        case Kind::OriginalPalette:
            originalPalette = fileName;
            palettes << fileName;
            break;
        case Kind::RecolorPalette:
            palettes << fileName;
            break;
        }
        hashes.insert(parsed.hash);
    }

    if (indexImages.isEmpty() && palettes.isEmpty()) {
        launch.action = Action::OpenColorImages;
        launch.files = colorImages;
        return launch;
    }

    launch.action = Action::Refuse;
    if (!colorImages.isEmpty()) {
        // A color image would have to be read as a new set and an index image decoded through
        // its palette: the two make no one set, and picking either would drop files silently.
        launch.message =
            tr("Color images and the files of an exported recolor set cannot be opened together. "
               "Open %1 on its own, or the index images and palettes on their own.")
                .arg(QFileInfo(colorImages.first()).fileName());
        return launch;
    }
    if (hashes.size() > 1) {
        launch.message =
            tr("These files belong to different recolor sets: their names carry different palette "
               "hashes. Open the files of one set at a time.");
        return launch;
    }

    // The recipes and groups come from the original palette, which "Open Index Images..." finds
    // beside the index images by its hash; one given from elsewhere is the one the artist means.
    if (indexImages.isEmpty()) {
        const QFileInfo palette(palettes.first());
        indexImages = indexImagesBeside(palette.dir(), *hashes.cbegin());
        if (indexImages.isEmpty()) {
            launch.message =
                tr("There are no index images of the palette %1 beside it: their names would end "
                   "in _p%2.png.")
                    .arg(palette.fileName(), *hashes.cbegin());
            return launch;
        }
    }
    launch.action = Action::OpenIndexImages;
    launch.files = indexImages;
    launch.originalPalette = originalPalette;
    return launch;
}
