#include "model/DetachedClustering.h"

#include "model/Palette.h"

#include <stdexcept>
#include <unordered_map>

DetachedClustering::DetachedClustering(const Palette& palette, unsigned long groupCount) : groupCount(groupCount)
{
    // The very color values (QColor as it is, so that every reading of hue, saturation and
    // value is the same).
    const auto all = palette.GetAllColors();
    colors.reserve(all.size());
    for (const auto& color : all)
        colors.push_back(color->GetColor());
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        seeds.emplace_back();
        if (group->GetColorCount() > 0)
            seeds.back().push_back(group->GetAllColors().front()->GetColor());
    }
}

DetachedClustering::~DetachedClustering() = default;

void DetachedClustering::run()
{
    if (ran)
        return;
    Palette copy;
    for (const QColor& color : colors)
        copy.addPaletteColor(color);
    // Stand-in groups of one color each: the clustering reads no more of a group than its
    // first color.
    std::vector<std::shared_ptr<PaletteGroup>> seedGroups;
    for (const auto& seed : seeds) {
        std::vector<std::shared_ptr<PaletteColor>> first;
        for (const QColor& color : seed)
            first.push_back(std::make_shared<PaletteColor>(color));
        seedGroups.push_back(std::make_shared<PaletteGroup>(std::move(first)));
    }
    copy.ReplaceGroups(std::move(seedGroups));

    made = copy.CreateGroupsByClustering(groupCount);
    if (made > 0) {
        const auto all = copy.GetAllColors();
        std::unordered_map<const PaletteColor*, quint32> positionOf;
        positionOf.reserve(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            positionOf.emplace(all[i].get(), quint32(i));
        for (int g = 0; g < copy.GetPaletteGroupCount(); ++g) {
            std::vector<quint32> members;
            for (const auto& color : copy.GetPaletteGroup(g)->GetAllColors())
                members.push_back(positionOf.at(color.get()));
            clusters.push_back(std::move(members));
        }
    }
    ran = true;
}

unsigned long DetachedClustering::applyTo(Palette& palette)
{
    const auto all = palette.GetAllColors();
    bool sameColors = all.size() == colors.size();
    for (std::size_t i = 0; sameColors && i < all.size(); ++i)
        sameColors = all[i]->GetColor().rgba() == colors[i].rgba();
    if (!sameColors)
        throw std::runtime_error("The palette's colors changed since the grouping was requested.");
    run();
    if (made == 0)
        return 0;

    std::vector<std::shared_ptr<PaletteGroup>> groups;
    groups.reserve(clusters.size());
    for (const auto& cluster : clusters) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        members.reserve(cluster.size());
        for (quint32 position : cluster)
            members.push_back(all[position]);
        groups.push_back(std::make_shared<PaletteGroup>(std::move(members)));
    }
    palette.ReplaceGroups(std::move(groups));
    return made;
}
