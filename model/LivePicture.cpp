/*
 * Keeps a picture in step with its table by the cheapest way that applies: storing the differing
 * pixels, painting over the same memory, or making a new image. Both show() methods leave that
 * choice to update() and then record positions, table and cache key, which madeLast() checks on
 * the next call. The recorded table is replaced only after the update, because repaint() needs the
 * old one to tell which pixels differ.
 */
#include "model/LivePicture.h"

#include "model/ImagePositions.h"

namespace {

constexpr QImage::Format directFormat = QImage::Format_ARGB32_Premultiplied;
constexpr QImage::Format indexedFormat = QImage::Format_Indexed8;

} // namespace

template <typename Values, typename PaintNew>
void LivePicture::update(const std::shared_ptr<const ImagePositions>& positions, const Values& shown,
                         const Values& wanted, QImage::Format format, QImage& picture,
                         PaintNew paintNew) const
{
    // madeLast() has to come first: it rules out null positions, and `shown` describes the
    // picture's pixels only when it holds.
    if (madeLast(positions, picture, format) && positions->repaint(shown, wanted, picture))
        return;
    // This needs no knowledge of what the picture held before, only its format, size and unshared
    // pixels.
    if (positions && picture.format() == format && positions->paintOver(wanted, picture))
        return;
    picture = positions ? paintNew() : QImage();
}

void LivePicture::show(const std::shared_ptr<const ImagePositions>& positions, std::vector<QRgb> table,
                       QImage& picture)
{
    update(positions, shownTable, table, directFormat, picture,
           [&] { return positions->paint(table, directFormat); });
    remember(positions, picture);
    if (!picture.isNull()) {
        shownTable = std::move(table);
        shownIndexed = {};
    }
}

void LivePicture::show(const std::shared_ptr<const ImagePositions>& positions, IndexedTable table,
                       QImage& picture)
{
    update(positions, shownIndexed.entries, table.entries, indexedFormat, picture,
           [&] { return positions->paint(table.entries, table.colors); });
    // A new color table changes no pixel, nor copies one while the picture is not shared.
    if (!picture.isNull() && picture.colorTable() != table.colors)
        picture.setColorTable(table.colors);
    // The key is taken after the color table is set, since that changes it too; an earlier key
    // would make the next madeLast() fail.
    remember(positions, picture);
    if (!picture.isNull()) {
        shownIndexed = std::move(table);
        shownTable.clear();
    }
}

bool LivePicture::madeLast(const std::shared_ptr<const ImagePositions>& positions, const QImage& picture,
                           QImage::Format format) const
{
    // Positions that no longer exist lock to null, which cannot equal the non-null ones asked
    // about.
    return positions && shownPositions.lock() == positions && !picture.isNull() &&
           picture.cacheKey() == shownKey && picture.format() == format;
}

void LivePicture::remember(const std::shared_ptr<const ImagePositions>& positions, const QImage& picture)
{
    if (picture.isNull()) {
        forget();
        return;
    }
    shownPositions = positions;
    shownKey = picture.cacheKey();
}

void LivePicture::forget()
{
    shownPositions.reset();
    shownTable.clear();
    shownIndexed = {};
    shownKey = 0;
}

bool LivePicture::shows(const std::shared_ptr<const ImagePositions>& positions,
                        const std::vector<QRgb>& table, const QImage& picture) const
{
    // The tables are compared entry by entry only once the cheap checks have passed.
    return madeLast(positions, picture, directFormat) && table == shownTable;
}

bool LivePicture::shows(const std::shared_ptr<const ImagePositions>& positions, const IndexedTable& table,
                        const QImage& picture) const
{
    return madeLast(positions, picture, indexedFormat) && table == shownIndexed;
}
