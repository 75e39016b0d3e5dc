#pragma once

#include "document/GroupRecipes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class Palette;

/// The recolor variants of the open set in their order, and which one is shown. The recipes of
/// every variant are held here, the shown one's too: every step that changes recipes writes
/// them here as well as onto the palette. The palette's groups carry the shown variant's recipes,
/// put there by show(), and are what the document reads of the shown variant.
///
/// Each variant has a serial id that no other variant of the store ever gets, so that a step of
/// the history finds its variant however often it was renamed, moved, deleted and brought back
/// since. Positions and ids that name no variant give std::runtime_error.
class RecolorVariants
{
public:
    using Id = quint64;
    struct Variant
    {
        Id id = 0;
        QString name;
        GroupRecipes recipes;
    };

    /// One variant of that name with no recipe but the reset one, shown.
    explicit RecolorVariants(const QString& firstName);

    /// Forgets every variant: one variant of that name with the palette's recipes is left,
    /// shown.
    void reset(const QString& firstName, const Palette& palette);

    int count() const { return static_cast<int>(variants.size()); }
    const Variant& at(int position) const;
    int positionOf(Id id) const;
    QStringList names() const;
    Id shownId() const { return shown; }
    int shownPosition() const { return positionOf(shown); }
    /// The variant's recipes, to change.
    GroupRecipes& recipesOf(Id id);
    const GroupRecipes& shownRecipes() const { return at(shownPosition()).recipes; }

    /// A new variant with a new id, not yet in the list.
    Variant make(const QString& name, GroupRecipes recipes);
    /// Puts the variant into the list at that position (count() for the end).
    void insert(int position, Variant variant);
    /// Takes the variant out of the list and returns it. The shown one cannot be taken: show
    /// another first.
    Variant take(int position);
    /// Moves the variant at `from` to `to`, the others keeping their order.
    void move(int from, int to);
    void rename(Id id, const QString& name);

    /// Shows the variant: the palette's groups take its recipes. Returns whether it was not the
    /// shown one before.
    bool show(Id id, Palette& palette);
    /// Gives each of the palette's groups the shown variant's recipe where it carries another.
    void applyShown(Palette& palette) const;
    /// To be called once groups were put back as recorded while `shownWhenRecorded` was shown,
    /// with that variant's recipes: when another is shown now, the palette takes its recipes.
    /// Otherwise the groups keep the recipes they were recorded with, as with a single variant.
    void fitRestored(Palette& palette, Id shownWhenRecorded) const;

    /// Why a variant cannot be named `name` beside variants of the names taken, or an empty
    /// string when it can.
    static QString nameProblem(const QString& name, const QStringList& taken);

private:
    std::vector<Variant> variants;
    Id shown = 0;
    Id lastId = 0;
};
