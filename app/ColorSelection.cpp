/*
 * Keeps the picked colors as an ordered list in which picking a color again drops it. Colors are
 * told apart by object, not by value, and only visible ones enter the list, so it holds no empty
 * handle between calls.
 */
#include "app/ColorSelection.h"

#include "model/PaletteColor.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

bool isSelectable(const std::shared_ptr<PaletteColor>& color)
{
    return color && color->GetColor().alphaF() > 0;
}

} // namespace

void ColorSelection::toggle(const std::shared_ptr<PaletteColor>& color)
{
    if (!isSelectable(color))
        return;
    const auto found = std::find(picked.begin(), picked.end(), color);
    if (found != picked.end())
        picked.erase(found);
    else
        picked.push_back(color);
}

void ColorSelection::pick(const std::shared_ptr<PaletteColor>& color, bool additive)
{
    if (!additive)
        picked.clear();
    toggle(color);
}

// A color listed twice is toggled twice. With A and B picked, adding B, C, B leaves a hole at B's
// place, puts C at position 2 and B at 3, and closes to A, C, B, just as single toggles would.
void ColorSelection::pick(const std::vector<std::shared_ptr<PaletteColor>>& colors, bool additive)
{
    if (!additive)
        picked.clear();

    // Select All on a big sheet toggles tens of thousands of colors: toggle through an index of
    // positions and leave holes, closed once at the end, instead of searching the list each time.
    std::unordered_map<const PaletteColor*, size_t> position;
    for (size_t i = 0; i < picked.size(); ++i)
        position.emplace(picked[i].get(), i);
    for (const auto& color : colors) {
        if (!isSelectable(color))
            continue;
        const auto found = position.find(color.get());
        if (found != position.end()) {
            picked[found->second] = nullptr;
            position.erase(found);
        } else {
            // New colors go to the end and never fill a hole, so the positions already in the
            // index stay right.
            position.emplace(color.get(), picked.size());
            picked.push_back(color);
        }
    }
    picked.erase(std::remove(picked.begin(), picked.end(), nullptr), picked.end());
}

std::vector<std::shared_ptr<PaletteColor>>
ColorSelection::unpicked(const std::vector<std::shared_ptr<PaletteColor>>& all) const
{
    std::unordered_set<const PaletteColor*> selected;
    for (const auto& color : picked)
        selected.insert(color.get());
    std::vector<std::shared_ptr<PaletteColor>> rest;
    for (const auto& color : all)
        if (selected.count(color.get()) == 0)
            rest.push_back(color);
    return rest;
}
