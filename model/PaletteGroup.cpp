#include "model/PaletteGroup.h"

#include "model/Prefetch.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double twoPi = 6.283185307179586476925286766559;

// Hue readings come in hundredths of a degree, so a group's hues take at most 36,000 values.
// Their cosines and sines are worked out once, by the very expressions of the centroid sum;
// a hue that is not one of them (-1, for gray) is worked out where it is met.
class HueCircle
{
public:
    static constexpr int steps = 36000;

    HueCircle() : points(steps)
    {
        for (int k = 0; k < steps; ++k) {
            const double hue = k / double(steps);
            points[std::size_t(k)] = {std::cos(twoPi * hue), std::sin(twoPi * hue)};
        }
    }

    void add(double hue, double& cosSum, double& sinSum) const
    {
        const double scaled = hue * steps;
        if (scaled >= 0.0 && scaled < steps) {
            const int k = int(scaled + 0.5);
            if (k < steps && k / double(steps) == hue) {
                const Point& point = points[std::size_t(k)];
                cosSum += point.cosine;
                sinSum += point.sine;
                return;
            }
        }
        cosSum += std::cos(twoPi * hue);
        sinSum += std::sin(twoPi * hue);
    }

private:
    // A hue's cosine and sine side by side: the members' hues hit the table at random, and one
    // cache line then serves both.
    struct Point
    {
        double cosine;
        double sine;
    };
    std::vector<Point> points;
};
} // namespace

PaletteGroup::PaletteGroup(std::vector<std::shared_ptr<PaletteColor>> members)
    : PaletteGroup(std::move(members), PaletteGroupRemapParams{})
{
}

PaletteGroup::PaletteGroup(std::vector<std::shared_ptr<PaletteColor>> members, PaletteGroupRemapParams recipe)
    : colors(std::move(members)), remapParams(recipe)
{
    colors.erase(std::remove(colors.begin(), colors.end(), nullptr), colors.end());
    colorIndex = RgbLookup(colors.size());
    forEachFetchedAhead(colors, [this](std::size_t i, const PaletteColor& color) {
        *colorIndex.insert(color.GetColor().rgba(), quint32(i)).first = quint32(i);
    });
    mayRepeat = colorIndex.size() != colors.size();
    UpdateRemaps();
}

void PaletteGroup::AddColor(std::shared_ptr<PaletteColor> color)
{
    if (attachColor(color))
        UpdateRemaps();
}

void PaletteGroup::RemoveColor(std::shared_ptr<PaletteColor> color)
{
    const auto found = std::find(colors.begin(), colors.end(), color);
    if (color && found != colors.end()) {
        if (colors.size() == 1)
            throw std::runtime_error(
                QCoreApplication::translate("Palette", "Cannot remove the last color from a group!")
                    .toStdString());
        const auto removed = quint32(found - colors.begin());
        colorIndex.erase(color->GetColor().rgba());
        colors.erase(found);
        colorIndex.updatePayloads(
            [removed](quint32 position) { return position > removed ? position - 1 : position; });
    }
    UpdateRemaps();
}

bool PaletteGroup::ContainsColor(const QColor& color) const
{
    return colorIndex.contains(color.rgba());
}

void PaletteGroup::SetRemapParams(PaletteGroupRemapParams params)
{
    remapParams = params;
    UpdateRemaps();
}

void PaletteGroup::SetRemapParams(QColor keyColor)
{
    const QColor key = keyColor.toHsv();
    const QColor centroid = originalCentroid.toHsv();

    float hueShift = static_cast<float>(key.hueF() - centroid.hueF());
    while (hueShift < -0.5f)
        hueShift += 1.0f;
    while (hueShift > 0.5f)
        hueShift -= 1.0f;

    remapParams.hueShift = hueShift;
    remapParams.saturationShift = static_cast<float>(key.saturationF() - centroid.saturationF());
    remapParams.valueShift = static_cast<float>(key.valueF() - centroid.valueF());
    UpdateRemaps();
}

