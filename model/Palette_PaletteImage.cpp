#include "model/Palette.h"

#include "model/ArgbRowReader.h"
#include "model/PaletteImageRuns.h"
#include "model/RgbLookup.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Separates the groups, pads the grid and stands for empty entries. No palette color is ever
// written as this: original colors are visible, remapped ones keep their original's alpha or
// are transparent black.
constexpr QRgb transparentWhite = paletteImageSeparator;

constexpr int metadataFields = paletteImageRecipeFields;

QRgb pixelFromFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return qRgba(int(bits & 0xff), int((bits >> 8) & 0xff), int((bits >> 16) & 0xff), int(bits >> 24));
}

std::array<float, metadataFields> metadataOf(const PaletteGroupRemapParams& params)
{
    return {params.hueShift, params.saturationShift, params.valueShift,
            params.hueScale, params.saturationScale, params.valueScale};
}

// Pixel number k of an image is column k mod width of row k div width. The reader gives whole
// rows; walking a run of pixel numbers keeps the current row so that it is read once.
class PixelWalker
{
public:
    explicit PixelWalker(const QImage& image) : reader(image), width(image.width()) {}

    QRgb at(qint64 k)
    {
        const int y = int(k / width);
        if (y != rowY) {
            row = reader.row(y);
            rowY = y;
        }
        return row[k % width];
    }

private:
    ArgbRowReader reader;
    const int width;
    int rowY = -1;
    const QRgb* row = nullptr;
};

// The recipe fields in metadata order, with the values a palette may bring. The recolor editor
// reaches hue shifts of half a turn either way, saturation and value shifts of 100% (and more,
// one range-button press of 100% at a time) and scales from 0 to about 2.83. Recipes from files
// may go some way beyond that, and a negative scale, which mirrors the colors about the
// centroid, still means something; values past these limits come only from damaged or foreign
// files and would take the arithmetic where it means nothing.
struct FieldRule
{
    const char* name;
    float lowest;
    float highest;
};
constexpr std::array<FieldRule, metadataFields> fieldRules{{
    {QT_TRANSLATE_NOOP("Palette", "hue shift"), -2.0f, 2.0f},
    {QT_TRANSLATE_NOOP("Palette", "saturation shift"), -100.0f, 100.0f},
    {QT_TRANSLATE_NOOP("Palette", "value shift"), -100.0f, 100.0f},
    {QT_TRANSLATE_NOOP("Palette", "hue scale"), -16.0f, 16.0f},
    {QT_TRANSLATE_NOOP("Palette", "saturation scale"), -16.0f, 16.0f},
    {QT_TRANSLATE_NOOP("Palette", "value scale"), -16.0f, 16.0f},
}};

// Why the fields break the rules, or an empty string.
QString fieldsProblem(const std::array<float, metadataFields>& fields, std::size_t group)
{
    for (std::size_t j = 0; j < metadataFields; ++j) {
        const FieldRule& rule = fieldRules[j];
        // Written so that NaN fails too.
        if (!(fields[j] >= rule.lowest && fields[j] <= rule.highest))
            return QCoreApplication::translate("Palette",
                                               "Group %1 has a %2 of %3; it must lie between %4 and %5.")
                .arg(group + 1)
                .arg(QCoreApplication::translate("Palette", rule.name))
                .arg(double(fields[j]))
                .arg(double(rule.lowest))
                .arg(double(rule.highest));
    }
    return QString();
}

PaletteGroupRemapParams recipeOf(const std::array<float, metadataFields>& fields, std::size_t group)
{
    const QString problem = fieldsProblem(fields, group);
    if (!problem.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Invalid recolor settings in the palette metadata! %1")
                .arg(problem)
                .toStdString());
    PaletteGroupRemapParams params;
    params.hueShift = fields[0];
    params.saturationShift = fields[1];
    params.valueShift = fields[2];
    params.hueScale = fields[3];
    params.saturationScale = fields[4];
    params.valueScale = fields[5];
    return params;
}

} // namespace

QString Palette::recipeProblem(const PaletteGroupRemapParams& recipe, int groupNumber)
{
    return fieldsProblem(metadataOf(recipe), std::size_t(qMax(1, groupNumber) - 1));
}

quint64 Palette::paletteImageEntries(bool includeMetadata) const
{
    if (!includeMetadata)
        return colors.size();
    quint64 entries = 0;
    for (const auto& group : groups)
        entries += quint64(group->colors.size()) + 1 + metadataFields;
    return entries;
}

PaletteImageSize Palette::paletteImageSize(bool includeMetadata, bool autosize, int width, int height,
                                           int fitWithin) const
{
    return PaletteImageSize::of(paletteImageEntries(includeMetadata), autosize, width, height, fitWithin);
}

