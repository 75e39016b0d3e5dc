#pragma once

#include "model/ColorClustering.h"

#include <QColor>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class Palette;

/// Automatic grouping computed away from the palette, so that it can run on another thread while
/// the palette stays in use: the clustering runs on copies of the color values, seeded as the
/// palette's own groups would seed it, and its result is then applied to the palette as the
/// groups that the clustering of the palette itself (Palette::CreateGroupsByClustering) makes.
///
/// Taking and applying happen on the palette's thread; run() may happen on any one thread in
/// between. The clustering settings are copied with the colors, so the result is that of the
/// settings of the request, whatever the dialog moves on to while it runs.
class DetachedClustering
{
public:
    /// Takes the colors, the seeds (the first color of each group) and the clustering settings.
    /// A previous request that has run for the same colors and settings lends its colors'
    /// positions, which then are not worked out again.
    DetachedClustering(const Palette& palette, unsigned long groupCount,
                       const ColorClustering::Settings& settings,
                       const DetachedClustering* previous = nullptr);
    ~DetachedClustering();

    /// Clusters the copies.
    void run();
    /// Whether run() has finished.
    bool hasRun() const { return ran; }

    /// Replaces the palette's groups with the clusters found, each a new group of its colors in
    /// palette order with the reset recipe, and returns their number; runs first if need be.
    /// Returns 0, changing nothing, when the clustering makes no groups (no colors or a count of
    /// 0). Throws std::runtime_error, changing nothing, when the palette's colors are not the
    /// ones that were taken.
    unsigned long applyTo(Palette& palette);

private:
    // The colors and, per group, its first color or none.
    std::vector<QColor> colors;
    std::vector<std::optional<QColor>> seeds;
    ColorClustering::Settings settings;
    // Made by run() unless lent by the previous request; read-only once made.
    std::shared_ptr<const ColorClustering::Points> positions;
    unsigned long groupCount = 0;
    bool ran = false;
    // For each cluster that received colors, the positions of its colors in the palette's list.
    std::vector<std::vector<quint32>> clusters;
};
