#pragma once

// A color group kept the plain way: members in a list, membership in an ordered map, centroid
// sums with the math library's cosine and sine of every member's hue, and every member remapped
// against the group's centroid as the RGB color it is. PaletteGroup, and the palette's moves of
// many colors at once, must answer exactly as this does, down to the bits of every color.

#include "model/PaletteGroup.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace oracle {

class Group
{
public:
    using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

    explicit Group(ColorList list)
    {
        for (const auto& color : list)
            if (color) {
                colors.push_back(color);
                index[color->GetColor().rgba()] = color; // the later of two equal values wins
            }
        update();
    }

    void addColor(const std::shared_ptr<PaletteColor>& color)
    {
        if (!color || index.count(color->GetColor().rgba()))
            return;
        colors.push_back(color);
        index[color->GetColor().rgba()] = color;
        update();
    }

    void removeColor(const std::shared_ptr<PaletteColor>& color)
    {
        const auto found = std::find(colors.begin(), colors.end(), color);
        if (color && found != colors.end()) {
            if (colors.size() == 1)
                throw std::runtime_error("Cannot remove the last color from a group!");
            index.erase(color->GetColor().rgba());
            colors.erase(found);
        }
        update();
    }

    bool contains(const QColor& color) const { return index.count(color.rgba()) != 0; }
    const ColorList& members() const { return colors; }
    int count() const { return int(colors.size()); }
    PaletteGroupRemapParams& params() { return recipe; }
    const PaletteGroupRemapParams& params() const { return recipe; }
    void setParams(const PaletteGroupRemapParams& params)
    {
        recipe = params;
        update();
    }
    // The key color's shifts, the short way round the hue circle.
    void setKey(const QColor& keyColor)
    {
        const QColor key = keyColor.toHsv();
        const QColor centroid = originalCentroid.toHsv();
        float hueShift = float(key.hueF() - centroid.hueF());
        while (hueShift < -0.5f)
            hueShift += 1.0f;
        while (hueShift > 0.5f)
            hueShift -= 1.0f;
        recipe.hueShift = hueShift;
        recipe.saturationShift = float(key.saturationF() - centroid.saturationF());
        recipe.valueShift = float(key.valueF() - centroid.valueF());
        update();
    }
    QColor centroid() const { return originalCentroid; }
    QColor remapCentroid() const { return shiftedCentroid; }

    void update()
    {
        const double twoPi = 6.283185307179586476925286766559;
        if (colors.empty()) {
            originalCentroid = PaletteColor::colorFromHsv(0, 0, 0);
        } else {
            double c = 0, s = 0, saturation = 0, value = 0;
            for (const auto& color : colors) {
                const QColor hsv = color->GetColor().toHsv();
                c += std::cos(twoPi * hsv.hueF());
                s += std::sin(twoPi * hsv.hueF());
                saturation += hsv.saturationF();
                value += hsv.valueF();
            }
            const double n = double(colors.size());
            originalCentroid = PaletteColor::colorFromHsv(
                PaletteColor::normalizeH(float(std::atan2(s, c) / twoPi)),
                PaletteColor::normalizeS(float(saturation / n)), PaletteColor::normalizeV(float(value / n)));
        }
        const QColor key = originalCentroid.toHsv();
        shiftedCentroid = PaletteColor::colorFromHsv(
            PaletteColor::normalizeH(float(key.hueF() + double(recipe.hueShift))),
            PaletteColor::normalizeS(float(key.saturationF() + double(recipe.saturationShift))),
            PaletteColor::normalizeV(float(key.valueF() + double(recipe.valueShift))));
        for (const auto& color : colors)
            color->SetRemapParams(originalCentroid, recipe);
    }

private:
    ColorList colors;
    std::map<QRgb, std::shared_ptr<PaletteColor>> index;
    PaletteGroupRemapParams recipe;
    QColor originalCentroid;
    QColor shiftedCentroid;
};

} // namespace oracle
