#pragma once

#include "document/RecipeControl.h"
#include "model/PaletteGroupRemapParams.h"
#include "recolorset/ImageSet.h"
#include "recolorset/VariantRecipes.h"

#include <QRgb>

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class Palette;
class PaletteColor;
class PaletteGroup;
class QImage;
class QUndoStack;
class RecolorVariants;

/// The open set as the artist works on it: the open images, the palette with its groups and
/// recipes, the history of edits and whether there is unsaved work.
///
/// Every change to groups and recipes goes through here: as an undoable command on the document's
/// QUndoStack, or as a preview that ends in one such step or is put back. Either way the
/// document's signals report it; the window shows the document and listens to them. Selection
/// and the views are the window's, not the document's.
class RecolorDocument : public QObject
{
    Q_OBJECT

public:
    explicit RecolorDocument(QObject* parent = nullptr);
    ~RecolorDocument() override;

    const Palette& palette() const { return *livePalette; }
    const ImageSet& images() const { return openImages; }
    QUndoStack* undoStack() const { return history; }

    /// Whether groups or recipes changed since the set was opened or last saved.
    bool isModified() const;
    /// Records that the work as it is now has been saved.
    void markSaved();

    /// Makes these images and this palette the open set: the history is forgotten and nothing is
    /// unsaved. The palette's recipes are those of the one variant, named defaultVariantName().
    void replaceSet(ImageSet images, Palette palette);
    /// The same with variants read from files: the palette's own recipes are the first variant's,
    /// named firstVariantName; further variants follow with their recipes (one per group, else
    /// std::runtime_error is thrown and nothing changes). The first variant is shown. Names that
    /// cannot be given (variantNameProblem()) throw in the same way.
    void replaceSet(ImageSet images, Palette palette, const QString& firstVariantName,
                    const std::vector<VariantRecipes>& furtherVariants);
    /// Adds images to the open set. Colors that the set lacked join one new group at the end; the
    /// groups and recipes stay. Returns that group, or an empty handle when no color was new.
    /// Adding is a step of the history: its undo takes the images and their new colors out again.
    std::shared_ptr<PaletteGroup> addImages(const ImageSet& images, const Palette& gathered);

