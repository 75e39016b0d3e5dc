#pragma once

#include <QRgb>
#include <QString>

#include <vector>

class Palette;

/// One named color group as palette files for other programs carry it: the group's colors in
/// group order, each a full ARGB value so that a writer can tell what alpha it has to drop.
struct PaletteFileGroup
{
    QString name;
    std::vector<QRgb> colors;
};

/// What a palette file holds, independent of its format: a name for the whole palette and the
/// color groups in group order. Taken from a palette's original colors or its recolored ones.
struct PaletteFileContent
{
    QString name;
    std::vector<PaletteFileGroup> groups;

    /// The palette's groups named "Group 1", "Group 2", ... in group order, each holding its
    /// colors' original values, or with useRemappedColors their recolored values. In the recolor
    /// case a group whose recipe makes it fully transparent keeps its colors as they are and gets
    /// " (transparent)" after its name.
    static PaletteFileContent fromPalette(const Palette& palette, bool useRemappedColors,
                                          const QString& name);

    /// The number of colors over all groups.
    int colorCount() const;
    /// The size of the largest group, 0 when there is none.
    int largestGroupSize() const;
    /// How many colors are not fully opaque, i.e. lose something in a format without alpha.
    int translucentColorCount() const;
};
