#pragma once

#include "document/ChangeGrouping.h"

#include <memory>
#include <vector>

class PaletteColor;
class PaletteGroup;

/// "Create Group": the colors leave their groups for a new group at the end.
class CreateGroup : public ChangeGrouping
{
public:
    CreateGroup(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                std::vector<std::shared_ptr<PaletteColor>> colors);

    /// The group made by the first redo.
    std::shared_ptr<PaletteGroup> createdGroup() const { return created; }

protected:
    void edit(Palette& palette) override;

private:
    std::vector<std::shared_ptr<PaletteColor>> colors;
    std::shared_ptr<PaletteGroup> created;
};
