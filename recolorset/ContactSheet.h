#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

#include <vector>

/// The contact sheet of a recolor set: every sprite in every variant on one image, one row per
/// sprite and one column per variant, each picture enlarged by a whole factor with nearest
/// sampling, the variants' names above the columns and the sprites' names left of the rows.
///
/// Labels are drawn with the application's font, so making a sheet needs a QGuiApplication.
class ContactSheet
{
public:
    /// pictures[sprite][variant]; every row holds one picture per variant name. Pictures of one
    /// row may differ in size from those of another; a column is as wide as its widest picture.
    ContactSheet(QStringList spriteNames, QStringList variantNames, std::vector<std::vector<QImage>> pictures,
                 int zoom);

    /// The whole sheet, straight ARGB, on a transparent background.
    QImage render() const;
    /// Where the picture of that sprite in that variant lies on the rendered sheet, enlarged.
    QRect cellRect(int sprite, int variant) const;

private:
    QStringList sprites;
    QStringList variants;
    std::vector<std::vector<QImage>> cells;
    int zoom;
};
