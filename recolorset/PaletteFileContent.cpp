/*
 * Collects a palette's colors into plain named groups and answers the counting questions asked of
 * them. fromPalette() copies every value out of the palette, so the result no longer depends on
 * it. The counts are worked out afresh on each call and so follow later changes to `groups`.
 */
#include "recolorset/PaletteFileContent.h"

#include "model/Palette.h"

#include <algorithm>

PaletteFileContent PaletteFileContent::fromPalette(const Palette& palette, bool useRemappedColors,
                                                   const QString& name)
{
    PaletteFileContent content;
    content.name = name;
    const int groupCount = palette.GetPaletteGroupCount();
    content.groups.reserve(groupCount);
    for (int g = 0; g < groupCount; ++g) {
        const auto group = palette.GetPaletteGroup(g);
        PaletteFileGroup entry;
        // Names written into a file are the same in every language, so that the window and a
        // build make the same bytes wherever they run.
        entry.name = QStringLiteral("Group %1").arg(g + 1);
        // Only the name tells that the group is transparent: the recolored values below are copied
        // without regard to this flag.
        if (useRemappedColors && group->GetRemapParams().transparent)
            entry.name = QStringLiteral("%1 (transparent)").arg(entry.name);
        const auto colors = group->GetAllColors();
        entry.colors.reserve(colors.size());
        // Alpha is copied along with the color, as translucentColorCount() depends on it.
        for (const auto& color : colors)
            entry.colors.push_back(useRemappedColors ? color->GetRemappedColor().rgba()
                                                     : color->GetColor().rgba());
        content.groups.push_back(std::move(entry));
    }
    return content;
}

int PaletteFileContent::colorCount() const
{
    int count = 0;
    for (const PaletteFileGroup& group : groups)
        count += static_cast<int>(group.colors.size());
    return count;
}

int PaletteFileContent::largestGroupSize() const
{
    int largest = 0;
    for (const PaletteFileGroup& group : groups)
        largest = std::max(largest, static_cast<int>(group.colors.size()));
    return largest;
}

int PaletteFileContent::translucentColorCount() const
{
    int count = 0;
    // Anything below 255 counts, so alpha 254 and alpha 0 weigh the same.
    for (const PaletteFileGroup& group : groups)
        count += static_cast<int>(std::count_if(group.colors.begin(), group.colors.end(),
                                                [](QRgb color) { return qAlpha(color) != 255; }));
    return count;
}
