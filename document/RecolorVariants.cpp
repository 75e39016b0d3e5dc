/*
 * Keeps an ordered list of recolor variants and copies the shown one's recipes onto a palette. The
 * list is searched by id, because positions shift when variants are inserted, taken or moved. The
 * shown id must stay in the list: shownRecipes() looks it up and would throw otherwise, so take()
 * refuses that variant.
 */
#include "document/RecolorVariants.h"

#include "document/SameRecipe.h"
#include "model/Palette.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantNames.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace {
[[noreturn]] void noVariant()
{
    throw std::runtime_error("There is no such variant.");
}
} // namespace

RecolorVariants::RecolorVariants(const QString& firstName)
{
    variants.push_back(make(firstName, {}));
    shown = variants.front().id;
}

// lastId is not set back, so ids from before the reset match no variant afterwards.
void RecolorVariants::reset(const QString& firstName, const Palette& palette)
{
    GroupRecipes recipes;
    recipes.takeFrom(palette);
    variants.clear();
    variants.push_back(make(firstName, std::move(recipes)));
    shown = variants.front().id;
}

const RecolorVariants::Variant& RecolorVariants::at(int position) const
{
    if (position < 0 || position >= count())
        throw std::runtime_error(
            QStringLiteral("There is no variant at position %1.").arg(position).toStdString());
    return variants[std::size_t(position)];
}

int RecolorVariants::positionOf(Id id) const
{
    const auto found = std::find_if(variants.begin(), variants.end(),
                                    [id](const Variant& variant) { return variant.id == id; });
    if (found == variants.end())
        noVariant();
    return static_cast<int>(found - variants.begin());
}

QStringList RecolorVariants::names() const
{
    QStringList list;
    for (const Variant& variant : variants)
        list << variant.name;
    return list;
}

GroupRecipes& RecolorVariants::recipesOf(Id id)
{
    return variants[std::size_t(positionOf(id))].recipes;
}

RecolorVariants::Variant RecolorVariants::make(const QString& name, GroupRecipes recipes)
{
    // Counting up before use makes the first id 1, so 0 names no variant.
    return {++lastId, name, std::move(recipes)};
}

void RecolorVariants::insert(int position, Variant variant)
{
    // Unlike at(), this accepts count(), which appends.
    if (position < 0 || position > count())
        noVariant();
    variants.insert(variants.begin() + position, std::move(variant));
}

RecolorVariants::Variant RecolorVariants::take(int position)
{
    // at() also rejects a position out of range, before the unchecked access below.
    if (at(position).id == shown)
        throw std::runtime_error("The shown variant cannot be taken out.");
    Variant taken = std::move(variants[std::size_t(position)]);
    variants.erase(variants.begin() + position);
    return taken;
}

void RecolorVariants::move(int from, int to)
{
    at(from);
    at(to);
    const auto first = variants.begin();
    // With A B C D, moving 1 to 3 rotates the last three left by one and gives A C D B; moving 3
    // to 1 gives A D B C. Equal positions change nothing.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void RecolorVariants::rename(Id id, const QString& name)
{
    variants[std::size_t(positionOf(id))].name = name;
}

bool RecolorVariants::show(Id id, Palette& palette)
{
    // Called only for its exception: an unknown id must fail before shown is changed.
    positionOf(id);
    if (id == shown)
        return false;
    // Set first, because applyShown() reads the recipes through shown.
    shown = id;
    applyShown(palette);
    return true;
}

void RecolorVariants::applyShown(Palette& palette) const
{
    const GroupRecipes& recipes = shownRecipes();
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(g);
        const PaletteGroupRemapParams recipe = recipes.recipeOf(*group);
        // A group whose recipe is the same to the bit has the remapped colors that recipe makes.
        if (!sameRecipe(recipe, group->GetRemapParams()))
            group->SetRemapParams(recipe);
    }
}

void RecolorVariants::fitRestored(Palette& palette, Id shownWhenRecorded) const
{
    // Ids are compared, not positions, so moving the shown variant in the list does not count as a
    // change.
    if (shownWhenRecorded != shown)
        applyShown(palette);
}

QString RecolorVariants::nameProblem(const QString& name, const QStringList& taken)
{
    // The command line names variants by the same rules.
    return VariantNames::problem(name, taken);
}
