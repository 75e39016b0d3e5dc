#pragma once

#include "model/PaletteImageRuns.h"

#include "model/PaletteGroupRemapParams.h"

#include <QImage>
#include <QRgb>

#include <vector>

/// How a palette image's pixels fall into runs between transparent white separators, read
/// without building a palette. The model refuses what it cannot use; this says what a file holds,
/// so that a sprite can be told from a palette, a palette written without metadata from one
/// written with it, and a recolor palette (whose colors may repeat) read on its own.
class PaletteImageLayout
{
public:
    /// Pixels begin to end - 1, in reading order (pixel k is column k mod width, row k div width).
    using Run = PaletteImageRun;

    explicit PaletteImageLayout(const QImage& image);

    /// The runs, in order; with metadata the last one is the metadata block.
    const std::vector<Run>& runs() const { return allRuns; }

    /// One run that begins at the first pixel, followed by nothing but padding: the colors of a
    /// palette written without metadata.
    bool isFlat() const;

    /// Group runs followed by a metadata run of six pixels for each: a palette written with
    /// metadata, as far as its layout can tell.
    bool hasRecipeForEveryGroup() const;

    /// hasRecipeForEveryGroup(), laid out exactly as the program writes it: the groups from the
    /// first pixel on with one gap after each, the metadata ending at the last pixel. A sprite
    /// almost never is.
    bool isWrittenLayout() const;

    /// How many runs are groups: all but the metadata run; 0 when there are fewer than two runs.
    int groupCount() const;

    /// The pixels of all group runs, in order.
    qint64 groupPixelCount() const;

    /// Whether a value appears twice among the pixels of the group runs, as in a recolor palette
    /// (never in an original one).
    bool repeatsAValue() const;

    /// The recipe stored for group g (0 <= g < groupCount(), hasRecipeForEveryGroup()), as it is
    /// stored: its values are not checked. The group counts as recolored transparent when its
    /// first pixel is fully transparent, which only a recolor palette's can be.
    PaletteGroupRemapParams storedRecipe(int g) const;

private:
    QRgb pixel(qint64 k) const;

    QImage image;
    std::vector<Run> allRuns;
};
