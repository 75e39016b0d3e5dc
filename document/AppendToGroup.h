#pragma once

#include "document/ChangeGrouping.h"

#include <memory>
#include <vector>

class PaletteColor;
class PaletteGroup;

/// "Append to Group": the colors leave their groups for the given one, which keeps its place.
class AppendToGroup : public ChangeGrouping
{
public:
    AppendToGroup(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                  std::vector<std::shared_ptr<PaletteColor>> colors, std::shared_ptr<PaletteGroup> group);

protected:
    void edit(Palette& palette) override;

private:
    std::vector<std::shared_ptr<PaletteColor>> colors;
    std::shared_ptr<PaletteGroup> group;
};
