#pragma once

#include "recolorset/ImageSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

/// The files RecolorSetWriter writes one per image (index images, recolored images), known before
/// it writes them so that each can be checked, and the set to give it once some are refused. The
/// writer names each image's file from the whole set (RecolorSetNames::distinctBaseNames: of two
/// sprites named alike, the second is "NAME (folder)"), so leaving an image out could give another
/// image a different name; such an image is left out too rather than written under another name.
class ImageOutputs
{
public:
    /// The file name the writer makes of an image's distinct base name, such as
    /// RecolorSetNames::recoloredImageName.
    using Name = std::function<QString(const QString& baseName)>;

    ImageOutputs(const ImageSet& images, const QString& folder, Name name);

    /// Each image's file, as the writer forms it from the folder, by the image's key.
    const QHash<QString, QString>& files() const { return planned; }

    /// The set without the images in `refused`, and without those whose file would then be named
    /// differently, which are added to `renamed` (keys, in key order).
    ImageSet without(const QStringList& refused, QStringList* renamed) const;

private:
    QHash<QString, QString> namesOf(const ImageSet& images) const;

    const ImageSet& images;
    QString folder;
    Name name;
    QHash<QString, QString> planned;
};
