#include "recolorset/ColorOrderFingerprint.h"

#include "model/Palette.h"

#include <QCryptographicHash>
#include <QImage>

namespace {

// 128 bits: far more than enough to tell two palettes apart by chance, and short enough (under
// 40 characters) for a PNG writer to keep it an uncompressed tEXt chunk.
constexpr int fingerprintBytes = 16;

// Hashes the entries a block at a time, so that a palette of millions of colors needs no copy
// of its whole list.
class EntryHasher
{
public:
    void add(QRgb color)
    {
        block[used++] = char(qRed(color));
        block[used++] = char(qGreen(color));
        block[used++] = char(qBlue(color));
        block[used++] = char(qAlpha(color));
        if (used == blockBytes)
            flush();
    }

    QString fingerprint()
    {
        flush();
        return QString::fromLatin1(hash.result().left(fingerprintBytes).toHex());
    }

private:
    void flush()
    {
        hash.addData(block, used);
        used = 0;
    }

    static constexpr int blockBytes = 16384;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    char block[blockBytes];
    int used = 0;
};

} // namespace

QString ColorOrderFingerprint::key()
{
    return QStringLiteral("Tintwerk-ColorOrder");
}

QString ColorOrderFingerprint::of(const Palette& palette, bool groupedLayout)
{
    // What a gap (and the palette image's padding) is written as.
    constexpr QRgb gap = 0x00ffffffu;
    EntryHasher hasher;
    if (groupedLayout) {
        for (const auto& color : palette.getSpacedColorList())
            hasher.add(color ? color->GetColor().rgba() : gap);
    } else {
        for (const auto& color : palette.colorList())
            hasher.add(color->GetColor().rgba());
    }
    return hasher.fingerprint();
}

QString ColorOrderFingerprint::carried(const QImage& image)
{
    return image.textKeys().contains(key()) ? image.text(key()) : QString();
}

void ColorOrderFingerprint::stamp(QImage& image, const QString& fingerprint)
{
    image.setText(key(), fingerprint);
}

QString ColorOrderFingerprint::mismatch(const QString& carried, const QString& palette)
{
    return tr("It was made for the colors in another order (color order %1, where this palette's is %2), "
              "which the palette hash does not show; together the two files would give wrong colors.")
        .arg(carried, palette);
}
