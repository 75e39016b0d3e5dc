// Draws the example sprites in examples/: small shaded pieces of game art with a few
// dozen to a few hundred colors each, so that every command of Tintwerk has something
// to work on. The results are committed; run this only when the sprites change:
//
//   cmake --build build --target tintwerk_examples && build/resources/artwork/tintwerk_examples
//
// An optional argument names the source tree to write into (default: this checkout).

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <QTextStream>

#include <cstdlib>
#include <functional>

namespace {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Turns a painted picture into sprite pixels: coverage becomes all or nothing (half-covered
// pixels would each add a translucent color that no artist meant), every transparent pixel
// becomes the same transparent black, and the outermost opaque pixels are darkened into an
// outline of the sprite's own colors.
QImage toSprite(const QImage& painted)
{
    QImage source = painted.convertToFormat(QImage::Format_ARGB32);
    QImage sprite(source.size(), QImage::Format_ARGB32);
    const auto opaque = [&source](int x, int y) {
        return x >= 0 && y >= 0 && x < source.width() && y < source.height() &&
               qAlpha(source.pixel(x, y)) >= 128;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (!opaque(x, y)) {
                sprite.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            QRgb color = source.pixel(x, y);
            const bool edge =
                !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
            if (edge) {
                color = QColor(color).darker(230).rgb();
            }
            sprite.setPixel(x, y, qRgba(qRed(color), qGreen(color), qBlue(color), 255));
        }
    }
    return sprite;
}

int distinctColors(const QImage& image)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colors.insert(image.pixel(x, y));
        }
    }
    return colors.size();
}

QImage potion()
{
    QImage image = blank(40, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Glass: a round flask with a neck, faintly blue.
    QPainterPath glass;
    glass.addEllipse(QPointF(20, 31), 14.5, 14.5);
    glass.addRoundedRect(QRectF(14.5, 8, 11, 14), 2, 2);
    glass = glass.simplified();
    QRadialGradient glassShade(QPointF(15, 26), 20);
    glassShade.setColorAt(0.0, QColor(0xe8, 0xf4, 0xf8));
    glassShade.setColorAt(1.0, QColor(0x86, 0xa6, 0xbc));
    p.fillPath(glass, glassShade);

    // The brew fills the lower part of the bulb.
    QPainterPath brew;
    brew.addEllipse(QPointF(20, 31), 12.5, 12.5);
    QPainterPath air;
    air.addRect(QRectF(0, 0, 40, 26));
    brew = brew.subtracted(air);
    QRadialGradient brewShade(QPointF(16, 30), 17);
    brewShade.setColorAt(0.0, QColor(0xff, 0x6a, 0xa8));
    brewShade.setColorAt(0.55, QColor(0xc8, 0x1f, 0x6e));
    brewShade.setColorAt(1.0, QColor(0x5c, 0x0c, 0x3c));
    p.fillPath(brew, brewShade);
    p.setBrush(QColor(0xff, 0x9c, 0xc6));
    p.drawEllipse(QPointF(20, 26.3), 11.5, 1.6);

    // Bubbles rising through the brew.
    p.setBrush(QColor(0xff, 0xc8, 0xe0));
    p.drawEllipse(QPointF(24, 34), 1.6, 1.6);
    p.drawEllipse(QPointF(27, 30), 1.1, 1.1);
    p.drawEllipse(QPointF(18, 38), 1.0, 1.0);

    // Cork.
    QLinearGradient cork(12, 0, 28, 0);
    cork.setColorAt(0.0, QColor(0xc4, 0x8a, 0x52));
    cork.setColorAt(1.0, QColor(0x7a, 0x4a, 0x22));
    p.setBrush(cork);
    p.drawRoundedRect(QRectF(13.5, 2, 13, 8), 2, 2);
    p.setBrush(QColor(0x5a, 0x34, 0x16));
    p.drawRect(QRectF(13.5, 9, 13, 1.5));

    // Highlight on the glass.
    p.setBrush(QColor(0xff, 0xff, 0xff, 230));
    p.save();
    p.translate(11.5, 26);
    p.rotate(25);
    p.drawEllipse(QPointF(0, 0), 2.0, 5.0);
    p.restore();
    p.end();
    return toSprite(image);
}

QImage slime()
{
    QImage image = blank(48, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    QPainterPath body;
    body.moveTo(4, 36);
    body.cubicTo(2, 22, 12, 5, 24, 5);
    body.cubicTo(36, 5, 46, 22, 44, 36);
    body.cubicTo(36, 38.5, 12, 38.5, 4, 36);
    QRadialGradient jelly(QPointF(18, 14), 34);
    jelly.setColorAt(0.0, QColor(0xc8, 0xf5, 0x7a));
    jelly.setColorAt(0.45, QColor(0x5c, 0xc8, 0x3c));
    jelly.setColorAt(1.0, QColor(0x1c, 0x6a, 0x2e));
    p.fillPath(body, jelly);

    // Shadowed underside, where the slime sits on the ground.
    QPainterPath underside;
    underside.addEllipse(QPointF(24, 39), 21, 5);
    p.fillPath(body.intersected(underside), QColor(0x17, 0x55, 0x28));

    // Eyes with a glint.
    for (qreal x : {18.0, 30.0}) {
        p.setBrush(QColor(0x12, 0x20, 0x16));
        p.drawEllipse(QPointF(x, 22), 2.6, 3.6);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x - 0.8, 20.6), 1.0, 1.0);
    }
    p.setBrush(QColor(0x12, 0x20, 0x16));
    p.drawRoundedRect(QRectF(22, 28, 4, 1.6), 0.8, 0.8);

    // Shine, kept inside the body so that it never pokes through the outline.
    p.setClipPath(body);
    p.setBrush(QColor(0xf4, 0xff, 0xe0, 220));
    p.save();
    p.translate(14, 15);
    p.rotate(-35);
    p.drawEllipse(QPointF(0, 0), 2.2, 4.5);
    p.restore();
    p.end();
    return toSprite(image);
}

