/*
 * Routes edits of the open set through commands on one undo stack and reports them by signals. The
 * palette's groups carry the shown variant's recipes directly, while the variants' tables hold
 * recipes per variant, so code that writes to the groups has to bring the tables in line. Two
 * kinds of preview change the palette without a step: a recipe preview remembers one group's
 * earlier recipe, and a regrouping remembers the whole earlier grouping. Each later ends in a step
 * or is put back. Methods that can refuse their input check it before they touch the palette, the
 * variants or a preview.
 */
#include "document/RecolorDocument.h"

#include "document/AddImages.h"
#include "document/AddVariants.h"
#include "document/AppendToGroup.h"
#include "document/ChangeRecipe.h"
#include "document/CreateGroup.h"
#include "document/DeleteVariant.h"
#include "document/MoveVariant.h"
#include "document/RecolorVariants.h"
#include "document/RecordedGroupingChange.h"
#include "document/RenameVariant.h"
#include "document/ResetGroups.h"
#include "document/ResetRecipes.h"
#include "model/ColorIdentityIndex.h"
#include "model/Palette.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "model/PaletteGrouping.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetNames.h"

#include <QImage>
#include <QUndoStack>

#include <stdexcept>
#include <unordered_set>

namespace {
// An empty message means that the name can be given. Callers run this before changing anything, so
// a refused name leaves the set as it was.
void refuseName(const QString& problem)
{
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
}
} // namespace

// What a regrouping in progress needs in order to be undone or recorded: the earlier grouping, the
// variant shown then, and the addresses that tell old groups from new ones.
class RecolorDocument::RegroupingState
{
public:
    RegroupingState(const Palette& palette, RecolorVariants::Id shown)
        : before(PaletteGrouping::of(palette)), shownBefore(shown)
    {
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            groupsBefore.insert(palette.GetPaletteGroup(g).get());
    }
    PaletteGrouping before;
    RecolorVariants::Id shownBefore;
    // Kept alive by `before`, so that no group made since can have the address of one of them.
    std::unordered_set<const PaletteGroup*> groupsBefore;
};

RecolorDocument::RecolorDocument(QObject* parent)
    : QObject(parent), livePalette(std::make_unique<Palette>()), history(new QUndoStack(this)),
      variants(std::make_unique<RecolorVariants>(defaultVariantName()))
{
    connect(history, &QUndoStack::cleanChanged, this, &RecolorDocument::reportModified);
}

// Defined here because the unique_ptr members need the complete types of Palette, RecolorVariants
// and RegroupingState to delete them.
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
    // markSaved() can get here twice, once through cleanChanged and once directly; the second call
    // finds the answer unchanged and emits nothing.
    if (isModified() == lastReportedModified)
        return;
    lastReportedModified = isModified();
    emit modifiedChanged(lastReportedModified);
}

void RecolorDocument::replaceSet(ImageSet images, Palette palette)
{
    replaceSet(std::move(images), std::move(palette), defaultVariantName(), {});
}

void RecolorDocument::replaceSet(ImageSet images, Palette palette, const QString& firstVariantName,
                                 const std::vector<VariantRecipes>& furtherVariants)
{
    // Everything is checked and made before anything changes.
    refuseName(RecolorVariants::nameProblem(firstVariantName, {}));
    QStringList names{firstVariantName};
    std::vector<GroupRecipes> further;
    for (const VariantRecipes& variant : furtherVariants) {
        // `names` grows with each variant, so a name is checked against the first variant's and
        // those before it in the list.
        refuseName(RecolorVariants::nameProblem(variant.name, names));
        names << variant.name;
        // These recipes are keyed by group object, so they rely on the move below carrying the
        // same groups into the live palette.
        further.push_back(GroupRecipes::of(palette, variant));
    }

    // Both previews are dropped without being put back, since the groups they refer to leave with
    // the old palette.
    regrouping.reset();
    previewedGroup.reset();
    history->clear();
    openImages = std::move(images);
    *livePalette = std::move(palette);
    variants->reset(firstVariantName, *livePalette);
    for (std::size_t i = 0; i < further.size(); ++i)
        variants->insert(variants->count(), variants->make(furtherVariants[i].name, std::move(further[i])));
    markSaved();
    // The signals come last, so that listeners find images, palette, variants and history already
    // belonging to the new set.
    emit imagesChanged();
    emit variantsChanged();
}

