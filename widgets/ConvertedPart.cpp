#include "widgets/ConvertedPart.h"

#include <QPainter>

void ConvertedPart::draw(QPainter& painter, const QRect& target, const QRect& visible, const QImage& picture)
{
    const QRect shown = visible & target;
    if (picture.isNull() || shown.isEmpty())
        return;
    const qreal scaleX = qreal(target.width()) / picture.width();
    const qreal scaleY = qreal(target.height()) / picture.height();
    // The picture's pixels under the part in sight, widened by one for the rounding of a zoom.
    const QRect needed =
        QRectF((shown.left() - target.left()) / scaleX, (shown.top() - target.top()) / scaleY,
               shown.width() / scaleX, shown.height() / scaleY)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1) &
        picture.rect();

    // Zoomed far out, many more pixels lie under the part in sight than are drawn of them.
    if (scaleX * scaleY < 0.25) {
        converted = QImage();
        source = QRect();
        painter.drawImage(target, picture);
        return;
    }

    if (picture.cacheKey() != pictureKey || !source.contains(needed)) {
        converted = picture.copy(needed).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        source = needed;
        pictureKey = picture.cacheKey();
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scaleX, scaleY);
    painter.drawImage(source.topLeft(), converted);
    painter.restore();
}
