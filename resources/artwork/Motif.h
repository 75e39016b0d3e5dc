#pragma once

#include <QImage>
#include <QRgb>
#include <QVector>

// The Tintwerk ink drop: a drop of ink whose body is split into three bands of tint
// (teal, gold, rose) under a dark ink outline. The logo and every application icon
// are drawn from this one function so that they always agree.
namespace Motif {

// Renders the drop centred in a transparent square image of side `size`.
// `detailed` adds the soft gradients and the cast shadow that only read well at
// logo size; icons leave them out so that small sizes stay crisp.
QImage inkDrop(int size, bool detailed);

// The sixteen colors of the 4-bit icons: the flat colors of the drop plus the blends
// its anti-aliased edges produce most often. Entry 0 is black, the color written under
// transparent pixels.
QVector<QRgb> iconPalette16();

} // namespace Motif
