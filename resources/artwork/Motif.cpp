#include "Motif.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The drop is designed on a 100 by 100 grid and scaled to the target size.
constexpr qreal Grid = 100.0;

const QColor Ink(0x2a, 0x21, 0x40);
const QColor Teal(0x22, 0xb0, 0xc2);
const QColor Gold(0xf4, 0xb7, 0x30);
const QColor Rose(0xe0, 0x43, 0x6d);
const QColor TealShade(0x16, 0x7f, 0x96);
const QColor GoldShade(0xd0, 0x84, 0x1c);
const QColor RoseShade(0xa8, 0x2a, 0x5a);
const QColor Shine(0xff, 0xfb, 0xf2);

QPainterPath dropPath()
{
    // A circle of radius 33 around (50, 62) drawn out into a point at the top;
    // the flanks are curves rather than straight tangents so the drop looks liquid.
    QPainterPath path;
    path.moveTo(50, 4);
    path.cubicTo(55, 20, 83, 38, 83, 62);
    path.arcTo(QRectF(17, 29, 66, 66), 0, -180);
    path.cubicTo(17, 38, 45, 20, 50, 4);
    path.closeSubpath();
    return path;
}

// The region below a gentle ink wave at height `y`; the wave keeps the bands from
// looking like a flag.
QPainterPath belowWave(qreal y, qreal phase)
{
    QPainterPath path;
    path.moveTo(0, y);
    for (int x = 0; x <= 100; x += 2) {
        path.lineTo(x, y + 2.6 * std::sin((x / Grid) * 2.0 * M_PI * 1.25 + phase));
    }
    path.lineTo(Grid, Grid);
    path.lineTo(0, Grid);
    path.closeSubpath();
    return path;
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QBrush bandBrush(const QColor& base, bool detailed, qreal top, qreal bottom)
{
    if (!detailed) {
        return base;
    }
    QLinearGradient gradient(QPointF(30, top), QPointF(70, bottom));
    gradient.setColorAt(0.0, mix(base, Qt::white, 0.18));
    gradient.setColorAt(1.0, base);
    return gradient;
}

} // namespace

namespace Motif {

QImage inkDrop(int size, bool detailed)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Small icons get a relatively heavier outline: below about 24 pixels a
    // proportional one would fade into a half-covered grey fringe.
    const qreal scale = size / Grid;
    const qreal outlinePx = std::max(size * 0.035, size <= 24 ? 1.25 : 1.0);
    const qreal outline = outlinePx / scale;

    painter.scale(scale, scale);
    if (detailed) {
        // A soft oval shadow under the drop gives the logo a surface to stand on.
        QRadialGradient shadow(QPointF(50, 96), 30);
        shadow.setColorAt(0.0, QColor(0x2a, 0x21, 0x40, 90));
        shadow.setColorAt(1.0, QColor(0x2a, 0x21, 0x40, 0));
        painter.save();
        painter.translate(50, 96);
        painter.scale(1.0, 0.16);
        painter.translate(-50, -96);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        painter.drawEllipse(QPointF(50, 96), 30, 30);
        painter.restore();
    }

    // Shrink the drop a little on small icons so the outline stays inside the image.
    const qreal inset = size <= 24 ? 2.0 : 0.0;
    painter.translate(50, 50);
    painter.scale((Grid - 2 * inset) / Grid, (Grid - 2 * inset) / Grid);
    painter.translate(-50, -50);

    const QPainterPath drop = dropPath();
    painter.save();
    painter.setClipPath(drop);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, 0, Grid, Grid), bandBrush(Teal, detailed, 4, 44));
    painter.fillPath(belowWave(44, 0.0), bandBrush(Gold, detailed, 40, 70));
    painter.fillPath(belowWave(70, 1.7), bandBrush(Rose, detailed, 66, 96));

    // The shaded side: the same bands in deeper tones inside a crescent along the
    // right flank, as if lit from the upper left.
    QPainterPath lit;
    lit.addEllipse(QRectF(8, 0, 70, 88));
    const QPainterPath shade = drop.subtracted(lit);
    painter.setClipPath(shade, Qt::IntersectClip);
    painter.fillRect(QRectF(0, 0, Grid, Grid), TealShade);
    painter.fillPath(belowWave(44, 0.0), GoldShade);
    painter.fillPath(belowWave(70, 1.7), RoseShade);
    painter.restore();

    painter.setPen(Qt::NoPen);
    painter.setBrush(Shine);
    painter.save();
    painter.translate(34, 60);
    painter.rotate(18);
    painter.drawEllipse(QPointF(0, 0), 5.5, 11.5);
    painter.restore();
    if (size > 24) {
        painter.drawEllipse(QPointF(39.5, 77), 3.0, 3.0);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Ink, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(drop);
    painter.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}

QVector<QRgb> iconPalette16()
{
    return {
        qRgb(0, 0, 0),
        Ink.rgb(),
        Teal.rgb(),
        Gold.rgb(),
        Rose.rgb(),
        TealShade.rgb(),
        GoldShade.rgb(),
        RoseShade.rgb(),
        Shine.rgb(),
        mix(Ink, Teal, 0.5).rgb(),
        mix(Ink, Gold, 0.5).rgb(),
        mix(Ink, Rose, 0.5).rgb(),
        mix(Shine, Teal, 0.5).rgb(),
        mix(Shine, Gold, 0.5).rgb(),
        mix(Shine, Rose, 0.5).rgb(),
        mix(Ink, RoseShade, 0.5).rgb(),
    };
}

} // namespace Motif
