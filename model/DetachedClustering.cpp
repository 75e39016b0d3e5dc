#include "model/DetachedClustering.h"

#include "model/Palette.h"

#include <stdexcept>
#include <unordered_map>

DetachedClustering::DetachedClustering(const Palette& palette, unsigned long groupCount)
    : copy(std::make_unique<Palette>()), groupCount(groupCount)
{
    // The copies carry the very color values (QColor as it is, so every reading of hue,
    // saturation and value is the same); the seeds are stand-in groups of one color each,
    // because the clustering reads no more of a group than its first color.
    for (const auto& color : palette.GetAllColors())
        copy->addPaletteColor(color->GetColor());
    std::vector<std::shared_ptr<PaletteGroup>> seeds;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        std::vector<std::shared_ptr<PaletteColor>> first;
        if (group->GetColorCount() > 0)
            first.push_back(std::make_shared<PaletteColor>(*group->GetAllColors().front()));
        seeds.push_back(std::make_shared<PaletteGroup>(std::move(first)));
    }
    copy->ReplaceGroups(std::move(seeds));
}

DetachedClustering::~DetachedClustering() = default;

void DetachedClustering::run()
{
    if (ran)
        return;
    made = copy->CreateGroupsByClustering(groupCount);
    if (made > 0) {
        const auto all = copy->GetAllColors();
        std::unordered_map<const PaletteColor*, quint32> positionOf;
        positionOf.reserve(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            positionOf.emplace(all[i].get(), quint32(i));
        for (int g = 0; g < copy->GetPaletteGroupCount(); ++g) {
            std::vector<quint32> members;
            for (const auto& color : copy->GetPaletteGroup(g)->GetAllColors())
                members.push_back(positionOf.at(color.get()));
            clusters.push_back(std::move(members));
        }
    }
    ran = true;
}

unsigned long DetachedClustering::applyTo(Palette& palette)
{
    const auto all = palette.GetAllColors();
    bool sameColors = all.size() == std::size_t(copy->GetPaletteColorCount());
    const auto copies = copy->GetAllColors();
    for (std::size_t i = 0; sameColors && i < all.size(); ++i)
        sameColors = all[i]->GetColor().rgba() == copies[i]->GetColor().rgba();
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
