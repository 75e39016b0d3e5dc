#include "document/RecolorDocument.h"

#include "document/AddImages.h"
#include "document/AppendToGroup.h"
#include "document/ChangeRecipe.h"
#include "document/CreateGroup.h"
#include "document/RecordedGroupingChange.h"
#include "document/ResetGroups.h"
#include "document/ResetRecipes.h"
#include "model/Palette.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "model/PaletteGrouping.h"
#include "recolorset/PaletteImageFile.h"

#include <QImage>
#include <QUndoStack>

class RecolorDocument::RegroupingState
{
public:
    explicit RegroupingState(PaletteGrouping before) : before(std::move(before)) {}
    PaletteGrouping before;
};

RecolorDocument::RecolorDocument(QObject* parent)
    : QObject(parent), livePalette(std::make_unique<Palette>()), history(new QUndoStack(this))
{
    connect(history, &QUndoStack::cleanChanged, this, &RecolorDocument::reportModified);
}

RecolorDocument::~RecolorDocument() = default;

bool RecolorDocument::isModified() const
{
    return !history->isClean();
}

void RecolorDocument::markSaved()
{
    history->setClean();
    reportModified();
}

void RecolorDocument::reportModified()
{
    if (isModified() == lastReportedModified)
        return;
    lastReportedModified = isModified();
    emit modifiedChanged(lastReportedModified);
}

void RecolorDocument::replaceSet(ImageSet images, Palette palette)
{
    regrouping.reset();
    previewedGroup.reset();
    history->clear();
    openImages = std::move(images);
    *livePalette = std::move(palette);
    markSaved();
    emit imagesChanged();
}

std::shared_ptr<PaletteGroup> RecolorDocument::addImages(const ImageSet& images, const Palette& gathered)
{
    bool addsSomething = false;
    for (const auto& entry : images)
        addsSomething = addsSomething || openImages.count(entry.first) == 0;
    for (const auto& color : gathered.colorList())
        addsSomething = addsSomething || !livePalette->GetPaletteColorPtr(color->GetColor());
    if (!addsSomething)
        return nullptr;
    // A grouping previewed so far was made without the new colors.
    regrouping.reset();
    auto* command = new AddImages(this, *livePalette, openImages, images, gathered);
    history->push(command);
    return command->addedGroup();
}

std::shared_ptr<PaletteGroup>
RecolorDocument::createGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors)
{
    auto* command = new CreateGroup(this, *livePalette, colors);
    history->push(command);
    return command->createdGroup();
}

void RecolorDocument::appendToGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                    std::shared_ptr<PaletteGroup> group)
{
    history->push(new AppendToGroup(this, *livePalette, colors, std::move(group)));
}

void RecolorDocument::resetGroups()
{
    history->push(new ResetGroups(this, *livePalette));
}

void RecolorDocument::resetRecipes()
{
    history->push(new ResetRecipes(this, *livePalette));
}

void RecolorDocument::changeRecipe(std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe,
                                   RecipeControl control, bool continuing)
{
    PaletteGroupRemapParams before = group->GetRemapParams();
    const bool previewed = previewedGroup == group;
    if (previewed) {
        before = recipeBeforePreview;
        previewedGroup.reset();
    }
    if (!continuing && sameRecipe(before, recipe)) {
        if (previewed) {
            group->SetRemapParams(before);
            emit recipeChanged(group);
        }
        return;
    }
    history->push(new ChangeRecipe(this, std::move(group), before, recipe, control, continuing));
}

void RecolorDocument::previewRecipe(std::shared_ptr<PaletteGroup> group,
                                    const PaletteGroupRemapParams& recipe)
{
    if (previewedGroup != group) {
        revertRecipePreview();
        previewedGroup = group;
        recipeBeforePreview = group->GetRemapParams();
    }
    group->SetRemapParams(recipe);
    emit recipeChanged(group);
}

void RecolorDocument::previewKeyColor(std::shared_ptr<PaletteGroup> group, const QColor& keyColor)
{
    if (previewedGroup != group) {
        revertRecipePreview();
        previewedGroup = group;
        recipeBeforePreview = group->GetRemapParams();
    }
    group->SetRemapParams(keyColor);
    emit recipeChanged(group);
}

void RecolorDocument::revertRecipePreview()
{
    if (!previewedGroup)
        return;
    const std::shared_ptr<PaletteGroup> group = std::move(previewedGroup);
    group->SetRemapParams(recipeBeforePreview);
    emit recipeChanged(group);
}

void RecolorDocument::loadGroups(const QImage& paletteImage, const QString& fileName)
{
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readGroups(*livePalette, paletteImage, fileName);
    history->push(
        new RecordedGroupingChange(this, *livePalette, tr("Open Original Palette"), std::move(before)));
}

void RecolorDocument::loadRecipes(const QImage& paletteImage, const QString& fileName)
{
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readRecipes(*livePalette, paletteImage, fileName);
    history->push(
        new RecordedGroupingChange(this, *livePalette, tr("Open Recolor Palette"), std::move(before)));
}

void RecolorDocument::beginRegrouping()
{
    regrouping = std::make_unique<RegroupingState>(PaletteGrouping::of(*livePalette));
}

void RecolorDocument::previewRegrouping(const std::function<void(Palette&)>& regroup)
{
    if (!regrouping)
        beginRegrouping();
    regroup(*livePalette);
    emit groupsChanged();
}

bool RecolorDocument::isRegrouping() const
{
    return regrouping != nullptr;
}

void RecolorDocument::finishRegrouping(bool keep)
{
    if (!regrouping)
        return;
    const std::unique_ptr<RegroupingState> state = std::move(regrouping);
    if (keep) {
        history->push(new RecordedGroupingChange(this, *livePalette, tr("Automatic Group Generation"),
                                                 std::move(state->before)));
    } else {
        state->before.restoreInto(*livePalette);
        emit groupsChanged();
    }
}
