#pragma once

#include <QImage>
#include <QRect>

class QPainter;

/// Draws an 8-bit indexed picture from premultiplied pixels of the part in sight, converted once
/// for as long as the picture and that part stay the same. Drawn as it is, an indexed picture
/// converts every pixel in sight at every paint, which the selection's pulse asks for many times
/// a second.
class ConvertedPart
{
public:
    /// Draws `picture` stretched over `target`, as QPainter::drawImage(target, picture) does;
    /// only `visible` (in the painter's coordinates, like `target`) needs drawing.
    void draw(QPainter& painter, const QRect& target, const QRect& visible, const QImage& picture);

    /// The pixels of the picture kept converted, and where they lie in it; empty before the
    /// first draw and while zoomed out so far that converting costs more than drawing.
    QRect convertedSource() const { return source; }

private:
    QImage converted;
    QRect source;
    qint64 pictureKey = 0;
};
