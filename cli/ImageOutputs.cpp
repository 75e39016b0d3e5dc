#include "cli/ImageOutputs.h"

#include "recolorset/RecolorSetNames.h"

#include <QDir>

ImageOutputs::ImageOutputs(const ImageSet& images, const QString& folder, Name name)
    : images(images), folder(folder), name(std::move(name)), planned(namesOf(images))
{
}

QHash<QString, QString> ImageOutputs::namesOf(const ImageSet& set) const
{
    // As RecolorSetWriter names them: distinct base names over the keys in key order.
    QStringList keys;
    for (const auto& entry : set)
        keys << entry.first;
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(keys);
    const QDir dir(folder);
    QHash<QString, QString> files;
    for (int i = 0; i < keys.size(); ++i)
        files.insert(keys[i], dir.filePath(name(baseNames[i])));
    return files;
}

ImageSet ImageOutputs::without(const QStringList& refused, QStringList* renamed) const
{
    ImageSet kept = images;
    for (const QString& key : refused)
        kept.erase(key);
    // Each image left out can free a name for another; repeated until the names hold.
    for (bool changed = !refused.isEmpty(); changed;) {
        changed = false;
        const QHash<QString, QString> names = namesOf(kept);
        for (auto it = kept.begin(); it != kept.end();) {
            if (names.value(it->first) == planned.value(it->first)) {
                ++it;
                continue;
            }
            *renamed << it->first;
            it = kept.erase(it);
            changed = true;
        }
    }
    renamed->sort();
    return kept;
}
