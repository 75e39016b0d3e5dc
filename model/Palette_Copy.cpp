#include "model/Palette.h"

#include <QString>

#include <stdexcept>
#include <unordered_map>

std::vector<PaletteGroupRemapParams> Palette::recipes() const
{
    std::vector<PaletteGroupRemapParams> list;
    list.reserve(groups.size());
    for (const auto& group : groups)
        list.push_back(group->GetRemapParams());
    return list;
}

Palette Palette::copyWithRecipes(const std::vector<PaletteGroupRemapParams>& recipes) const
{
    if (recipes.size() != groups.size())
        throw std::runtime_error(QStringLiteral("%1 recipes were given for a palette of %2 groups; a palette "
                                                "takes one recipe per group.")
                                     .arg(recipes.size())
                                     .arg(groups.size())
                                     .toStdString());
    Palette copy;
    // The same values at the same positions: the index of values carries over as it is.
    copy.colorPositions = colorPositions;
    // One allocation for all the copies, as colors read from an image share one.
    auto batch = std::make_shared<std::vector<PaletteColor>>();
    batch->reserve(colors.size());
    for (const auto& color : colors)
        batch->push_back(*color);
    copy.colors.reserve(colors.size());
    for (PaletteColor& color : *batch)
        copy.colors.emplace_back(batch, &color);

    // A member is the palette color of its value as a rule; any other object a group holds gets
    // one copy of its own, so that the copy's groups share objects exactly where these do.
    std::unordered_map<const PaletteColor*, std::shared_ptr<PaletteColor>> others;
    const auto copyOf = [&](const std::shared_ptr<PaletteColor>& member) {
        const quint32* position = colorPositions.find(member->rgba());
        if (position && colors[*position] == member)
            return copy.colors[*position];
        std::shared_ptr<PaletteColor>& made = others[member.get()];
        if (!made)
            made = std::make_shared<PaletteColor>(*member);
        return made;
    };
    copy.groups.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        members.reserve(groups[g]->members().size());
        for (const auto& member : groups[g]->members())
            members.push_back(copyOf(member));
        copy.groups.push_back(std::make_shared<PaletteGroup>(std::move(members), recipes[g]));
    }
    return copy;
}