void PaletteGroup::UpdateRemaps()
{
    updateRemaps(calculateCentroids());
}

void PaletteGroup::updateRemaps()
{
    updateRemaps(PaletteColor::hsvReadingOf(originalCentroid));
}

void PaletteGroup::updateRemaps(const PaletteColor::HsvReading& centroid)
{
    // Read once for the group rather than once per member: every member starts from the same
    // numbers.
    forEachFetchedAhead(
        colors, [&](std::size_t, PaletteColor& color) { color.SetRemapParams(centroid, remapParams); });
}

std::vector<QRgb> PaletteGroup::remappedValuesUnder(const PaletteGroupRemapParams& recipe) const
{
    // The readings updateRemaps() starts from after calculateCentroids(), which gives the same
    // original centroid for the same members.
    const PaletteColor::HsvReading centroid = PaletteColor::hsvReadingOf(originalCentroid);
    std::vector<QRgb> values(colors.size());
    forEachFetchedAhead(colors, [&](std::size_t i, const PaletteColor& color) {
        values[i] = color.remappedUnder(centroid, recipe).rgba();
    });
    return values;
}

PaletteColor::HsvReading PaletteGroup::calculateCentroids()
{
    if (colors.empty()) {
        originalCentroid = PaletteColor::colorFromHsv(0.0f, 0.0f, 0.0f);
    } else {
        // Hue is an angle: averaging it as a plain number would put the mean of a red at 0.95
        // and one at 0.05 in cyan, so the mean is taken on the unit circle.
        static const HueCircle circle;
        double cosSum = 0.0, sinSum = 0.0, saturationSum = 0.0, valueSum = 0.0;
        forEachFetchedAhead(colors, [&](std::size_t, const PaletteColor& color) {
            const PaletteColor::HsvReading& hsv = color.GetHsvReading();
            circle.add(hsv.hue, cosSum, sinSum);
            saturationSum += hsv.saturation;
            valueSum += hsv.value;
        });
        const double count = double(colors.size());
        const float hue = PaletteColor::normalizeH(static_cast<float>(std::atan2(sinSum, cosSum) / twoPi));
        const float saturation = PaletteColor::normalizeS(static_cast<float>(saturationSum / count));
        const float value = PaletteColor::normalizeV(static_cast<float>(valueSum / count));
        originalCentroid = PaletteColor::colorFromHsv(hue, saturation, value);
    }

    const PaletteColor::HsvReading centroid = PaletteColor::hsvReadingOf(originalCentroid);
    remapCentroid = PaletteColor::colorFromHsv(
        PaletteColor::normalizeH(static_cast<float>(centroid.hue + double(remapParams.hueShift))),
        PaletteColor::normalizeS(
            static_cast<float>(centroid.saturation + double(remapParams.saturationShift))),
        PaletteColor::normalizeV(static_cast<float>(centroid.value + double(remapParams.valueShift))));
    return centroid;
}

bool PaletteGroup::detachColor(const std::shared_ptr<PaletteColor>& color)
{
    if (!color)
        return false;
    const QRgb value = color->GetColor().rgba();
    const quint32* indexed = colorIndex.find(value);
    if (!mayRepeat) {
        if (!indexed || colors[*indexed] != color)
            return false;
        if (detachedAt.empty())
            detachedAt.assign(colors.size(), 0);
        detachedAt[*indexed] = 1;
        colorIndex.erase(value);
        ++detachedCount;
        return true;
    }

    bool member = indexed && colors[*indexed] == color;
    if (!member) {
        // The object may still be listed although its value's entry names another object.
        const auto listed = std::count(colors.begin(), colors.end(), color);
        const auto it = detached.find(color.get());
        member = listed > (it == detached.end() ? 0 : it->second);
    }
    if (!member)
        return false;
    colorIndex.erase(value);
    ++detached[color.get()];
    ++detachedCount;
    return true;
}

