#pragma once

#include <memory>
#include <vector>

class PaletteColor;
class PaletteGroup;

/// What the artist has selected: colors picked in the views (in the order they were picked) and
/// the group whose recipe the editor edits. The two are independent: picking colors leaves the
/// edited group, and a group is edited with no color picked.
///
/// Fully transparent colors are never selectable: they are not visible in any view.
class ColorSelection
{
public:
    /// The picked colors, in the order they were picked.
    const std::vector<std::shared_ptr<PaletteColor>>& colors() const { return picked; }
    bool hasColors() const { return !picked.empty(); }
    /// The edited group, or an empty handle.
    const std::shared_ptr<PaletteGroup>& group() const { return edited; }

    /// Picks the color (or drops it, when it was picked). Without `additive` the colors picked
    /// before are dropped first; an empty handle then only drops them.
    void pick(const std::shared_ptr<PaletteColor>& color, bool additive);
    /// The same for each of the colors, in their order.
    void pick(const std::vector<std::shared_ptr<PaletteColor>>& colors, bool additive);
    /// Drops every picked color.
    void clearColors() { picked.clear(); }
    /// Of the given colors, those not picked, in their order.
    std::vector<std::shared_ptr<PaletteColor>>
    unpicked(const std::vector<std::shared_ptr<PaletteColor>>& all) const;

    /// Makes the group the edited one (an empty handle: nothing is edited).
    void setGroup(std::shared_ptr<PaletteGroup> group) { edited = std::move(group); }

private:
    void toggle(const std::shared_ptr<PaletteColor>& color);

    std::vector<std::shared_ptr<PaletteColor>> picked;
    std::shared_ptr<PaletteGroup> edited;
};
