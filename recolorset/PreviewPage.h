#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

class PaletteAtlas;

/// The preview page of a recolor set: one HTML file that shows every sprite in every block of
/// the palette atlas through the project's own GLSL ES 3.00 palette-swap shader in WebGL 2. It
/// carries the index images, the atlas and its description inside itself, so that it works
/// offline and alone, opened from anywhere.
///
/// The page lists the sprites, switches variants (by keys and clicks), zooms by whole factors
/// with nearest sampling and draws on a checkerboard, black or white. Without WebGL 2 it says so
/// in words. Its URL fragment "#sprite=NAME&variant=NAME&zoom=N&bare" shows only that sprite in
/// that variant at that zoom, its top-left pixel at the page's top-left corner and each sprite
/// pixel as N x N CSS pixels, on white, with nothing else drawn.
namespace PreviewPage {

/// One sprite of the page: its name (the fragment's sprite=) and its index image, in the layout
/// of the atlas's palettes.
struct Sprite
{
    QString name;
    QImage indexImage;
};

/// The whole page, UTF-8. Throws std::runtime_error when an image cannot be encoded.
QByteArray html(const QString& hash, const std::vector<Sprite>& sprites, const PaletteAtlas& atlas);

} // namespace PreviewPage
