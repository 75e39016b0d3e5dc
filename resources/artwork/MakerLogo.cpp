/*
 * Paints a round emblem and a word beside it onto a transparent image, working back to front so
 * that later shapes cover earlier ones. render derives the layout from the height, while the width
 * decides only how much room the word and its rule get. It passes a centre and radius to
 * drawEmblem, which expresses its shapes as fractions of that radius and therefore scales to any
 * size.
 */
#include "MakerLogo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

const QColor Deep(0x1d, 0x4a, 0x47);
const QColor Marsh(0x2f, 0x7a, 0x68);
const QColor Moon(0xf3, 0xe9, 0xc6);
const QColor Reed(0x9c, 0x6a, 0x35);
const QColor ReedStem(0x1a, 0x33, 0x2c);
const QColor Water(0x9f, 0xd8, 0xd0);

void drawEmblem(QPainter& painter, const QPointF& centre, qreal radius)
{
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);

    QLinearGradient sky(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    sky.setColorAt(0.0, Marsh);
    sky.setColorAt(1.0, Deep);
    painter.fillPath(disc, sky);

    painter.save();
    // Reeds and ripples may run past the circle, and this clip trims them until the matching
    // restore.
    painter.setClipPath(disc);
    painter.setPen(Qt::NoPen);

    // A crescent moon: a full disc with an offset disc taken away.
    QPainterPath moon;
    moon.addEllipse(QPointF(centre.x() + radius * 0.30, centre.y() - radius * 0.38), radius * 0.22,
                    radius * 0.22);
    QPainterPath bite;
    // The bite's centre sits about 0.13 radius up and right of the moon's, so it breaks through
    // that side and leaves the crescent thickest at lower left.
    bite.addEllipse(QPointF(centre.x() + radius * 0.40, centre.y() - radius * 0.46), radius * 0.19,
                    radius * 0.19);
    painter.fillPath(moon.subtracted(bite), Moon);

    // Reeds with cattail heads, leaning slightly as if in a breeze.
    struct Stalk
    {
        // Fractions of the radius from the centre, with y growing downward: a negative top lies
        // above the centre, and lean shifts only the tip.
        qreal x, top, lean;
    };
    const Stalk stalks[] = {
        {-0.42, -0.05, -0.06}, {-0.22, -0.38, 0.04}, {-0.02, -0.18, 0.10}, {0.20, 0.02, 0.05}};
    for (const Stalk& stalk : stalks) {
        const QPointF base(centre.x() + radius * stalk.x, centre.y() + radius * 0.75);
        const QPointF tip(centre.x() + radius * (stalk.x + stalk.lean), centre.y() + radius * stalk.top);
        painter.setPen(QPen(ReedStem, radius * 0.045, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(base, tip);
        const QPointF head = tip + (base - tip) * 0.16;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Reed);
        painter.save();
        painter.translate(head);
        // Angle from vertical, clockwise when leaning right: the third stalk leans 0.10 over a
        // rise of 0.93, giving about 6 degrees.
        painter.rotate(std::atan2(tip.x() - base.x(), base.y() - tip.y()) * 180.0 / M_PI);
        painter.drawRoundedRect(QRectF(-radius * 0.05, -radius * 0.13, radius * 0.10, radius * 0.26),
                                radius * 0.05, radius * 0.05);
        painter.restore();
    }

    // Three ripples across the water at the foot of the reeds.
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const qreal y = centre.y() + radius * (0.50 + 0.16 * i);
        QPainterPath ripple;
        ripple.moveTo(centre.x() - radius, y);
        // The slack above 1.0 keeps accumulated rounding from dropping the last point.
        for (qreal x = -1.0; x <= 1.0001; x += 0.02) {
            ripple.lineTo(centre.x() + radius * x, y + radius * 0.025 * std::sin(x * 9.0 + i));
        }
        painter.setPen(QPen(Water, radius * (0.035 - 0.008 * i), Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(ripple);
    }
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Deep, radius * 0.06));
    // The pen straddles the path, so the rim covers 0.94 to 1.00 of the radius and ends flush with
    // the disc.
    painter.drawEllipse(centre, radius * 0.97, radius * 0.97);
}

} // namespace

namespace MakerLogo {

QImage render(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialized pixels.
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal radius = height * 0.40;
    const QPointF centre(height * 0.48, height * 0.5);
    drawEmblem(painter, centre, radius);

    // The wordmark fills the space to the right of the emblem.
    const qreal left = centre.x() + radius + height * 0.08;
    // Works out as width minus 1.02 heights: 931 by 461 leaves about 461 pixels.
    const qreal available = width - left - height * 0.06;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(100);
    const QString word = QStringLiteral("Marrowfen");
    const qreal naturalWidth = QFontMetricsF(font).horizontalAdvance(word);
    // Scales the width measured at 100 pixels; truncating rounds the size down, so 460 available
    // against 600 measured gives 76.
    font.setPixelSize(static_cast<int>(100 * available / naturalWidth));
    const QFontMetricsF metrics(font);

    QPainterPath text;
    // Centres the capitals, not the whole line height, on the emblem.
    const qreal baseline = centre.y() + metrics.capHeight() / 2.0;
    text.addText(QPointF(left, baseline), font, word);
    painter.fillPath(text, Deep);

    // A thin rule under the word, in the reed color, ties it to the emblem.
    painter.fillRect(
        QRectF(left + 4, baseline + metrics.descent() + height * 0.03, available - 8, height * 0.018), Reed);
    painter.end();

    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace MakerLogo
