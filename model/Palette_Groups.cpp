#include "model/Palette.h"

#include "model/RgbLookup.h"

#include <algorithm>
#include <stdexcept>

void Palette::takeOutOfGroups(const std::vector<std::shared_ptr<PaletteColor>>& list,
                              const PaletteGroup* keep)
{
    if (list.empty() || groups.empty())
        return;

    const std::size_t groupCount = groups.size();
    std::vector<char> dropped(groupCount, 0);
    // The step at which each group last lost a color (0: untouched), for the recompute order.
    std::vector<std::size_t> lastChange(groupCount, 0);
    std::size_t changes = 0;

    // Asking every group about every listed color costs list x groups lookups; past the
    // palette's size it is cheaper to note once which group holds each value first. Groups
    // only lose colors here, so no group before the noted one can come to hold the value.
    std::size_t memberCount = 0;
    for (const auto& group : groups)
        memberCount += group->colorIndex.size();
    const bool indexed = list.size() * groupCount > memberCount;
    RgbLookup firstHolder(indexed ? memberCount : 0);
    if (indexed) {
        std::vector<QRgb> values;
        for (std::size_t g = 0; g < groupCount; ++g) {
            values.clear();
            appendMemberValues(*groups[g], values);
            for (QRgb value : values)
                firstHolder.insert(value, quint32(g));
        }
    }

    for (const auto& color : list) {
        if (!color)
            continue;
        const QRgb value = color->GetColor().rgba();
        std::size_t g = 0;
        if (indexed) {
            const quint32* noted = firstHolder.find(value);
            if (!noted)
                continue;
            g = *noted;
        }
        while (g < groupCount && (dropped[g] || !groups[g]->colorIndex.contains(value)))
            ++g;
        if (g == groupCount || groups[g].get() == keep)
            continue;

        PaletteGroup& group = *groups[g];
        if (group.liveColorCount() == 1) {
            dropped[g] = 1;
            continue;
        }
        group.detachColor(color);
        lastChange[g] = ++changes;
    }

    // A dropped group may have lost colors before it lost its last one; whoever still holds
    // it sees it recomputed as it was when it left the palette. Groups are recomputed in the
    // order of their last change, as one-at-a-time moves would leave them: that order decides
    // the remapped color of a color that two groups list (only lists with repeats make one).
    std::vector<std::size_t> changed;
    for (std::size_t g = 0; g < groupCount; ++g)
        if (lastChange[g] != 0)
            changed.push_back(g);
    std::sort(changed.begin(), changed.end(),
              [&](std::size_t a, std::size_t b) { return lastChange[a] < lastChange[b]; });
    for (std::size_t g : changed) {
        groups[g]->flushDetached();
        groups[g]->UpdateRemaps();
    }

    std::size_t kept = 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (dropped[g])
            continue;
        if (kept != g)
            groups[kept] = std::move(groups[g]);
        ++kept;
    }
    groups.resize(kept);
}

std::shared_ptr<PaletteGroup> Palette::CreateGroup(const std::vector<std::shared_ptr<PaletteColor>>& list)
{
    takeOutOfGroups(list, nullptr);
    auto group = std::make_shared<PaletteGroup>(list);
    groups.push_back(group);
    return group;
}

void Palette::AppendGroup(const std::vector<std::shared_ptr<PaletteColor>>& list,
                          std::shared_ptr<PaletteGroup> target)
{
    if (!target)
        throw std::runtime_error("Cannot add colors to a group that does not exist!");
    takeOutOfGroups(list, target.get());
    bool added = false;
    for (const auto& color : list)
        added = target->attachColor(color) || added;
    if (added)
        target->UpdateRemaps();
}

void Palette::removeEmptyGroups()
{
    groups.erase(std::remove_if(
                     groups.begin(), groups.end(),
                     [](const std::shared_ptr<PaletteGroup>& group) { return group->GetColorCount() == 0; }),
                 groups.end());
}

std::shared_ptr<PaletteGroup> Palette::CreateOrphanGroup()
{
    std::size_t memberCount = 0;
    for (const auto& group : groups)
        memberCount += group->colorIndex.size();
    RgbLookup grouped(memberCount);
    std::vector<QRgb> values;
    for (const auto& group : groups) {
        values.clear();
        appendMemberValues(*group, values);
        for (QRgb value : values)
            grouped.insert(value, 0);
    }

    std::vector<std::shared_ptr<PaletteColor>> orphans;
    for (const auto& color : colors)
        if (!grouped.contains(color->GetColor().rgba()))
            orphans.push_back(color);
    if (orphans.empty())
        return nullptr;

    // No orphan is in a group, so there is nothing to take out first.
    auto group = std::make_shared<PaletteGroup>(std::move(orphans));
    groups.push_back(group);
    return group;
}
