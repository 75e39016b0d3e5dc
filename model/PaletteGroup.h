#pragma once

#include "model/PaletteColor.h"
#include "model/PaletteGroupRemapParams.h"
#include "model/RgbLookup.h"

#include <QColor>
#include <QRgb>

#include <memory>
#include <unordered_map>
#include <vector>

// A color group: its members in order (the order of the group in palette images and index
// images), a membership index by ARGB value, the recolor recipe and two centroids. The original
// centroid is the circular-hue average of the members and the group's key color; the remap
// centroid is that average moved by the recipe's shifts. Every public change of membership or
// recipe recomputes both centroids and every member's remapped color.
class PaletteGroup
{
public:
    /// A group of the given colors, in the given order (empty handles are skipped), with the
    /// reset recipe; centroids and remapped colors are computed.
    explicit PaletteGroup(std::vector<std::shared_ptr<PaletteColor>> colors);
    /// The same with the given recipe: centroids and remapped colors are computed once, with it.
    PaletteGroup(std::vector<std::shared_ptr<PaletteColor>> colors, PaletteGroupRemapParams recipe);

    /// Appends the color unless a member already has its value; then recomputes.
    void AddColor(std::shared_ptr<PaletteColor> color);
    /// Removes this very object if it is a member, then recomputes (also when it was not one).
    /// Throws std::runtime_error, changing nothing, if it is the only member.
    void RemoveColor(std::shared_ptr<PaletteColor> color);
    /// Whether a member has the color's ARGB value.
    bool ContainsColor(const QColor& color) const;
    /// The members, in group order.
    std::vector<std::shared_ptr<PaletteColor>> GetAllColors() const { return colors; }
    /// The members, in group order, without a copy: valid until the group changes.
    const std::vector<std::shared_ptr<PaletteColor>>& members() const { return colors; }
    /// The number of members.
    int GetColorCount() const { return static_cast<int>(colors.size()); }

    /// The recipe, for editing in place; call UpdateRemaps() after changing it.
    PaletteGroupRemapParams& GetRemapParams() { return remapParams; }
    const PaletteGroupRemapParams& GetRemapParams() const { return remapParams; }
    /// Replaces the whole recipe, then recomputes.
    void SetRemapParams(PaletteGroupRemapParams params);
    /// Sets the three shifts so that the remap centroid lands on the key color; scales and the
    /// transparent switch are kept. Then recomputes.
    void SetRemapParams(QColor keyColor);

    /// Recomputes the centroids, then every member's remapped color.
    void UpdateRemaps();
    /// Recomputes every member's remapped color against the current original centroid only.
    void updateRemaps();
    /// The members' remapped ARGB values, in member order, that SetRemapParams(recipe) would
    /// give them, worked out without changing the group (PaletteColor::remappedUnder): once per
    /// member, against the original centroid, which a recipe does not move.
    std::vector<QRgb> remappedValuesUnder(const PaletteGroupRemapParams& recipe) const;

    /// The members' average color, opaque; black for an empty group.
    QColor GetOriginalColorCentroid() const { return originalCentroid; }
    /// The original centroid moved by the recipe's shifts.
    QColor GetRemapColorCentroid() const { return remapCentroid; }

private:
    friend class Palette;
    friend class PaletteGrouping;

    // Returns the original centroid's HSV readings, which the remaps start from.
    PaletteColor::HsvReading calculateCentroids();
    void updateRemaps(const PaletteColor::HsvReading& centroid);

    // A member entry at a position of the member list, with its value (read when the entry was
    // made, so that putting entries back reads no color object).
    struct MemberAt
    {
        quint32 position;
        QRgb value;
        std::shared_ptr<PaletteColor> color;
    };
    // Whether replaceMembers can take these entries: both lists in rising positions, each
    // leaving entry naming the very member at its position, each joining one inside the list
    // that results and of a value that no staying member has.
    bool canReplaceMembers(const std::vector<MemberAt>& leaving, const std::vector<MemberAt>& joining) const;
    // Puts back a recorded membership: the `leaving` entries (positions in the list as it is)
    // leave, the `joining` ones (positions in the list as it becomes) take their places, the
    // others keep their order; then the recipe and one recompute. Only for groups that list no
    // value twice.
    void replaceMembers(const std::vector<MemberAt>& leaving, const std::vector<MemberAt>& joining,
                        const PaletteGroupRemapParams& recipe);

    // Palette moves thousands of colors at once; these change membership without the
    // recompute, which Palette then does once per group it touched. Between the first
    // detachColor and flushDetached, `colors` still holds the detached entries.
    bool detachColor(const std::shared_ptr<PaletteColor>& color);
    void flushDetached();
    int liveColorCount() const { return static_cast<int>(colors.size()) - detachedCount; }
    bool attachColor(const std::shared_ptr<PaletteColor>& color);

    std::vector<std::shared_ptr<PaletteColor>> colors;
    // Membership by ARGB value: each value's entry holds the position in `colors` of the member
    // it names (for a value listed twice, the later one). A value can be listed without an
    // entry: removing one of two members of one value removes the value.
    RgbLookup colorIndex;
    PaletteGroupRemapParams remapParams;
    QColor originalCentroid;
    QColor remapCentroid;

    // Whether `colors` may list a value twice (only a constructor list can); until then every
    // member is the one its value's entry names, and detaching one marks its position.
    bool mayRepeat = false;
    std::vector<char> detachedAt;
    // How often each object was detached, kept instead when values may repeat.
    std::unordered_map<const PaletteColor*, int> detached;
    int detachedCount = 0;
};
