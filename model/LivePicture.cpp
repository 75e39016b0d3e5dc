#include "model/LivePicture.h"

#include "model/ImagePositions.h"

void LivePicture::show(const std::shared_ptr<const ImagePositions>& positions, std::vector<QRgb> table,
                       QImage& picture)
{
    const bool sameSource = positions && shownPositions.lock() == positions && !picture.isNull() &&
                            picture.cacheKey() == shownKey &&
                            picture.format() == QImage::Format_ARGB32_Premultiplied;
    if (!sameSource || !positions->repaint(shownTable, table, picture)) {
        const bool reusable = positions && picture.format() == QImage::Format_ARGB32_Premultiplied;
        if (!reusable || !positions->paintOver(table, picture))
            picture = positions ? positions->paint(table, QImage::Format_ARGB32_Premultiplied) : QImage();
    }

    if (picture.isNull()) {
        forget();
        return;
    }
    shownPositions = positions;
    shownTable = std::move(table);
    shownKey = picture.cacheKey();
}

void LivePicture::forget()
{
    shownPositions.reset();
    shownTable.clear();
    shownKey = 0;
}

bool LivePicture::shows(const std::shared_ptr<const ImagePositions>& positions, const std::vector<QRgb>& table,
                        const QImage& picture) const
{
    return positions && shownPositions.lock() == positions && !picture.isNull() &&
           picture.cacheKey() == shownKey && table == shownTable;
}
