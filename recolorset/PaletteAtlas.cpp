/*
 * Lays equally sized palette images out in a grid on one 32-bit image and describes their places
 * as JSON. The constructor does all the work: it checks the input, derives the grid, then fills
 * the atlas and the list of places in the same pass. description() only reads that list, so the
 * coordinates it writes are those the pixels were copied to.
 */
#include "recolorset/PaletteAtlas.h"

#include "model/ColorImage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace {

constexpr QRgb padding = 0x00FFFFFFu;

} // namespace

QString PaletteAtlas::originalBlockName()
{
    return QStringLiteral("Original");
}

PaletteAtlas::PaletteAtlas(const std::vector<QImage>& blockImages, const QStringList& names, int fitWithin)
    : fit(fitWithin)
{
    if (blockImages.empty())
        throw std::runtime_error("A palette atlas needs at least one palette.");
    if (int(blockImages.size()) != names.size())
        throw std::runtime_error("A palette atlas needs one name for each palette.");
    block = blockImages.front().size();
    // Refusing null images here also guarantees a block width above zero for the division below.
    for (const QImage& image : blockImages)
        if (image.size() != block || image.isNull())
            throw std::runtime_error("The palettes of an atlas must all have one size.");

    const qint64 count = qint64(blockImages.size());
    // With a fit of 64 and five blocks of 16 x 16, 64 / 16 gives 4 columns and (5 + 3) / 4 gives 2
    // rows, an atlas of 64 x 32. A block wider than the fit still gets one column.
    const qint64 columns = qBound(qint64(1), qint64(fitWithin) / block.width(), count);
    const qint64 rows = (count + columns - 1) / columns;
    const qint64 width = columns * block.width();
    const qint64 height = rows * block.height();
    // The sides are tested before their product, which therefore cannot overflow 64 bits. Dividing
    // by 4 keeps the pixel data, at four bytes each, within INT_MAX.
    if (width > INT_MAX || height > INT_MAX || width * height > qint64(INT_MAX) / 4)
        throw std::runtime_error(
            QCoreApplication::translate("PaletteAtlas", "The palette atlas would be too large for one image.")
                .toStdString());
    atlas = QImage(int(width), int(height), QImage::Format_ARGB32);
    if (atlas.isNull())
        throw std::runtime_error(
            QCoreApplication::translate("PaletteAtlas", "There is not enough memory for the palette atlas.")
                .toStdString());
    // A new QImage holds uninitialized memory, so places without a block need this fill.
    atlas.fill(padding);

    for (qint64 i = 0; i < count; ++i) {
        // In a grid of 4 columns, block 5 goes to column 1, row 1.
        const Block place{names[int(i)], int((i % columns) * block.width()),
                          int((i / columns) * block.height())};
        const QImage pixels = toStraightArgb32(blockImages[std::size_t(i)]);
        // Copied row by row, since an atlas row spans several blocks; the conversion above gives
        // both sides the same pixel layout.
        for (int y = 0; y < block.height(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(atlas.scanLine(place.y + y)) + place.x,
                        pixels.constScanLine(y), std::size_t(block.width()) * sizeof(QRgb));
        places.push_back(place);
    }
}

QByteArray PaletteAtlas::description(const QString& hash) const
{
    QJsonArray list;
    for (const Block& place : places)
        list.append(QJsonObject{{QStringLiteral("name"), place.name},
                                {QStringLiteral("x"), place.x},
                                {QStringLiteral("y"), place.y}});
    const QJsonObject root{{QStringLiteral("hash"), hash},
                           {QStringLiteral("blockWidth"), block.width()},
                           {QStringLiteral("blockHeight"), block.height()},
                           {QStringLiteral("blocks"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
