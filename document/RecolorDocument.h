#pragma once

#include "document/RecipeControl.h"
#include "model/PaletteGroupRemapParams.h"
#include "recolorset/ImageSet.h"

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
    /// unsaved.
    void replaceSet(ImageSet images, Palette palette);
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
    /// Emitted when the answer of isModified() changes.
    void modifiedChanged(bool modified);

private:
    void reportModified();

    std::unique_ptr<Palette> livePalette;
    ImageSet openImages;
    QUndoStack* history = nullptr;
    class RegroupingState;
    std::unique_ptr<RegroupingState> regrouping;
    // The group whose recipe is previewed, and its recipe from before the preview.
    std::shared_ptr<PaletteGroup> previewedGroup;
    PaletteGroupRemapParams recipeBeforePreview;
    bool lastReportedModified = false;
};
