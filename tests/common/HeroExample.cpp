/*
 * Builds one small worked example, first as a sprite and then as a palette read from that same
 * sprite, so the two cannot drift apart.
 */
#include "common/HeroExample.h"

namespace {

const QRgb red = qRgba(0xFF, 0x00, 0x00, 0xFF);
const QRgb green = qRgba(0x00, 0xFF, 0x00, 0xFF);
const QRgb blue = qRgba(0x00, 0x00, 0xFF, 0x80);

} // namespace

QImage heroSprite()
{
    const QRgb pixels[2][4] = {
        {red, red, green, qRgba(0, 0, 0, 0)},
        {blue, green, red, qRgba(0xFF, 0x00, 0xFF, 0)},
    };
    // Straight ARGB keeps the blue at full 0xFF beside its alpha of 0x80; a premultiplied format
    // would scale it down.
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, pixels[y][x]);
    return image;
}

Palette heroPalette()
{
    Palette palette;
    palette.AddImageColors(heroSprite());
    palette.Reset();
    const auto group = palette.CreateGroup({palette.GetPaletteColor(QColor::fromRgba(blue))});
    PaletteGroupRemapParams recipe;
    recipe.hueShift = 0.5f;
    recipe.valueShift = -0.25f;
    group->SetRemapParams(recipe);
    return palette;
}
