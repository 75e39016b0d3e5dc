#include "recolorset/RecolorSetFileName.h"

#include <QFileInfo>
#include <QLatin1String>

namespace {

constexpr int hashLength = 8;
const QLatin1String pngSuffix(".png");

bool isHash(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return text.size() == hashLength;
}

} // namespace

RecolorSetFileName RecolorSetFileName::parse(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    RecolorSetFileName parsed;
    parsed.baseName = name.left(qMax(0, name.size() - pngSuffix.size()));
    parsed.hashPlace = name.right(hashLength + pngSuffix.size()).left(hashLength);

    // Everything of a set's name but the sprite's stands at its end, so the name is read from there.
    const int hashStart = name.size() - pngSuffix.size() - hashLength;
    if (hashStart < 0 || !name.endsWith(pngSuffix) || !isHash(name.mid(hashStart, hashLength)))
        return parsed;
    const QString head = name.left(hashStart);
    for (const QLatin1String marker : {QLatin1String("_indexed_p"), QLatin1String("_idx_p")}) {
        if (head.endsWith(marker)) {
            parsed.kind = Kind::IndexImage;
            parsed.baseName = head.left(head.size() - marker.size());
        }
    }
    if (head == QLatin1String("Palette_p"))
        parsed.kind = Kind::OriginalPalette;
    else if (head == QLatin1String("Recolor_p"))
        parsed.kind = Kind::RecolorPalette;
    if (parsed.kind != Kind::Other)
        parsed.hash = parsed.hashPlace;
    return parsed;
}
