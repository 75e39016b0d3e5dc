/*
 * Answers questions about a palette image's layout without building a Palette. The constructor
 * converts the image and finds its runs once; every query then works on those two members and
 * changes nothing. With two or more runs the last is taken as metadata and the others as groups.
 */
#include "recolorset/PaletteImageLayout.h"

#include "model/ColorImage.h"
#include "model/PaletteImageRuns.h"
#include "model/RgbLookup.h"

#include <array>

namespace {

constexpr int recipeFields = paletteImageRecipeFields;

} // namespace

// The runs are found in the converted member, which relies on `image` being declared before
// `allRuns` in the class.
PaletteImageLayout::PaletteImageLayout(const QImage& source)
    : image(toStraightArgb32(source)), allRuns(paletteImageRuns(image))
{
}

QRgb PaletteImageLayout::pixel(qint64 k) const
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(int(k / image.width())))[k % image.width()];
}

bool PaletteImageLayout::isFlat() const
{
    return allRuns.size() == 1 && allRuns.front().begin == 0;
}

int PaletteImageLayout::groupCount() const
{
    return allRuns.size() < 2 ? 0 : int(allRuns.size() - 1);
}

qint64 PaletteImageLayout::groupPixelCount() const
{
    qint64 pixels = 0;
    for (int g = 0; g < groupCount(); ++g)
        pixels += allRuns[std::size_t(g)].size();
    return pixels;
}

bool PaletteImageLayout::hasRecipeForEveryGroup() const
{
    // The groupCount() test comes first because back() on an empty vector is undefined.
    return groupCount() > 0 && allRuns.back().size() == qint64(recipeFields) * groupCount();
}

bool PaletteImageLayout::isWrittenLayout() const
{
    // Once hasRecipeForEveryGroup() holds there are at least two runs, so front() and back() are
    // valid.
    if (!hasRecipeForEveryGroup() || allRuns.front().begin != 0 ||
        allRuns.back().end != qint64(image.width()) * image.height())
        return false;
    // A group ending at 4 must be followed by one beginning at 5. The gap before the metadata is
    // not checked here.
    for (int g = 1; g < groupCount(); ++g)
        if (allRuns[std::size_t(g)].begin != allRuns[std::size_t(g - 1)].end + 1)
            return false;
    return true;
}

bool PaletteImageLayout::repeatsAValue() const
{
    RgbLookup seen{std::size_t(groupPixelCount())};
    for (int g = 0; g < groupCount(); ++g) {
        const Run& run = allRuns[std::size_t(g)];
        // Stops at the first value that the lookup already holds.
        for (qint64 k = run.begin; k < run.end; ++k)
            if (!seen.insert(pixel(k), 0).second)
                return true;
    }
    return false;
}

PaletteGroupRemapParams PaletteImageLayout::storedRecipe(int g) const
{
    // Recipes lie one after another in group order, one float a pixel: with six fields, group 2
    // starts 12 pixels into the metadata.
    const qint64 base = allRuns.back().begin + qint64(recipeFields) * g;
    std::array<float, recipeFields> fields;
    for (int j = 0; j < recipeFields; ++j)
        fields[std::size_t(j)] = floatFromPalettePixel(pixel(base + j));
    PaletteGroupRemapParams recipe;
    recipe.hueShift = fields[0];
    recipe.saturationShift = fields[1];
    recipe.valueShift = fields[2];
    recipe.hueScale = fields[3];
    recipe.saturationScale = fields[4];
    recipe.valueScale = fields[5];
    // Transparency comes from the group's own first pixel, not from the metadata.
    recipe.transparent = qAlpha(pixel(allRuns[std::size_t(g)].begin)) == 0;
    return recipe;
}
