#pragma once

#include <QColor>
#include <QtGlobal>

#include <memory>
#include <vector>

class Palette;

/// Automatic grouping computed away from the palette, so that it can run on another thread while
/// the palette stays in use: the clustering (Palette::CreateGroupsByClustering) runs on a palette
/// of copies of the colors, seeded as the palette's own groups would seed it, and its result is
/// then applied to the palette as the groups that the clustering of the palette itself makes.
///
/// Taking and applying happen on the palette's thread; run() may happen on any one thread in
/// between. run() reads the clustering settings (PaletteColor::UseCIEDistance and the weights),
/// so a request made after they changed supersedes one that was running.
class DetachedClustering
{
public:
    /// Takes the colors and the seeds (the first color of each group) of the palette.
    DetachedClustering(const Palette& palette, unsigned long groupCount);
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
    // The colors and, per group, its first color or none; the palette of copies is made and
    // dropped by run(), away from the palette's thread.
    std::vector<QColor> colors;
    std::vector<std::vector<QColor>> seeds;
    unsigned long groupCount = 0;
    bool ran = false;
    unsigned long made = 0;
    // For each cluster, the positions of its colors in the palette's color list.
    std::vector<std::vector<quint32>> clusters;
};
