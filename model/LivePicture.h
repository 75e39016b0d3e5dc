#pragma once

#include "model/IndexedTable.h"

#include <QImage>
#include <QRgb>

#include <memory>
#include <vector>

class ImagePositions;

/// One view's picture of an image, made through the image's palette positions and kept up to
/// date: each change stores only the pixels whose colors changed when the picture handed in is
/// the one this made last (same positions, pixels untouched since), and paints anew otherwise.
/// Either way the result is the picture ImagePositions::paint() makes of the table.
///
/// For the in-place path to pay, the picture must not be shared when it is handed in: whoever
/// shows it lets go of it first (shared pixels are copied before they change, which is correct
/// but costs a copy).
class LivePicture
{
public:
    /// Makes `picture` show `table` through `positions`, in QImage::Format_ARGB32_Premultiplied;
    /// the table's values must be premultiplied. A null picture results when the positions hold
    /// no pixels.
    void show(const std::shared_ptr<const ImagePositions>& positions, std::vector<QRgb> table,
              QImage& picture);
    /// The same as an 8-bit indexed picture (QImage::Format_Indexed8) with the table's colors.
    void show(const std::shared_ptr<const ImagePositions>& positions, IndexedTable table, QImage& picture);

    /// Whether `picture` is the one this made last, through these positions, showing this table:
    /// then there is nothing to change or to draw again.
    bool shows(const std::shared_ptr<const ImagePositions>& positions, const std::vector<QRgb>& table,
               const QImage& picture) const;
    bool shows(const std::shared_ptr<const ImagePositions>& positions, const IndexedTable& table,
               const QImage& picture) const;

private:
    // Brings `picture` from `shown` to `wanted` in place when it is the one made last, paints
    // over it when it has the format, and has paintNew() make a new one otherwise.
    template <typename Values, typename PaintNew>
    void update(const std::shared_ptr<const ImagePositions>& positions, const Values& shown,
                const Values& wanted, QImage::Format format, QImage& picture, PaintNew paintNew) const;
    bool madeLast(const std::shared_ptr<const ImagePositions>& positions, const QImage& picture,
                  QImage::Format format) const;
    void remember(const std::shared_ptr<const ImagePositions>& positions, const QImage& picture);
    void forget();

    std::weak_ptr<const ImagePositions> shownPositions;
    // The table of the picture made last, of its kind; the other kind's is empty.
    std::vector<QRgb> shownTable;
    IndexedTable shownIndexed;
    // Tells the picture this made last from every other, and from itself once changed elsewhere.
    qint64 shownKey = 0;
};