std::shared_ptr<PaletteGroup> RecolorDocument::addImages(const ImageSet& images, const Palette& gathered)
{
    // Something is new if an image's key is not open yet or a color is missing from the palette.
    // Otherwise no step is made and the caller gets an empty handle.
    bool addsSomething = false;
    for (const auto& entry : images)
        addsSomething = addsSomething || openImages.count(entry.first) == 0;
    for (const auto& color : gathered.colorList())
        addsSomething = addsSomething || !livePalette->GetPaletteColorPtr(color->GetColor());
    if (!addsSomething)
        return nullptr;
    // A grouping previewed so far was made without the new colors; it stays as it is.
    if (regrouping)
        keepRegroupedRecipes(*regrouping);
    // With the state gone, a later finishRegrouping() does nothing, so the previewed grouping can
    // no longer be put back by it.
    regrouping.reset();
    auto* command = new AddImages(this, *livePalette, *variants, openImages, images, gathered);
    history->push(command);
    return command->addedGroup();
}

std::shared_ptr<PaletteGroup>
RecolorDocument::createGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors)
{
    auto* command = new CreateGroup(this, *livePalette, *variants, colors);
    // push() runs redo() at once, and that makes the group, so createdGroup() has an answer only
    // after this line.
    history->push(command);
    return command->createdGroup();
}

void RecolorDocument::appendToGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                    std::shared_ptr<PaletteGroup> group)
{
    history->push(new AppendToGroup(this, *livePalette, *variants, colors, std::move(group)));
}

void RecolorDocument::resetGroups()
{
    history->push(new ResetGroups(this, *livePalette, *variants));
}

void RecolorDocument::resetRecipes()
{
    history->push(new ResetRecipes(this, *livePalette, *variants));
}

void RecolorDocument::changeRecipe(std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe,
                                   RecipeControl control, bool continuing)
{
    const bool previewed = isPreviewed(*group);
    // During a preview the group carries the previewed recipe, so the remembered one is used. A
    // hue of 0 previewed at 40 and accepted at 50 becomes a step from 0 to 50, not from 40.
    const PaletteGroupRemapParams before = previewed ? recipeBeforePreview : group->GetRemapParams();
    // Compares the group alone, unlike isPreviewed(), so a preview begun in another variant is
    // forgotten here too.
    if (previewedGroup == group)
        previewedGroup.reset();
    // A new gesture that changes nothing leaves no step, but a previewed group still has to get
    // its earlier recipe back.
    if (!continuing && sameRecipe(before, recipe)) {
        if (previewed) {
            group->SetRemapParams(before);
            emit recipeChanged(group);
        }
        return;
    }
    history->push(new ChangeRecipe(this, *livePalette, *variants, std::move(group), before, recipe, control,
                                   continuing));
}

void RecolorDocument::previewRecipe(std::shared_ptr<PaletteGroup> group,
                                    const PaletteGroupRemapParams& recipe)
{
    // Must come before the recipe is set, because it records the one the group carries now.
    startPreview(group);
    group->SetRemapParams(recipe);
    emit recipeChanged(group);
}

void RecolorDocument::previewKeyColor(std::shared_ptr<PaletteGroup> group, const QColor& keyColor)
{
    startPreview(group);
    group->SetRemapParams(keyColor);
    emit recipeChanged(group);
}

void RecolorDocument::revertRecipePreview()
{
    if (!previewedGroup)
        return;
    // Moving the handle out ends the preview before recipeChanged() is emitted, so a listener that
    // asks finds none running.
    const std::shared_ptr<PaletteGroup> group = std::move(previewedGroup);
    // A step that showed another variant has given the group that variant's recipe already.
    if (previewedVariant != variants->shownId())
        return;
    group->SetRemapParams(recipeBeforePreview);
    emit recipeChanged(group);
}

void RecolorDocument::startPreview(const std::shared_ptr<PaletteGroup>& group)
{
    // Further previews of the same group keep the first record: from 0 through 10 and 20,
    // reverting gives 0, not 10.
    if (isPreviewed(*group))
        return;
    // Puts back another group's preview, or merely forgets one of this group that was begun in
    // another variant.
    revertRecipePreview();
    previewedGroup = group;
    previewedVariant = variants->shownId();
    recipeBeforePreview = group->GetRemapParams();
}

bool RecolorDocument::isPreviewed(const PaletteGroup& group) const
{
    // The variant counts as well: once another one is shown, the remembered recipe no longer
    // describes what this group should return to.
    return previewedGroup.get() == &group && previewedVariant == variants->shownId();
}

void RecolorDocument::loadGroups(const QImage& paletteImage, const QString& fileName)
{
    // Taken before the read, which edits the live palette directly. If the read throws, no step is
    // pushed.
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readGroups(*livePalette, paletteImage, fileName);
    history->push(new RecordedGroupingChange(this, *livePalette, *variants, tr("Open Original Palette"),
                                             std::move(before), variants->shownId()));
}

