#include "cli/SpriteFiles.h"

#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

SpriteFiles::SpriteFiles(const QStringList& files)
{
    // A recolored image carries no hash, so it is told by its sprite: another file given with
    // the name that it is the recolored image of, the sprite itself or its index image.
    QSet<QString> recoloredNames;
    for (const QString& file : files)
        recoloredNames.insert(
            RecolorSetNames::recoloredImageName(RecolorSetNames::baseName(file)).toCaseFolded());
    for (const QString& file : files) {
        const bool ownOutput = RecolorSetFileName::parse(file).kind != RecolorSetFileName::Kind::Other ||
                               recoloredNames.contains(QFileInfo(file).fileName().toCaseFolded());
        (ownOutput ? ownOutputs : sprites) << file;
    }
}

QString SpriteFiles::notice() const
{
    if (ownOutputs.isEmpty())
        return QString();
    QStringList shown;
    for (const QString& file : ownOutputs)
        shown << QDir::toNativeSeparators(file);
    return tr("Left out %n file(s) named as tintwerk-cli's own output, not taken for sprites: %1.", nullptr,
              int(ownOutputs.size()))
        .arg(shown.join(QStringLiteral(", ")));
}