QImage helmet()
{
    QImage image = blank(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // A plume sweeping back from the crest.
    QPainterPath plume;
    plume.moveTo(22, 10);
    plume.cubicTo(24, -1, 42, -1, 46, 9);
    plume.cubicTo(41, 6, 35, 9, 33, 16);
    plume.closeSubpath();
    QLinearGradient feather(24, 2, 44, 12);
    feather.setColorAt(0.0, QColor(0xf0, 0x50, 0x40));
    feather.setColorAt(1.0, QColor(0x8c, 0x16, 0x20));
    p.fillPath(plume, feather);

    // The helm: a dome over straight cheeks, steel lit from the left.
    QPainterPath helm;
    helm.moveTo(9, 44);
    helm.lineTo(9, 22);
    helm.cubicTo(9, 10, 16, 7, 24, 7);
    helm.cubicTo(32, 7, 39, 10, 39, 22);
    helm.lineTo(39, 44);
    helm.closeSubpath();
    QLinearGradient steel(9, 0, 39, 0);
    steel.setColorAt(0.0, QColor(0x8a, 0x94, 0xa6));
    steel.setColorAt(0.3, QColor(0xe4, 0xea, 0xf2));
    steel.setColorAt(0.55, QColor(0xa8, 0xb2, 0xc2));
    steel.setColorAt(1.0, QColor(0x4c, 0x54, 0x66));
    p.fillPath(helm, steel);

    // Vertical ridge down the middle.
    QLinearGradient ridge(22, 0, 26, 0);
    ridge.setColorAt(0.0, QColor(0xf6, 0xf8, 0xfc));
    ridge.setColorAt(1.0, QColor(0x6a, 0x72, 0x84));
    p.setBrush(ridge);
    p.drawRect(QRectF(22.5, 8, 3, 36));

    // Eye slit.
    p.setBrush(QColor(0x14, 0x16, 0x20));
    p.drawRect(QRectF(11, 21, 11, 3));
    p.drawRect(QRectF(26, 21, 11, 3));

    // Breathing holes and rivets.
    p.setBrush(QColor(0x24, 0x28, 0x34));
    for (int row = 0; row < 3; ++row) {
        for (qreal x : {29.0, 32.0, 35.0}) {
            p.drawEllipse(QPointF(x, 30.5 + 3 * row), 0.9, 0.9);
        }
    }
    p.setBrush(QColor(0xd8, 0xb0, 0x48));
    for (qreal x : {12.0, 36.0}) {
        p.drawEllipse(QPointF(x, 41), 1.3, 1.3);
        p.drawEllipse(QPointF(x, 17), 1.3, 1.3);
    }

    // Brass trim along the bottom.
    QLinearGradient brass(9, 0, 39, 0);
    brass.setColorAt(0.0, QColor(0xa0, 0x70, 0x20));
    brass.setColorAt(0.3, QColor(0xf0, 0xd0, 0x70));
    brass.setColorAt(1.0, QColor(0x70, 0x48, 0x10));
    p.setBrush(brass);
    p.drawRect(QRectF(9, 43, 30, 3));
    p.end();
    return toSprite(image);
}

QImage gem()
{
    QImage image = blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // A round brilliant seen from the side: crown facets over a pointed pavilion.
    const QPointF girdleLeft(3, 12), girdleRight(29, 12);
    const QPointF tableLeft(10, 5), tableRight(22, 5);
    const QPointF culet(16, 29);
    const QPointF crownMidLeft(12, 12), crownMid(16, 12), crownMidRight(20, 12);

    const auto facet = [&p](std::initializer_list<QPointF> points, const QColor& light, const QColor& dark,
                            QPointF from, QPointF to) {
        QLinearGradient shade(from, to);
        shade.setColorAt(0.0, light);
        shade.setColorAt(1.0, dark);
        QPolygonF polygon;
        for (const QPointF& point : points) {
            polygon << point;
        }
        p.setBrush(shade);
        p.drawPolygon(polygon);
    };

    facet({tableLeft, tableRight, crownMidRight, crownMidLeft}, QColor(0xc8, 0xf0, 0xff),
          QColor(0x6a, 0xc4, 0xf0), tableLeft, crownMidRight);
    facet({girdleLeft, tableLeft, crownMidLeft}, QColor(0x9a, 0xe0, 0xff), QColor(0x3a, 0x90, 0xd8),
          tableLeft, girdleLeft);
    facet({girdleRight, tableRight, crownMidRight}, QColor(0x2a, 0x6c, 0xc0), QColor(0x14, 0x3a, 0x8a),
          tableRight, girdleRight);
    facet({girdleLeft, crownMidLeft, culet}, QColor(0x4a, 0xa8, 0xf0), QColor(0x1a, 0x4a, 0xa0), girdleLeft,
          culet);
    facet({crownMidLeft, crownMid, culet}, QColor(0x6c, 0xc0, 0xf8), QColor(0x22, 0x5c, 0xb8), crownMidLeft,
          culet);
    facet({crownMid, crownMidRight, culet}, QColor(0x30, 0x80, 0xd8), QColor(0x16, 0x40, 0x98), crownMid,
          culet);
    facet({crownMidRight, girdleRight, culet}, QColor(0x1c, 0x50, 0xa8), QColor(0x0c, 0x24, 0x66),
          crownMidRight, culet);

    // Sparkles.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 7), 1.2, 1.2);
    p.drawRect(QRectF(7.5, 15, 1, 3));
    p.drawRect(QRectF(6.5, 16, 3, 1));
    p.end();
    return toSprite(image);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TINTWERK_SOURCE_DIR);
    const QString dir = root + QStringLiteral("/examples");
    QDir().mkpath(dir);

    const std::pair<const char*, std::function<QImage()>> sprites[] = {
        {"potion", potion}, {"slime", slime}, {"helmet", helmet}, {"gem", gem}};

    QTextStream out(stdout);
    bool ok = true;
    for (const auto& [name, draw] : sprites) {
        const QImage sprite = draw();
        const QString path = QStringLiteral("%1/%2.png").arg(dir, QLatin1String(name));
        QImageWriter writer(path, "png");
        if (!writer.write(sprite)) {
            QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << '\n';
            ok = false;
            continue;
        }
        out << path << ": " << sprite.width() << 'x' << sprite.height() << ", " << distinctColors(sprite)
            << " colors\n";
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