void PaletteGroup::flushDetached()
{
    if (detachedCount == 0)
        return;
    // Dropping the first occurrences is what removing the objects one by one would do. Every
    // detached value lost its entry, so the entries left all name members that stay.
    std::vector<quint32> movedTo(colors.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (mayRepeat) {
            const auto it = detached.find(colors[i].get());
            if (it != detached.end() && it->second > 0) {
                --it->second;
                continue;
            }
        } else if (detachedAt[i]) {
            continue;
        }
        movedTo[i] = quint32(kept);
        if (kept != i)
            colors[kept] = std::move(colors[i]);
        ++kept;
    }
    colors.resize(kept);
    colorIndex.updatePayloads([&movedTo](quint32 position) { return movedTo[position]; });
    detached.clear();
    detachedAt.clear();
    detachedCount = 0;
}

bool PaletteGroup::attachColor(const std::shared_ptr<PaletteColor>& color)
{
    if (!color)
        return false;
    if (!colorIndex.insert(color->GetColor().rgba(), quint32(colors.size())).second)
        return false;
    colors.push_back(color);
    return true;
}

bool PaletteGroup::canReplaceMembers(const std::vector<MemberAt>& leaving,
                                     const std::vector<MemberAt>& joining) const
{
    const auto rising = [](const MemberAt& a, const MemberAt& b) { return a.position >= b.position; };
    if (mayRepeat || leaving.size() > colors.size() ||
        std::adjacent_find(leaving.begin(), leaving.end(), rising) != leaving.end() ||
        std::adjacent_find(joining.begin(), joining.end(), rising) != joining.end())
        return false;
    const std::size_t count = colors.size() - leaving.size() + joining.size();
    if (!joining.empty() && joining.back().position >= count)
        return false;
    const bool membersInPlace = std::all_of(leaving.begin(), leaving.end(), [this](const MemberAt& entry) {
        return entry.position < colors.size() && colors[entry.position] == entry.color;
    });
    if (!membersInPlace)
        return false;
    // A joining value that a staying member has already would be listed twice.
    std::vector<QRgb> leavingValues;
    for (const MemberAt& entry : leaving)
        leavingValues.push_back(entry.value);
    std::sort(leavingValues.begin(), leavingValues.end());
    return std::none_of(joining.begin(), joining.end(), [&](const MemberAt& entry) {
        return colorIndex.contains(entry.value) &&
               !std::binary_search(leavingValues.begin(), leavingValues.end(), entry.value);
    });
}

void PaletteGroup::replaceMembers(const std::vector<MemberAt>& leaving, const std::vector<MemberAt>& joining,
                                  const PaletteGroupRemapParams& recipe)
{
    // Members that stay are moved, not copied: a copy would touch each one's control block,
    // which lies far away in memory, and a group can have tens of thousands of members.
    const std::size_t count = colors.size() - leaving.size() + joining.size();
    std::vector<std::shared_ptr<PaletteColor>> next;
    next.reserve(count);
    std::vector<quint32> movedTo(colors.size());
    auto leaves = leaving.begin();
    auto joins = joining.begin();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (leaves != leaving.end() && leaves->position == i) {
            ++leaves;
            continue;
        }
        while (joins != joining.end() && joins->position == next.size())
            next.push_back((joins++)->color);
        movedTo[i] = quint32(next.size());
        next.push_back(std::move(colors[i]));
    }
    while (joins != joining.end())
        next.push_back((joins++)->color);

    for (const MemberAt& entry : leaving)
        colorIndex.erase(entry.value);
    colorIndex.updatePayloads([&movedTo](quint32 position) { return movedTo[position]; });
    for (const MemberAt& entry : joining)
        *colorIndex.insert(entry.value, entry.position).first = entry.position;
    colors = std::move(next);
    remapParams = recipe;
    UpdateRemaps();
}
