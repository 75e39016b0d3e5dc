#include "model/Palette.h"

#include "model/ArgbRowReader.h"
#include "model/RgbLookup.h"

#include <stdexcept>

void Palette::Reset()
{
    groups.clear();
    if (!colors.empty())
        groups.push_back(std::make_shared<PaletteGroup>(colors));
}

void Palette::ResetRemaps()
{
    for (const auto& group : groups)
        group->SetRemapParams(PaletteGroupRemapParams {});
}

void Palette::AddImageColors(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0)
        return;

    // colorIndex is the record, but a flat table answers "seen it?" for a pixel far faster.
    RgbLookup known(colors.size());
    for (const auto& color : colors)
        known.insert(color->GetColor().rgba(), 0);

    ArgbRowReader reader(image);
    QRgb previous = 0; // transparent, so it never needs adding
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reader.row(y);
        for (int x = 0; x < width; ++x) {
            const QRgb value = row[x];
            if (value == previous)
                continue;
            previous = value;
            if (qAlpha(value) == 0 || !known.insert(value, 0).second)
                continue;
            auto color = std::make_shared<PaletteColor>(reader.color(x, y, value));
            colorIndex.emplace(value, color);
            colors.push_back(std::move(color));
        }
    }
}

std::shared_ptr<PaletteColor> Palette::addPaletteColor(const QColor& color)
{
    const QRgb value = color.rgba();
    const auto found = colorIndex.find(value);
    if (found != colorIndex.end())
        return found->second;
    auto created = std::make_shared<PaletteColor>(color);
    colorIndex.emplace(value, created);
    colors.push_back(created);
    return created;
}

std::shared_ptr<PaletteColor> Palette::GetPaletteColor(const QColor& color) const
{
    const auto found = colorIndex.find(color.rgba());
    return found == colorIndex.end() ? nullptr : found->second;
}

PaletteColor* Palette::GetPaletteColorPtr(const QColor& color) const
{
    return GetPaletteColor(color).get();
}

std::shared_ptr<PaletteGroup> Palette::GetPaletteGroupContainingColor(const QColor& color) const
{
    for (const auto& group : groups)
        if (group->ContainsColor(color))
            return group;
    return nullptr;
}

std::shared_ptr<PaletteGroup> Palette::GetPaletteGroup(int index) const
{
    if (index < 0 || index >= GetPaletteGroupCount())
        throw std::runtime_error("Group index out of range!");
    return groups[std::size_t(index)];
}

std::vector<std::shared_ptr<PaletteColor>> Palette::getSpacedColorList() const
{
    std::size_t length = groups.size();
    for (const auto& group : groups)
        length += group->colors.size();
    std::vector<std::shared_ptr<PaletteColor>> list;
    list.reserve(length);
    for (const auto& group : groups) {
        list.insert(list.end(), group->colors.begin(), group->colors.end());
        list.push_back(nullptr);
    }
    return list;
}
