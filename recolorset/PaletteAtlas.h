#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

/// Every palette of a recolor set in one texture, so that an engine can draw sprites in
/// different variants in one batch and pick each sprite's palette by the origin of its block.
///
/// The blocks are the palette images themselves, all of one size, copied pixel for pixel: the
/// original palette first, then each variant's recolor palette in variant order. They fill a grid
/// row by row, as many to a row as fit within the fit-within size (at least one), so that the
/// atlas is no wider than that size; places the blocks leave free hold the palette's padding,
/// transparent white. The description (description()) is the JSON file beside the atlas image.
class PaletteAtlas
{
public:
    /// Where one block lies: its name and the atlas pixel of its top-left corner.
    struct Block
    {
        QString name;
        int x = 0;
        int y = 0;
    };

    /// The name the description gives the original palette's block.
    static QString originalBlockName();

    /// blocks[i] under names[i]. Throws std::runtime_error when there is no block, the lists differ
    /// in length, the blocks differ in size, or the atlas would be too large for one image.
    PaletteAtlas(const std::vector<QImage>& blocks, const QStringList& names, int fitWithin);

    /// The atlas, straight ARGB (QImage::Format_ARGB32).
    const QImage& image() const { return atlas; }
    QSize blockSize() const { return block; }
    const std::vector<Block>& blocks() const { return places; }
    /// Whether the atlas is larger than the fit-within size on a side: the blocks are too many or
    /// too large for it. It is made all the same.
    bool exceedsFit() const { return atlas.width() > fit || atlas.height() > fit; }
    int fitWithin() const { return fit; }

    /// The JSON description, UTF-8, for the palette hash:
    ///
    ///     {"hash": "0A1B2C3D", "blockWidth": 16, "blockHeight": 16,
    ///      "blocks": [{"name": "Original", "x": 0, "y": 0}, {"name": "Variant 1", "x": 16, "y": 0}]}
    QByteArray description(const QString& hash) const;

private:
    QImage atlas;
    QSize block;
    std::vector<Block> places;
    int fit;
};