    /// Moves the colors into a new group at the end ("Create Group") and returns it.
    std::shared_ptr<PaletteGroup> createGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors);
    /// Moves the colors into the group ("Append to Group").
    void appendToGroup(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                       std::shared_ptr<PaletteGroup> group);
    /// Puts every color into one group with the reset recipe ("Reset Groups").
    void resetGroups();
    /// Gives every group the reset recipe ("Reset Recolors").
    void resetRecipes();
    /// Gives the group a new recipe, as a step named for the control. Steps of one gesture (a
    /// drag, a spin of the wheel) merge into one undo step: `continuing` says that the user is
    /// still moving the control of the step before. A preview of the group's recipe ends here:
    /// the step starts from the recipe the group had before the preview.
    void changeRecipe(std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe,
                      RecipeControl control, bool continuing);
    /// Shows the group with this recipe without making an undo step (the key color picker's live
    /// preview). The preview ends in one step through changeRecipe(), or revertRecipePreview()
    /// puts back the recipe from before it. A preview of another group is put back first.
    void previewRecipe(std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe);
    /// The same with the shifts that move the group's remap centroid onto the key color (scales
    /// and the transparent switch kept).
    void previewKeyColor(std::shared_ptr<PaletteGroup> group, const QColor& keyColor);
    /// Puts back the recipe from before the preview, if one is shown.
    void revertRecipePreview();
    /// Reads the groups of a palette image onto the open colors ("Open Original Palette").
    /// Throws FileError naming the file, changing nothing, when the image is no fitting palette.
    void loadGroups(const QImage& paletteImage, const QString& fileName);
    /// Copies the recipes of a palette image onto the groups ("Open Recolor Palette").
    /// Throws FileError naming the file, changing nothing, when the image is no fitting palette.
    void loadRecipes(const QImage& paletteImage, const QString& fileName);

    // Recolor variants. The groups are shared by every variant; each variant has its own recipe
    // per group. The palette holds the shown variant's recipes, so every picture of the palette
    // shows that variant. A group edit applies to every variant (a new group has the reset recipe
    // in each); a recipe edit applies to the shown variant, and its undo or redo shows that
    // variant first.

    /// The number of variants, at least one.
    int variantCount() const;
    /// The variant's name, as the artist typed it.
    QString variantName(int variant) const;
    /// The position of the shown variant.
    int shownVariant() const;
    /// The name a new set's single variant has until it is renamed.
    static QString defaultVariantName();
    /// The recipe of a group in a variant: the reset recipe where the variant has none for it.
    /// A recipe preview is not the shown variant's recipe until it ends in a step.
    PaletteGroupRemapParams variantRecipe(int variant, const PaletteGroup& group) const;
    /// The variant as files carry it: its name and the recipes of the current groups in order.
    VariantRecipes variantRecipes(int variant) const;
    /// Every palette color's remapped ARGB value in the variant, in palette order (as
    /// palette().colorList() lists the colors): the same values as the colors' remapped colors
    /// when that variant is shown. Of the shown variant these are the palette's own, a recipe
    /// preview included. Each color is worked out once, only in groups whose recipe in the
    /// variant differs from the shown one's.
    std::vector<QRgb> variantRemappedColors(int variant) const;
    /// Why the name cannot be given to the variant at this position (-1 for a new variant), or
    /// an empty string when it can: names are not empty, and no two are alike ignoring case, nor
    /// once made into file names (RecolorSetNames::variantFileNamePart).
    QString variantNameProblem(const QString& name, int variant) const;

    /// Shows the variant: the palette takes its recipes. Not a step of the history, and no
    /// unsaved work. A recipe preview ends with it.
    void showVariant(int variant);
    /// A new variant at the end, a copy of the shown one, then shown. Throws std::runtime_error
    /// with variantNameProblem()'s message, changing nothing, for a name that cannot be given.
    void addVariant(const QString& name);
    /// New variants at the end with these recipes (recolor palettes opened as variants), in one
    /// step; the first of them is shown. Throws std::runtime_error, changing nothing, when a
    /// name cannot be given or a recipe list does not have one recipe per group.
    void addVariants(const std::vector<VariantRecipes>& variants);
    /// Renames the variant; throws as addVariant() does.
    void renameVariant(int variant, const QString& name);
    /// Deletes the variant. Throws std::runtime_error, changing nothing, for the last one. When it
    /// is the shown one, its neighbour is shown: the one after it, or the one before the last.
    void deleteVariant(int variant);
    /// Moves the variant to another position; the shown variant stays shown.
    void moveVariant(int from, int to);

    /// Automatic grouping: remembers the grouping before the first preview. finishRegrouping()
    /// then makes everything since one undo step (keep) or puts the grouping back (not keep).
    void beginRegrouping();
    /// Regroups the palette as a preview of the automatic grouping begun by beginRegrouping()
    /// (begun here if it was not), then reports groupsChanged().
    void previewRegrouping(const std::function<void(Palette&)>& regroup);
    void finishRegrouping(bool keep);
    bool isRegrouping() const;

signals:
    /// Emitted when groups, their members or their recipes changed through an undoable edit, its
    /// undo or its redo: the group strip and every view must follow.
    void groupsChanged();
    /// Emitted when one group's recipe changed and nothing else: only the recolors must follow.
    void recipeChanged(std::shared_ptr<PaletteGroup> group);
    /// Emitted when the open set was replaced or grew.
    void imagesChanged();
    /// Emitted when an undo or a redo took added images out of the open set or brought them back
    /// (after imagesChanged()): whoever lists the images lists them anew.
    void addedImagesUndoneOrRedone();
    /// Emitted when variants were added, deleted, renamed or moved, or the set replaced.
    void variantsChanged();
    /// Emitted when another variant is shown: every recolor must follow (the groups did not
    /// change).
    void shownVariantChanged(int variant);
    /// Emitted when the answer of isModified() changes.
    void modifiedChanged(bool modified);

private:
    void reportModified();
    // Throws std::runtime_error when no variant has this position.
    void checkVariant(int variant) const;
    class RegroupingState;
    void keepRegroupedRecipes(const RegroupingState& state);
    void startPreview(const std::shared_ptr<PaletteGroup>& group);
    // Whether the group's recipe is previewed in the variant shown.
    bool isPreviewed(const PaletteGroup& group) const;

    std::unique_ptr<Palette> livePalette;
    ImageSet openImages;
    QUndoStack* history = nullptr;
    std::unique_ptr<RecolorVariants> variants;
    std::unique_ptr<RegroupingState> regrouping;
    // The group whose recipe is previewed, in which variant, and its recipe from before.
    std::shared_ptr<PaletteGroup> previewedGroup;
    quint64 previewedVariant = 0;
    PaletteGroupRemapParams recipeBeforePreview;
    bool lastReportedModified = false;
};
