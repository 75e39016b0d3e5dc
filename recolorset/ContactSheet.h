#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

/// The contact sheet of a recolor set: every sprite in every variant on one image, one row per
/// sprite and one column per variant, each picture enlarged by a whole factor with nearest
/// sampling, the variants' names above the columns and the sprites' names left of the rows.
///
/// The pictures' pixels are copied exactly, straight ARGB (pictures in other formats are read as
/// the model reads images, model/ColorImage). Each label is black text on an opaque white plate
/// of its own, so that it reads on whatever background the sheet is shown; everything else is
/// transparent. Labels are drawn with the application's font, so making a sheet needs a
/// QGuiApplication.
///
/// The layout is worked out when the sheet is made; errors throw std::runtime_error.
class ContactSheet
{
public:
    /// pictures[sprite][variant]; every row holds one picture per variant name. Pictures of one
    /// row may differ in size from those of another; a column is as wide as its widest picture
    /// (or its name), a row as tall as its tallest picture (or its name), and each picture lies
    /// centred in its place. A null picture leaves its place empty.
    ///
    /// Throws std::runtime_error when the zoom is below 1, a row or the list of rows has another
    /// length than the names, the sheet would be too large for one image, or there is no
    /// QGuiApplication.
    ContactSheet(QStringList spriteNames, QStringList variantNames, std::vector<std::vector<QImage>> pictures,
                 int zoom);

    /// The whole sheet, straight ARGB (QImage::Format_ARGB32), on a transparent background.
    /// Throws std::runtime_error when there is no memory for it.
    QImage render() const;
    /// The size of the rendered sheet.
    QSize size() const { return sheetSize; }
    /// Where the picture of that sprite in that variant lies on the rendered sheet, enlarged; an
    /// empty rectangle for a null picture or a cell out of range.
    QRect cellRect(int sprite, int variant) const;
    /// Where the label (its plate) of a sprite or a variant lies; empty for an empty name or one
    /// out of range.
    QRect spriteLabelRect(int sprite) const;
    QRect variantLabelRect(int variant) const;

private:
    void drawLabels(QImage& sheet) const;

    QStringList sprites;
    QStringList variants;
    std::vector<std::vector<QImage>> cells;
    int zoom;
    QFont font;
    QSize sheetSize;
    // cellRects[sprite][variant], and the label plates.
    std::vector<std::vector<QRect>> cellRects;
    std::vector<QRect> spriteLabels;
    std::vector<QRect> variantLabels;
};
