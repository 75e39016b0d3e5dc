#pragma once

#include "model/PaletteGroupRemapParams.h"
#include "recolorset/VariantRecipes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

class QByteArray;

/// Recipes as JSON, as "tintwerk-cli info --json" describes a palette image: each group an object
/// whose "recipe" member holds the seven fields by name (docs/file-formats.md, "Recipes in
/// JSON"). Writing and reading share the names here, so that a description read back gives the
/// very recipes it was made from: the numbers are the recipes' floats, which JSON's doubles hold
/// exactly.
class RecipesJson
{
    Q_DECLARE_TR_FUNCTIONS(RecipesJson)

public:
    /// {"hueShift": ..., "saturationShift": ..., "valueShift": ..., "hueScale": ...,
    /// "saturationScale": ..., "valueScale": ..., "transparent": true or false}
    static QJsonObject recipeObject(const PaletteGroupRemapParams& recipe);

    /// The recipes of a palette's description, in group order: an object with a "groups" array
    /// whose members each hold a "recipe", or an array of one such object (the whole output of
    /// "info --json" for one file). The name is the description's "variant" member, a null string
    /// without one. Throws FileError naming the file when the text is no such description, a
    /// recipe lacks a field or holds one that no palette image may hold (Palette::recipeProblem()),
    /// or the number of groups is not `groupCount`, naming both counts.
    static VariantRecipes read(const QByteArray& json, int groupCount, const QString& fileName);
};
