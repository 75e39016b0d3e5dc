#include "model/Palette.h"

#include "model/ArgbRowReader.h"
#include "model/RgbLookup.h"

#include <algorithm>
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
        group->SetRemapParams(PaletteGroupRemapParams{});
}

namespace {

// Appends to `colors` the colors of these values.
void appendColors(const std::vector<QRgb>& values, std::vector<std::shared_ptr<PaletteColor>>& colors)
{
    if (values.empty())
        return;
    // One allocation for the whole batch, which the colors' handles share: a color object of its
    // own costs half as much again in allocation and reference count, and an image of millions
    // of colors would spend gigabytes on it. A batch is freed when no handle to any of its
    // colors is left, which is when the palette and its history drop them all.
    auto batch = std::make_shared<std::vector<PaletteColor>>();
    batch->reserve(values.size());
    for (const QRgb value : values)
        batch->emplace_back(QColor::fromRgba(value));
    const std::size_t needed = colors.size() + values.size();
    if (needed > colors.capacity())
        colors.reserve(std::max(needed, 2 * colors.capacity()));
    for (PaletteColor& color : *batch)
        colors.emplace_back(batch, &color);
}

} // namespace

void Palette::AddImageColors(const QImage& image)
{
    AddImageColors(image, nullptr);
}

bool Palette::AddImageColors(const QImage& image, const std::function<bool(int rowsDone)>& keepGoing)
{
    // Pixels read between two questions: often enough for a progress bar, rare enough to cost
    // nothing.
    constexpr qint64 pixelsPerQuestion = qint64(1) << 20;
    qint64 pixelsSinceQuestion = 0;
    const int width = image.width();
    const int height = image.height();
    // The new values are indexed at the positions they will take as they are found, and their
    // colors made together once they are all known.
    std::vector<QRgb> added;
    try {
        ArgbRowReader reader(image);
        QRgb previous = 0; // transparent, so it never needs adding
        for (int y = 0; y < height; ++y) {
            if (keepGoing && pixelsSinceQuestion >= pixelsPerQuestion) {
                pixelsSinceQuestion = 0;
                if (!keepGoing(y)) {
                    for (const QRgb value : added)
                        colorPositions.erase(value);
                    return false;
                }
            }
            pixelsSinceQuestion += width;
            const QRgb* row = reader.row(y);
            for (int x = 0; x < width; ++x) {
                const QRgb value = row[x];
                if (value == previous)
                    continue;
                previous = value;
                if (qAlpha(value) != 0 &&
                    colorPositions.insert(value, quint32(colors.size() + added.size())).second)
                    added.push_back(value);
            }
        }
        appendColors(added, colors);
    } catch (...) {
        for (const QRgb value : added)
            colorPositions.erase(value);
        throw;
    }
    return true;
}

std::shared_ptr<PaletteColor> Palette::addPaletteColor(const QColor& color)
{
    const QRgb value = color.rgba();
    if (const quint32* position = colorPositions.find(value))
        return colors[*position];
    return appendColor(color, value);
}

std::vector<std::shared_ptr<PaletteColor>> Palette::takeLastColors(int count)
{
    if (count < 0 || count > GetPaletteColorCount())
        throw std::runtime_error("Palette color count out of range");
    const auto first = colors.end() - count;
    std::vector<std::shared_ptr<PaletteColor>> taken(first, colors.end());
    for (const auto& color : taken)
        colorPositions.erase(color->GetColor().rgba());
    colors.erase(first, colors.end());
    return taken;
}

void Palette::appendColorObjects(const std::vector<std::shared_ptr<PaletteColor>>& added)
{
    // Room first, so that nothing can fail once the values are indexed.
    colors.reserve(colors.size() + added.size());
    std::size_t inserted = 0;
    for (; inserted < added.size(); ++inserted) {
        const auto& color = added[inserted];
        if (!color ||
            !colorPositions.insert(color->GetColor().rgba(), quint32(colors.size() + inserted)).second)
            break;
    }
    if (inserted < added.size()) {
        for (std::size_t i = 0; i < inserted; ++i)
            colorPositions.erase(added[i]->GetColor().rgba());
        throw std::runtime_error("Palette color already present");
    }
    colors.insert(colors.end(), added.begin(), added.end());
}

std::shared_ptr<PaletteColor> Palette::appendColor(const QColor& color, QRgb value)
{
    auto created = std::make_shared<PaletteColor>(color);
    colorPositions.insert(value, quint32(colors.size()));
    colors.push_back(created);
    return created;
}

std::shared_ptr<PaletteColor> Palette::GetPaletteColor(const QColor& color) const
{
    const quint32* position = colorPositions.find(color.rgba());
    return position ? colors[*position] : nullptr;
}

PaletteColor* Palette::GetPaletteColorPtr(const QColor& color) const
{
    // No handle is copied: callers that only look take no share of the color.
    const quint32* position = colorPositions.find(color.rgba());
    return position ? colors[*position].get() : nullptr;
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

void Palette::appendMemberValues(const PaletteGroup& group, std::vector<QRgb>& values)
{
    // The index's own slots, read in a row, rather than the scattered member objects.
    group.colorIndex.forEach([&values](QRgb value, quint32) { values.push_back(value); });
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
