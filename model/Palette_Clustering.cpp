// Automatic grouping: k-means clustering of the palette's colors under the given settings, made
// into groups.

#include "model/Palette.h"

#include "model/ColorClustering.h"

unsigned long Palette::CreateGroupsByClustering(unsigned long groupCount,
                                                const ColorClustering::Settings& settings)
{
    std::vector<QColor> values;
    values.reserve(colors.size());
    for (const auto& color : colors)
        values.push_back(color->GetColor());
    std::vector<std::optional<QColor>> seeds;
    for (std::size_t g = 0; g < groups.size() && g < groupCount; ++g) {
        // Read in place: after opening, one group holds every color, and copying its list is not free.
        if (!groups[g]->colors.empty())
            seeds.emplace_back(groups[g]->colors.front()->GetColor());
        else
            seeds.emplace_back();
    }

    const auto clusters =
        ColorClustering::nonEmptyClusters(ColorClustering::assign(values, seeds, groupCount, settings));
    if (clusters.empty())
        return 0;
    std::vector<std::shared_ptr<PaletteGroup>> clustered;
    clustered.reserve(clusters.size());
    for (const auto& cluster : clusters) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        members.reserve(cluster.size());
        for (quint32 position : cluster)
            members.push_back(colors[position]);
        clustered.push_back(std::make_shared<PaletteGroup>(std::move(members)));
    }
    groups = std::move(clustered);
    return groups.size();
}