void RecolorDocument::loadRecipes(const QImage& paletteImage, const QString& fileName)
{
    PaletteGrouping before = PaletteGrouping::of(*livePalette);
    PaletteImageFile::readRecipes(*livePalette, paletteImage, fileName);
    // Unlike loadGroups(), this passes Edits::ShownRecipes, marking the step as an edit of the
    // shown variant's recipes.
    history->push(new RecordedGroupingChange(this, *livePalette, *variants, tr("Open Recolor Palette"),
                                             std::move(before), variants->shownId(),
                                             ChangeGrouping::Edits::ShownRecipes));
}

int RecolorDocument::variantCount() const
{
    return variants->count();
}

QString RecolorDocument::variantName(int variant) const
{
    return variants->at(variant).name;
}

int RecolorDocument::shownVariant() const
{
    return variants->shownPosition();
}

QString RecolorDocument::defaultVariantName()
{
    return RecolorSetNames::defaultVariantName();
}

PaletteGroupRemapParams RecolorDocument::variantRecipe(int variant, const PaletteGroup& group) const
{
    // Other variants are read from their tables. The shown one is read from the group itself,
    // except during a preview, when the remembered recipe is the variant's own.
    if (variant != shownVariant())
        return variants->at(variant).recipes.recipeOf(group);
    // The palette's groups carry the shown variant's recipes.
    return isPreviewed(group) ? recipeBeforePreview : group.GetRemapParams();
}

VariantRecipes RecolorDocument::variantRecipes(int variant) const
{
    VariantRecipes recipes{variantName(variant), {}};
    recipes.recipes.reserve(std::size_t(livePalette->GetPaletteGroupCount()));
    // Recipe g belongs to group g, the same pairing that GroupRecipes::of() expects when reading
    // them back.
    for (int g = 0; g < livePalette->GetPaletteGroupCount(); ++g)
        recipes.recipes.push_back(variantRecipe(variant, *livePalette->GetPaletteGroup(g)));
    return recipes;
}

// Starts from the colors as shown and replaces only those in groups whose recipe differs. If one
// group of four colors differs, four values are worked out anew and the rest are copies.
std::vector<QRgb> RecolorDocument::variantRemappedColors(int variant) const
{
    const GroupRecipes& recipes = variants->at(variant).recipes;
    const auto& colors = livePalette->colorList();
    std::vector<QRgb> remapped;
    remapped.reserve(colors.size());
    for (const auto& color : colors)
        remapped.push_back(color->GetRemappedColor().rgba());
    if (variant == shownVariant())
        return remapped;

    // Variants mostly differ in a few groups: only their members are worked out again.
    std::unique_ptr<ColorIdentityIndex> positions;
    for (int g = 0; g < livePalette->GetPaletteGroupCount(); ++g) {
        const PaletteGroup& group = *livePalette->GetPaletteGroup(g);
        const PaletteGroupRemapParams recipe = recipes.recipeOf(group);
        // Compared with what the group carries now, a preview included, because the values
        // collected above were made with that.
        if (sameRecipe(recipe, group.GetRemapParams()))
            continue;
        // The index from color to palette position is built at the first differing group and then
        // reused; without a difference it is not needed.
        if (!positions)
            positions = std::make_unique<ColorIdentityIndex>(colors);
        // values[i] is the result for members[i]. The palette's order differs from the group's,
        // hence the lookup of each member's position.
        const std::vector<QRgb> values = group.remappedValuesUnder(recipe);
        const auto& members = group.members();
        for (std::size_t i = 0; i < members.size(); ++i)
            if (const quint32* at = positions->find(members[i].get()))
                remapped[*at] = values[i];
    }
    return remapped;
}

QString RecolorDocument::variantNameProblem(const QString& name, int variant) const
{
    QStringList others = variants->names();
    // A variant's own name is no obstacle to it, so "Red" may become "red". The position is
    // checked first because removeAt() needs a valid index.
    if (variant != -1) {
        checkVariant(variant);
        others.removeAt(variant);
    }
    return RecolorVariants::nameProblem(name, others);
}

void RecolorDocument::checkVariant(int variant) const
{
    // Called only for the exception it throws on a bad position; the result is not used.
    variants->at(variant);
}

void RecolorDocument::showVariant(int variant)
{
    const RecolorVariants::Id id = variants->at(variant).id;
    if (id == variants->shownId())
        return;
    // Showing gives the previewed group the recipe of the variant shown.
    previewedGroup.reset();
    // Recipes that a regrouping gave its new groups exist only on the palette so far. Showing
    // another variant replaces them there, so they are stored first.
    if (regrouping)
        keepRegroupedRecipes(*regrouping);
    variants->show(id, *livePalette);
    emit shownVariantChanged(variant);
}

