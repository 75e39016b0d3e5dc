#pragma once

#include "model/ImagePositions.h"
#include "model/Palette.h"

#include <QImage>

#include <memory>
#include <utility>
#include <vector>

/// A sheet opened as the window opens it, with work for every derived picture: sixteen groups
/// with recipes (one of them transparent), a whole group selected, its index image and the
/// positions the window works out once for the shown image.
struct SheetFixture
{
    QImage sheet;
    Palette palette;
    QImage indexImage;
    std::vector<std::shared_ptr<PaletteColor>> selection;
    ImagePositions positions;

    explicit SheetFixture(QImage image) : sheet(std::move(image))
    {
        palette.AddImageColors(sheet);
        palette.Reset();
        const auto colors = palette.GetAllColors();
        const std::size_t groups = 16;
        for (std::size_t g = 1; g < groups; ++g)
            palette.CreateGroup({colors.begin() + std::ptrdiff_t(g * colors.size() / groups),
                                 colors.begin() + std::ptrdiff_t((g + 1) * colors.size() / groups)});
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            palette.GetPaletteGroup(g)->SetRemapParams(
                PaletteGroupRemapParams{0.05f * float(g), 0.1f, -0.1f, 1.2f, 0.8f, 1.1f, g == 5});
        selection = palette.GetPaletteGroup(3)->GetAllColors();
        indexImage = *palette.CreateIndexImage(sheet, true);
        positions = ImagePositions(sheet, palette.GetAllColors());
    }
};
