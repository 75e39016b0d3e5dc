#pragma once

#include "model/ColorClustering.h"
#include "model/ColorImage.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "model/PaletteGroupRemapParams.h"
#include "model/PaletteImageSize.h"
#include "model/RgbLookup.h"

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The palette: every distinct color of the open images in order of first appearance, an index
// from ARGB value to color, and the color groups in display order. Colors and groups are shared
// objects, so a copy holds the same colors and groups as the original: it records which groups
// there are, not what they hold. Once colors are grouped, every color is in exactly one group.
//
// Errors are reported as std::runtime_error; an operation that throws leaves the palette as it
// was. Images made here are new 32-bit non-premultiplied ARGB images of the source's size.
class Palette
{
public:
    /// An empty palette: no colors, no groups.
    Palette() = default;

    /// Drops every group, then puts all colors, in palette order, into one group with the
    /// reset recipe (no group at all when there are no colors).
    void Reset();
    /// Gives every group the reset recipe.
    void ResetRemaps();
    /// Every group's recipe, in group order.
    std::vector<PaletteGroupRemapParams> recipes() const;
    /// A palette of its own with these recipes, one per group in group order: the same colors
    /// and groups in the same order, as new objects that share nothing with this palette, so
    /// that a change to either leaves the other as it is (a copy of the palette shares its colors
    /// and groups). Each group's remapped colors follow its new recipe. Throws
    /// std::runtime_error when the number of recipes is not the number of groups.
    Palette copyWithRecipes(const std::vector<PaletteGroupRemapParams>& recipes) const;
    /// Why a recipe is beyond what a palette image may hold, for the group numbered
    /// `groupNumber` (counted from 1): one sentence naming the field and its limits, or an empty
    /// string when every field lies within them. LoadFromPaletteImage() refuses such recipes.
    static QString recipeProblem(const PaletteGroupRemapParams& recipe, int groupNumber);

    /// Appends the image's colors that the palette lacks, in reading order (rows from the
    /// top, each from the left). Fully transparent pixels are skipped; colors that differ only
    /// in alpha are different colors. New colors join no group.
    void AddImageColors(const QImage& image);
    /// The same, asking keepGoing(rowsDone) now and then (every million or so pixels read) whether
    /// to go on. Returns false, changing nothing, once it answers false; the colors added do not
    /// depend on how often it is asked.
    bool AddImageColors(const QImage& image, const std::function<bool(int rowsDone)>& keepGoing);
    /// The color with this ARGB value, created and appended (in no group) if there is none.
    std::shared_ptr<PaletteColor> addPaletteColor(const QColor& color);
    /// Takes the last `count` colors out of the palette and returns them in palette order: the
    /// undo of adding them. Groups are not touched: the caller drops any group holding them
    /// first. Throws std::runtime_error, changing nothing, when count is negative or larger than
    /// the number of colors.
    std::vector<std::shared_ptr<PaletteColor>> takeLastColors(int count);
    /// Appends these very color objects, in list order and in no group (the redo of adding
    /// colors that takeLastColors took out). Throws std::runtime_error, changing nothing, when a
    /// handle is empty or a value is in the palette already or listed twice.
    void appendColorObjects(const std::vector<std::shared_ptr<PaletteColor>>& added);
    /// The color with this ARGB value, or an empty handle.
    std::shared_ptr<PaletteColor> GetPaletteColor(const QColor& color) const;
    /// The same lookup as a non-owning pointer, or null.
    PaletteColor* GetPaletteColorPtr(const QColor& color) const;
    /// All colors in palette order.
    std::vector<std::shared_ptr<PaletteColor>> GetAllColors() const { return colors; }
    /// All colors in palette order, without a copy: valid until colors are added or replaced.
    const std::vector<std::shared_ptr<PaletteColor>>& colorList() const { return colors; }
    /// The position in palette order of the color with this ARGB value, or -1 when there is none.
    int colorPosition(QRgb value) const
    {
        const quint32* position = colorPositions.find(value);
        return position ? int(*position) : -1;
    }
    /// The number of colors.
    int GetPaletteColorCount() const { return static_cast<int>(colors.size()); }

