#pragma once

#include <QImage>

/// Two small sprites of nine colors between them, translucent and clear pixels among them: enough
/// for three groups, and every kind of pixel a command must carry through.
namespace CliSprites {

inline QImage spriteA()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFFFF0000u, 0x80FF0000u, 0xFF00FF00u, 0x00123456u, 0xFF0000FFu, 0xFFFFFF00u,
                           0x01FFFFFFu, 0xFF000000u, 0xFFFF0000u, 0xFF808080u, 0xC0404040u, 0x00000000u};
    for (int i = 0; i < 12; ++i)
        image.setPixel(i % 4, i / 4, pixels[i]);
    return image;
}

inline QImage spriteB()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFF00FFFFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFF102030u, 0x00FFFFFFu, 0xFF0000FFu};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, pixels[i]);
    return image;
}

} // namespace CliSprites