void RecolorDocument::addVariant(const QString& name)
{
    // The name is checked before the preview is reverted, so a refused name leaves the preview
    // running.
    refuseName(variantNameProblem(name, -1));
    // Without this the copy would take the previewed recipe, which takeFrom() reads off the group.
    revertRecipePreview();
    // The copy takes what the palette shows, and the recipes of groups out of it as kept.
    GroupRecipes copied = variants->shownRecipes();
    copied.takeFrom(*livePalette);
    std::vector<RecolorVariants::Variant> added;
    added.push_back(variants->make(name, std::move(copied)));
    history->push(new AddVariants(this, *livePalette, *variants, tr("New Variant"), std::move(added)));
}

void RecolorDocument::addVariants(const std::vector<VariantRecipes>& newVariants)
{
    if (newVariants.empty())
        return;
    QStringList names = variants->names();
    std::vector<GroupRecipes> recipes;
    // All names and recipe lists are checked before a variant is made. Names also count against
    // each other, so two equal ones in the same call are refused.
    for (const VariantRecipes& variant : newVariants) {
        refuseName(RecolorVariants::nameProblem(variant.name, names));
        names << variant.name;
        recipes.push_back(GroupRecipes::of(*livePalette, variant));
    }
    revertRecipePreview();
    std::vector<RecolorVariants::Variant> added;
    for (std::size_t i = 0; i < newVariants.size(); ++i)
        added.push_back(variants->make(newVariants[i].name, std::move(recipes[i])));
    history->push(new AddVariants(this, *livePalette, *variants, tr("Add Variants"), std::move(added)));
}

void RecolorDocument::renameVariant(int variant, const QString& name)
{
    refuseName(variantNameProblem(name, variant));
    // The comparison is exact: the same name makes no step, while a change of case does.
    if (name == variantName(variant))
        return;
    history->push(new RenameVariant(this, *livePalette, *variants, variant, name));
}

void RecolorDocument::deleteVariant(int variant)
{
    checkVariant(variant);
    // DeleteVariant::redo() needs a neighbour to show, so this check is what keeps its position in
    // range.
    if (variantCount() == 1)
        throw std::runtime_error(tr("The last variant cannot be deleted.").toStdString());
    // Deleting the shown variant switches to another, so its preview is put back first. Deleting a
    // different one leaves the preview running.
    if (variant == shownVariant())
        revertRecipePreview();
    history->push(new DeleteVariant(this, *livePalette, *variants, variant));
}

void RecolorDocument::moveVariant(int from, int to)
{
    checkVariant(from);
    checkVariant(to);
    // Equal positions make no step, but they are checked before this, so a bad position throws
    // even then.
    if (from == to)
        return;
    history->push(new MoveVariant(this, *livePalette, *variants, from, to));
}

void RecolorDocument::beginRegrouping()
{
    // A second call replaces the remembered state, so putting back would then lead only to the
    // grouping at that call.
    regrouping = std::make_unique<RegroupingState>(*livePalette, variants->shownId());
}

void RecolorDocument::previewRegrouping(const std::function<void(Palette&)>& regroup)
{
    // Successive previews share the state of the first, so finishing covers all of them in one
    // step.
    if (!regrouping)
        beginRegrouping();
    regroup(*livePalette);
    emit groupsChanged();
}

void RecolorDocument::keepRegroupedRecipes(const RegroupingState& state)
{
    // A regrouping may give its new groups recipes (the recolors kept by position) on the palette,
    // which carries the shown variant's; in the other variants a new group has the reset recipe.
    // The groups are new objects, so no earlier step's record holds recipes of theirs.
    GroupRecipes& shownRecipes = variants->recipesOf(variants->shownId());
    for (int g = 0; g < livePalette->GetPaletteGroupCount(); ++g) {
        const std::shared_ptr<PaletteGroup> group = livePalette->GetPaletteGroup(g);
        // Groups from before the regrouping keep the recipes their variant already holds; only new
        // ones are copied from the palette.
        if (state.groupsBefore.count(group.get()) == 0)
            shownRecipes.set(group, group->GetRemapParams());
    }
}

bool RecolorDocument::isRegrouping() const
{
    return regrouping != nullptr;
}

void RecolorDocument::finishRegrouping(bool keep)
{
    if (!regrouping)
        return;
    // Taken out of the member first, so isRegrouping() is already false when the push or the
    // signal below reaches listeners.
    const std::unique_ptr<RegroupingState> state = std::move(regrouping);
    if (keep) {
        // Runs before `before` is moved away, as that grouping keeps alive the old groups whose
        // addresses are compared.
        keepRegroupedRecipes(*state);
        history->push(new RecordedGroupingChange(this, *livePalette, *variants,
                                                 tr("Automatic Group Generation"), std::move(state->before),
                                                 state->shownBefore));
    } else {
        state->before.restoreInto(*livePalette);
        // The restored groups carry the recipes of the variant shown at the start. Another may be
        // shown by now, so that earlier id is passed along.
        variants->fitRestored(*livePalette, state->shownBefore);
        emit groupsChanged();
    }
}
