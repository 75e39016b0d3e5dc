/*
 * Clusters copies of a palette's colors and turns the result back into palette groups. The
 * constructor copies colors and seeds and may borrow positions from an earlier request; run()
 * fills clusters with indexes into the copied list. applyTo() uses those indexes on the palette's
 * live list, so it first checks that both lists still match.
 */
#include "model/DetachedClustering.h"

#include "model/Palette.h"
#include "model/Prefetch.h"

#include <stdexcept>

DetachedClustering::DetachedClustering(const Palette& palette, unsigned long groupCount,
                                       const ColorClustering::Settings& settings,
                                       const DetachedClustering* previous)
    : settings(settings), groupCount(groupCount)
{
    // The very color values (QColor as it is, so that every reading of hue, saturation and
    // value is the same).
    colors.reserve(palette.colorList().size());
    forEachFetchedAhead(palette.colorList(), [this](std::size_t, const PaletteColor& color) {
        colors.push_back(color.GetColor());
    });
    // With 5 groups and a groupCount of 3, three seeds are taken; with 2 groups and a groupCount
    // of 4, the clustering has to choose the other two itself.
    for (int g = 0; g < palette.GetPaletteGroupCount() && static_cast<unsigned long>(g) < groupCount; ++g) {
        const auto group = palette.GetPaletteGroup(g);
        if (group->GetColorCount() > 0)
            seeds.emplace_back(group->members().front()->GetColor());
        else
            seeds.emplace_back();
    }
    // Group count and seeds are not compared, as the positions depend on neither. ran is a plain
    // bool, so a previous run() on another thread must be synchronized with before this reads it.
    if (previous && previous->ran && previous->positions && previous->settings == settings &&
        previous->colors == colors)
        positions = previous->positions;
}

DetachedClustering::~DetachedClustering() = default;

void DetachedClustering::run()
{
    if (ran)
        return;
    if (!positions)
        positions =
            std::make_shared<const ColorClustering::Points>(ColorClustering::positionsOf(colors, settings));
    clusters =
        ColorClustering::nonEmptyClusters(ColorClustering::assign(*positions, seeds, groupCount, settings));
    // Set last, so that a run ended by an exception counts as not run and can be repeated.
    ran = true;
}

unsigned long DetachedClustering::applyTo(Palette& palette)
{
    const auto& all = palette.colorList();
    bool sameColors = all.size() == colors.size();
    if (sameColors) {
        forEachFetchedAhead(all, [&](std::size_t i, const PaletteColor& color) {
            sameColors = sameColors && color.GetColor().rgba() == colors[i].rgba();
        });
    }
    if (!sameColors)
        throw std::runtime_error("The palette's colors changed since the grouping was requested.");
    run();
    if (clusters.empty())
        return 0;

    std::vector<std::shared_ptr<PaletteGroup>> groups;
    groups.reserve(clusters.size());
    for (const auto& cluster : clusters) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        members.reserve(cluster.size());
        // The handle is shared, so the new group holds the palette's own color object, not a copy.
        for (quint32 position : cluster)
            members.push_back(all[position]);
        groups.push_back(std::make_shared<PaletteGroup>(std::move(members)));
    }
    palette.ReplaceGroups(std::move(groups));
    return static_cast<unsigned long>(clusters.size());
}