    /// Takes the listed colors out of the groups that hold them (a group left without colors
    /// disappears), then appends a new group of exactly those colors, in list order, with the
    /// reset recipe, and returns it. Empty handles in the list are ignored.
    std::shared_ptr<PaletteGroup> CreateGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors);
    /// Moves the listed colors into the given group, which keeps its place and recipe.
    /// Throws std::runtime_error, changing nothing, when the group handle is empty.
    void AppendGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                     std::shared_ptr<PaletteGroup> group);
    /// Replaces the group list with these groups, which must together hold every color of the
    /// palette exactly once (as a recorded grouping does).
    void ReplaceGroups(std::vector<std::shared_ptr<PaletteGroup>> newGroups)
    {
        groups = std::move(newGroups);
    }
    /// Drops every group without colors, keeping the order of the others.
    void removeEmptyGroups();
    /// Puts every color that no group holds, in palette order, into one new group at the end
    /// and returns it; returns an empty handle, changing nothing, when every color is grouped.
    std::shared_ptr<PaletteGroup> CreateOrphanGroup();
    /// The first group, in group order, holding the color's ARGB value, or an empty handle.
    std::shared_ptr<PaletteGroup> GetPaletteGroupContainingColor(const QColor& color) const;
    /// The number of groups.
    int GetPaletteGroupCount() const { return static_cast<int>(groups.size()); }
    /// The group at that position. Throws std::runtime_error when the index is out of range.
    std::shared_ptr<PaletteGroup> GetPaletteGroup(int index) const;

    /// Replaces the groups with at most groupCount new ones found by k-means clustering of the
    /// colors' positions under the settings (ColorClustering::Settings): clusters are seeded by
    /// the first color of each existing group, then by the color farthest from every earlier
    /// seed, and refined in exactly six rounds. Each non-empty cluster becomes a group of its
    /// colors in palette order, with the reset recipe, in cluster order. Returns the number of
    /// groups made; returns 0, changing nothing, when there are no colors or groupCount is 0.
    unsigned long CreateGroupsByClustering(unsigned long groupCount,
                                           const ColorClustering::Settings& settings);

    /// Every group's colors in group order, each group followed by one empty handle. A position
    /// in this list is a color's index in the grouped layout of index and palette images.
    std::vector<std::shared_ptr<PaletteColor>> getSpacedColorList() const;
    /// The index image of a color image: each visible pixel holds its color's position in the
    /// spaced list (spaced) or in palette order (not spaced) as red + 256 green + 65536 blue,
    /// opaque; colors not in the palette get index 0; transparent pixels stay transparent black.
    std::unique_ptr<QImage> CreateIndexImage(const QImage& image, bool spaced) const;
    /// The color image that a grouped-layout index image encodes. Indexes naming a group gap or
    /// lying past the list give opaque black.
    std::unique_ptr<QImage> CreateColorImage(const QImage& indexImage) const;
    /// The image with every visible pixel replaced by its color's remapped color; colors not in
    /// the palette give opaque black.
    std::unique_ptr<QImage> RecolorImage(const QImage& image) const;
    /// The group key image: every visible pixel in its group's original centroid; pixels of
    /// colors not in the palette or in no group stay transparent black.
    std::unique_ptr<QImage> CreateControlImage(const QImage& image) const;
    /// The pixels of the selected colors (visible or not) in one color contrasting with the
    /// first selected color; null when nothing is selected.
    std::unique_ptr<QImage>
    CreateSelectionOverlay(const QImage& image,
                           const std::vector<std::shared_ptr<PaletteColor>>& selection) const;

    /// The number of pixels a palette image needs: with metadata every group's colors, its
    /// separator and its 6 recipe pixels; without, the colors.
    quint64 paletteImageEntries(bool includeMetadata) const;
    /// The size SaveToPaletteImage() gives for these arguments (PaletteImageSize::of()), without
    /// making the image. Throws std::runtime_error as it does for a fixed size.
    PaletteImageSize paletteImageSize(bool includeMetadata, bool autosize, int width, int height,
                                      int fitWithin = PaletteImageSize::defaultFitWithin) const;
    /// The palette image: original or remapped colors as a grid of pixels, sized by
    /// PaletteImageSize: automatically within fitWithin, else width by height with a side given as
    /// 0 worked out. With metadata the colors follow the grouped layout and the last 6 pixels per
    /// group hold the recipes' float bits; without it, palette order. Throws std::runtime_error
    /// when a fixed size is too small (naming sizes that would do) or no size, and when the image
    /// would be too large to make.
    std::unique_ptr<QImage> SaveToPaletteImage(bool useRemappedColors, bool includeMetadata, bool autosize,
                                               int width, int height,
                                               int fitWithin = PaletteImageSize::defaultFitWithin) const;
    /// Reads a palette image with metadata: replaceColors rebuilds the colors from it (only
    /// together with replaceGroups), replaceGroups rebuilds the groups from its runs,
    /// applyRecolor copies its recipes onto the groups in order. Throws std::runtime_error,
    /// changing nothing, when the image is not a palette image that fits.
    void LoadFromPaletteImage(const QImage& image, bool replaceColors, bool replaceGroups, bool applyRecolor);

    /// Eight upper-case hexadecimal digits fingerprinting the group structure (group count,
    /// sizes and key colors) and the layout flag; recipes and color order within groups do not
    /// enter.
    QString GetPaletteStructureMD5(bool includeMetadata) const;

private:
    // Takes each listed color out of the first group holding its value (dropping a group that
    // held only it), skipping the keep group, and recomputes each touched group once.
    void takeOutOfGroups(const std::vector<std::shared_ptr<PaletteColor>>& colors, const PaletteGroup* keep);
    // The values that a group's ContainsColor answers true for, each once, in no particular order.
    static void appendMemberValues(const PaletteGroup& group, std::vector<QRgb>& values);
    // Appends a new palette color; value is color.rgba(), which no palette color has yet.
    std::shared_ptr<PaletteColor> appendColor(const QColor& color, QRgb value);

    std::vector<std::shared_ptr<PaletteColor>> colors;
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    // The position in `colors` of every ARGB value, the palette's one index of its colors: quick
    // enough to ask for every pixel of a sprite sheet.
    RgbLookup colorPositions;
};
