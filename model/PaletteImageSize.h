#pragma once

#include <QString>
#include <QtGlobal>

/// The width and height of a palette image, in entries (pixels), as 64-bit numbers: a size is
/// worked out before anyone knows whether an image of it can be made, and the caller checks that.
///
/// The rule: an automatic size is 16 wide and the smallest power of two high that holds every
/// entry, the layout palette images have always had, while that height stays within the
/// fit-within size; a palette too large for that is widened instead, to the smallest power of two
/// whose power-of-two height fits within it. A fixed size is taken as given; a side given as 0 is
/// the one that holds every entry with the other.
struct PaletteImageSize
{
    /// The largest side a palette texture should have unless the caller says otherwise. OpenGL
    /// ES 3.0 and WebGL 2 promise only 2048, but nearly every GPU a game meets today loads 4096.
    static constexpr int defaultFitWithin = 4096;

    quint64 width = 0;
    quint64 height = 0;

    quint64 entries() const { return width * height; }
    /// Whether neither side is larger than `side`.
    bool fitsWithin(int side) const;
    /// "W x H", as messages name a size.
    QString text() const;

    /// The automatic size for so many entries. Beyond fitWithin squared entries no power-of-two
    /// layout fits; the widest power of two within fitWithin is then as high as it must be, and
    /// the caller warns. Throws std::runtime_error when fitWithin is not positive.
    static PaletteImageSize automatic(quint64 entries, int fitWithin);
    /// A fixed size for so many entries: width by height, or with one of them 0 the other side
    /// worked out. Throws std::runtime_error, naming sizes within fitWithin that would do, when
    /// the size holds too few entries, and when both sides are 0 or one is negative.
    static PaletteImageSize fixed(quint64 entries, int width, int height, int fitWithin);
    /// automatic() or fixed(), as the export settings say.
    static PaletteImageSize of(quint64 entries, bool autosize, int width, int height, int fitWithin);
};