std::unique_ptr<QImage> Palette::SaveToPaletteImage(bool useRemappedColors, bool includeMetadata,
                                                    bool autosize, int width, int height, int fitWithin) const
{
    const std::vector<std::shared_ptr<PaletteColor>> list = includeMetadata ? getSpacedColorList() : colors;
    const quint64 groupCount = includeMetadata ? groups.size() : 0;

    const PaletteImageSize size = paletteImageSize(includeMetadata, autosize, width, height, fitWithin);
    if (size.width > quint64(INT_MAX) || size.height > quint64(INT_MAX))
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Cannot create palette! The palette has too many colors.")
                .toStdString());
    const quint64 imageWidth = size.width;
    const quint64 imageHeight = size.height;

    auto image = std::make_unique<QImage>(int(imageWidth), int(imageHeight), QImage::Format_ARGB32);
    if (image->isNull())
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Cannot create palette! The palette image is too large.")
                .toStdString());
    image->fill(transparentWhite);

    auto pixel = [&](quint64 k) -> QRgb& {
        return reinterpret_cast<QRgb*>(image->scanLine(int(k / imageWidth)))[k % imageWidth];
    };
    for (quint64 k = 0; k < list.size(); ++k) {
        if (const auto& color = list[k])
            pixel(k) = (useRemappedColors ? color->GetRemappedColor() : color->GetColor()).rgba();
    }
    if (includeMetadata) {
        const quint64 base = imageWidth * imageHeight - metadataFields * groupCount;
        for (quint64 g = 0; g < groupCount; ++g) {
            const auto fields = metadataOf(groups[g]->GetRemapParams());
            for (quint64 j = 0; j < metadataFields; ++j)
                pixel(base + metadataFields * g + j) = pixelFromFloat(fields[j]);
        }
    }
    return image;
}

void Palette::LoadFromPaletteImage(const QImage& image, bool replaceColors, bool replaceGroups,
                                   bool applyRecolor)
{
    // New colors with the old groups kept would leave groups holding colors the palette has
    // dropped.
    if (replaceColors && !replaceGroups)
        throw std::runtime_error("Cannot replace the palette colors without replacing the groups!");

    // Runs of pixels between transparent white ones; the last is the metadata.
    const std::vector<PaletteImageRun> runs = paletteImageRuns(image);
    if (runs.size() < 2)
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Palette contained no groups!").toStdString());
    const std::size_t groupRuns = runs.size() - 1;
    const PaletteImageRun metadata = runs.back();

    PixelWalker pixels(image);
    if (replaceColors) {
        qint64 groupPixels = 0;
        for (std::size_t j = 0; j < groupRuns; ++j)
            groupPixels += runs[j].size();
        RgbLookup seen{std::size_t(groupPixels)};
        for (std::size_t j = 0; j < groupRuns; ++j)
            for (qint64 k = runs[j].begin; k < runs[j].end; ++k)
                if (!seen.insert(pixels.at(k), 0).second)
                    throw std::runtime_error(
                        QCoreApplication::translate("Palette", "Palette contains repeat colors! Original "
                                                               "palettes may not contain repeat colors. "
                                                               "Is this a remap palette?")
                            .toStdString());
    }

    const std::size_t n = replaceGroups ? groupRuns : groups.size();
    if (metadata.size() % metadataFields != 0)
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Invalid metadata size!").toStdString());
    if (std::size_t(metadata.size() / metadataFields) != n)
        throw std::runtime_error(
            QCoreApplication::translate("Palette", "Metadata not present for every palette!").toStdString());
    // Only a damaged or foreign file gets here: its recipes would be matched with group runs
    // that are not there.
    if (groupRuns < n)
        throw std::runtime_error(QCoreApplication::translate(
                                     "Palette", "Palette contains fewer groups than its metadata describes!")
                                     .toStdString());

    // The recipes are read and checked while nothing has changed yet.
    std::vector<PaletteGroupRemapParams> recipes;
    if (applyRecolor) {
        recipes.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            std::array<float, metadataFields> fields;
            const qint64 base = metadata.begin + qint64(metadataFields * k);
            for (std::size_t j = 0; j < metadataFields; ++j)
                fields[j] = floatFromPalettePixel(pixels.at(base + qint64(j)));
            recipes.push_back(recipeOf(fields, k));
            recipes.back().transparent = qAlpha(pixels.at(runs[k].begin)) == 0;
        }
    }

    // Nothing has changed so far; from here on the image is known to fit.
    if (replaceGroups)
        groups.clear();
    if (replaceColors) {
        colors.clear();
        colorPositions.clear();
    }

    if (replaceGroups) {
        // A run whose colors no earlier run named takes nothing from the groups made so far,
        // so its group can be appended directly instead of searched for its colors.
        // A run may name one palette color twice (a recolor palette read as an original
        // one); listing it twice in its group would write it twice into every later export.
        RgbLookup named;
        for (std::size_t j = 0; j < n; ++j) {
            std::vector<std::shared_ptr<PaletteColor>> list;
            list.reserve(std::size_t(runs[j].size()));
            RgbLookup inRun{std::size_t(runs[j].size())};
            bool namedBefore = false;
            for (qint64 k = runs[j].begin; k < runs[j].end; ++k) {
                std::shared_ptr<PaletteColor> color = replaceColors
                                                          ? addPaletteColor(QColor::fromRgba(pixels.at(k)))
                                                          : GetPaletteColor(QColor::fromRgba(pixels.at(k)));
                if (!color)
                    continue;
                const QRgb value = color->GetColor().rgba();
                if (!inRun.insert(value, 0).second)
                    continue;
                namedBefore = namedBefore || named.contains(value);
                list.push_back(std::move(color));
            }
            for (const auto& color : list)
                named.insert(color->GetColor().rgba(), 0);
            if (namedBefore)
                CreateGroup(list);
            else
                groups.push_back(std::make_shared<PaletteGroup>(std::move(list)));
        }
    }

    // Runs repeating colors (a recolor palette read as groups) can merge groups away.
    for (std::size_t k = 0; k < recipes.size() && k < groups.size(); ++k)
        groups[k]->SetRemapParams(recipes[k]);

    removeEmptyGroups();
    CreateOrphanGroup();
}
