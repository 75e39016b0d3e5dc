#include "document/RecolorDocument.h"

#include "document/AppendToGroup.h"
#include "document/ChangeRecipe.h"
#include "document/CreateGroup.h"
#include "document/RecordedGroupingChange.h"
#include "document/ResetGroups.h"
#include "document/ResetRecipes.h"
#include "model/Palette.h"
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
    return changedOutsideHistory || !history->isClean();
}

void RecolorDocument::markSaved()
{
    changedOutsideHistory = false;
    history->setClean();
    reportModified();
}

void RecolorDocument::setChangedOutsideHistory(bool changed)
{
    changedOutsideHistory = changed;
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
    history->clear();
    openImages = std::move(images);
    *livePalette = std::move(palette);
    markSaved();
    emit imagesChanged();
}

std::shared_ptr<PaletteGroup> RecolorDocument::addImages(const ImageSet& images, const Palette& gathered)
{
    for (const auto& [fileName, image] : images)
        openImages.emplace(fileName, image);
    for (const auto& color : gathered.GetAllColors())
        livePalette->addPaletteColor(color->GetColor());
    // New colors are in no group yet: together, in order of first appearance, they are the
    // group that shows the artist what came in.
    std::shared_ptr<PaletteGroup> added = livePalette->CreateOrphanGroup();
    regrouping.reset();
    history->clear();
    setChangedOutsideHistory(true);
    emit imagesChanged();
    return added;
}

std::shared_ptr<PaletteGroup> RecolorDocument::createGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors)
{
    auto* command = new CreateGroup(this, colors);
    history->push(command);
    return command->createdGroup();
}

void RecolorDocument::appendToGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                    std::shared_ptr<PaletteGroup> group)
{
    history->push(new AppendToGroup(this, colors, std::move(group)));
}

void RecolorDocument::resetGroups()
{
    history->push(new ResetGroups(this));
}

void RecolorDocument::resetRecipes()
{
    history->push(new ResetRecipes(this));
}

void RecolorDocument::changeRecipe(std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe,
                                   const QString& stepName, int control, bool continuing)
{
    if (!continuing && sameRecipe(group->GetRemapParams(), recipe))
        return;
    history->push(new ChangeRecipe(this, std::move(group), recipe, stepName, control, continuing));
}

void RecolorDocument::loadGroups(const QImage& paletteImage, const QString& fileName)
{
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readGroups(*livePalette, paletteImage, fileName);
    history->push(new RecordedGroupingChange(this, tr("Open Original Palette"), std::move(before)));
}

void RecolorDocument::loadRecipes(const QImage& paletteImage, const QString& fileName)
{
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readRecipes(*livePalette, paletteImage, fileName);
    history->push(new RecordedGroupingChange(this, tr("Open Recolor Palette"), std::move(before)));
}

void RecolorDocument::beginRegrouping()
{
    regrouping = std::make_unique<RegroupingState>(PaletteGrouping::of(*livePalette));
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
        history->push(new RecordedGroupingChange(this, tr("Automatic Group Generation"), std::move(state->before)));
    } else {
        state->before.restoreInto(*livePalette);
        emit groupsChanged();
    }
}
