/*
 * Classifies a file name by reading it from the end: the suffix, the eight hash characters, then
 * the text before them. parse() first fills the two fields that any name gets, baseName and
 * hashPlace, and returns with kind Other if the end does not fit. Otherwise the text before the
 * hash picks the kind, and hash is set only when a kind was found.
 */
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

// What RecolorSetNames::variantFileNamePart() makes of a name: never empty, never an underscore.
bool isVariantPart(const QString& text)
{
    for (const QChar c : text)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')))
            return false;
    return !text.isEmpty();
}

} // namespace

RecolorSetFileName RecolorSetFileName::parse(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    RecolorSetFileName parsed;
    // A name shorter than the suffix would give a negative length, which left() takes as the whole
    // string; the bound makes it empty instead.
    parsed.baseName = name.left(qMax(0, name.size() - pngSuffix.size()));
    // For "hero_indexed_p0A1B2C3D.png" the last twelve characters are "0A1B2C3D.png", and the
    // first eight of those are the hash.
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
    else if (head == QLatin1String("ContactSheet_p"))
        parsed.kind = Kind::ContactSheet;
    else if (head == QLatin1String("Variants_p"))
        parsed.kind = Kind::PaletteAtlas;
    const QLatin1String recolorStart("Recolor_");
    const QLatin1String hashMarker("_p");
    // The strict comparison keeps the underscore from being counted twice: "Recolor_p" has both
    // the start and the end, but with 9 characters against 8 + 2 it holds no part. Without it
    // mid() would get the length -1, meaning the rest, and return "p" as a part.
    if (head.size() > recolorStart.size() + hashMarker.size() && head.startsWith(recolorStart) &&
        head.endsWith(hashMarker)) {
        const QString part =
            head.mid(recolorStart.size(), head.size() - recolorStart.size() - hashMarker.size());
        // An index image's marker holds an underscore, which a part never does: the kinds never meet.
        if (isVariantPart(part)) {
            parsed.kind = Kind::RecolorPalette;
            parsed.variantPart = part;
        }
    }
    if (parsed.kind != Kind::Other)
        parsed.hash = parsed.hashPlace;
    return parsed;
}
