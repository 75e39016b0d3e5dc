#pragma once

#include "app/ColorSelection.h"
#include "app/ImageViews.h"
#include "widgets/PaletteGroupStrip.h"
#include "widgets/RecipeEditor.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class AutoGroupPreview;
class ImageMenu;
class LaunchFiles;
class FileError;
class GalleryDock;
class RecolorSetExports;
class ImageViewer;
class Palette;
class PaletteColor;
class PaletteGroup;
class PaletteGroupView;
class Preferences;
class VariantBar;
class VariantCommands;
class Prompter;
class QAction;
class QCloseEvent;
class QImage;
class RecolorDocument;
class AutomaticGroupGeneration;

namespace Ui {
class TintwerkMain;
}

/// The single window of the program: the welcome panel or the three image views, the color
/// group strip, the recolor editor and every menu command.
///
/// The window shows a RecolorDocument, which holds the open images, the palette and the history
/// of edits. It hands each concern to a part of its own: the views and their refreshes
/// (ImageViews), what is selected (ColorSelection), the recipe's controls (RecipeEditor), the
/// automatic grouping's previews (AutoGroupPreview), reading images (ColorImageReading) and the
/// exports (RecolorSetExports). Widgets never change the model themselves; they report through
/// signals, the window's slots edit through the document, and the document's signals request the
/// refreshes.
///
/// Its operations are split over several source files, named for what they do.
class TintwerkMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TintwerkMain(QWidget* parent = nullptr);
    ~TintwerkMain() override;

    /// Replaces the object through which the window asks the user for files and answers.
    /// Tests install one that answers from a script.
    void setPrompter(std::unique_ptr<Prompter> prompter);

    /// Switches between the welcome face (false: nothing open, the welcome panel shown and nearly
    /// every command disabled) and the working face (true: the three views shown, every command
    /// enabled).
    void setUIEnabledState(bool enabled);

    /// Opens the given color images as a new working set, replacing the open one, exactly as
    /// "Open Color Images..." does with the files chosen in its dialog.
    void openColorImages(const QStringList& fileNames);
    /// Adds the given color images to the open set, exactly as "Add Color Images..." does.
    void addColorImages(const QStringList& fileNames);
    /// Opens the given index images with the original palette beside them, as a new working
    /// set, exactly as "Open Index Images..." does with the files chosen in its dialog. A given
    /// `originalPalette` is used in place of the one beside them.
    void openIndexImages(const QStringList& fileNames, const QString& originalPalette = QString());
    /// Opens the files the program was started with as `launch` sorted them, or tells why not.
    void openLaunchFiles(const LaunchFiles& launch);

    /// How many times each refresh has actually recomputed its picture.
    using RefreshCounts = ImageViews::RefreshCounts;
    RefreshCounts refreshCounts() const { return views->refreshCounts(); }

    /// Read-only views of the window's state, for inspection.
    const RecolorDocument& currentDocument() const { return *document; }
    const Palette& currentPalette() const;
    const std::vector<std::shared_ptr<PaletteColor>>& currentSelection() const { return selection.colors(); }
    std::shared_ptr<PaletteGroup> editedGroup() const { return selection.group(); }
    const QString& shownFileName() const { return selectedFileName; }
    const std::map<QString, std::shared_ptr<QImage>>& openImages() const;
    const std::vector<PaletteGroupView*>& colorGroupViews() const { return groupStrip->views(); }
    VariantCommands& variants() const { return *variantCommands; }
    VariantBar& variantTabs() const { return *variantBar; }
    GalleryDock& gallery() const { return *galleryDock; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Opening color images and switching between them.
    void on_actionOpen_Color_Image_triggered();
    void on_actionAdd_Color_Images_triggered();
    void on_changedSelectedFile(const QString& fileName);

    // Opening index images and palettes.
    void on_actionOpen_Index_Image_triggered();
    void on_actionOpen_Original_Palette_triggered();
    void on_actionOpen_Palette_as_Recolor_triggered();
    void on_actionAdd_Recolor_Palettes_as_Variants_triggered();
    void on_actionQuit_triggered();

    // The views.
    void on_actionZoom_In_triggered();
    void on_actionZoom_Out_triggered();
    void on_actionZoom_Fit_triggered();
    void on_actionShow_Original_Color_toggled(bool checked);
    void on_actionShow_Control_Map_toggled(bool checked);
    void on_actionShow_Remapped_Color_toggled(bool checked);

    // Selection and group editing.
    void imageClicked(QPoint point, ImageViewer* source);
    void changeSelectedGroup(PaletteGroupView* view);
    void on_actionSelect_All_triggered();
    void on_actionSelect_Inverse_triggered();
    void on_actionSelect_None_triggered();
    void on_actionIsolate_Selected_Color_triggered();
    void on_actionEdit_Selected_Color_Group_triggered();
    void on_actionAppend_Group_with_Selection_triggered();
    void on_actionReset_Recolors_triggered();
    void on_actionReset_Groups_triggered();

    // Recolor editing.
    void recipeEdited(RecipeEditor::Control control, const PaletteGroupRemapParams& recipe, bool continuing);
    void on_resetPalette_clicked();
    void on_singleGroupResetButton_clicked();
    void on_actionReset_Selected_Recolor_triggered();
    void on_actionShow_Range_Buttons_toggled(bool checked);

    // Exporting.
    void on_actionExport_Index_Image_triggered();
    void on_actionExport_Original_Palette_triggered();
    void on_actionExport_Recolor_Palette_triggered();
    void on_actionExport_All_triggered();
    void on_actionExport_Recolored_Images_triggered();
    void on_actionExport_Palette_File_triggered();
    void on_actionExport_Recolored_Images_of_Every_Variant_triggered();
    void on_actionExport_Contact_Sheet_triggered();
    void on_actionExport_Palette_Atlas_triggered();
    void on_actionExport_Preview_Page_triggered();

    void on_actionAutomatic_Group_Generation_triggered();
    void on_actionTintwerk_Preferences_triggered();
    void on_actionAbout_Tintwerk_triggered();

    // Following the document.
    void documentGroupsChanged();
    void documentRecipeChanged(std::shared_ptr<PaletteGroup> group);
    void documentShownVariantChanged();

private:
    void setUpRecolorEditor();
    /// Enables the commands and controls for what there is to work on: one place for them all.
    void updateActions();
    std::shared_ptr<QImage> getSelectedImage() const;

    // Opening.
    void populateImageMenu(const QStringList& fileNames);
    void updateWindowTitle();
    bool confirmOpenAnyway(const QString& text, const QString& informativeText);
    bool confirmLargeImage();
    void showError(const QString& text, const QString& informativeText = QString());
    bool keepUnsavedWork();
    void showOpenSet();
    void showDocumentImages();

    // Opening index images and palettes.
    bool loadPaletteImage(const QString& fileName, bool groups);
    bool confirmPaletteColors(const QImage& paletteImage);
    void showFileError(const FileError& error);

    // Exporting.
    RecolorSetExports exports();

    // Selection and group editing.
    void changeSelectedColors(std::shared_ptr<PaletteColor> color, bool additive);
    void changeSelectedColors(const std::vector<std::shared_ptr<PaletteColor>>& colors, bool additive);
    void changeSelectedGroup(std::shared_ptr<PaletteGroup> group);
    void showEditedGroup();
    void clearRecolors();
    bool confirmReset(const QString& informativeText);
    void constructSwatches();
    void clearSwatches();
    void resetSelectedRecolor();

    std::unique_ptr<Ui::TintwerkMain> ui;
    RecolorDocument* document = nullptr;
    ColorSelection selection;
    ImageViews* views = nullptr;
    AutoGroupPreview* autoGroups = nullptr;
    Preferences* preferences = nullptr;
    AutomaticGroupGeneration* autoGroupDialog = nullptr;
    // The working face is shown (see setUIEnabledState()).
    bool working = false;
    ImageMenu* imageMenu = nullptr;
    QString selectedFileName;
    PaletteGroupStrip* groupStrip = nullptr;
    VariantBar* variantBar = nullptr;
    VariantCommands* variantCommands = nullptr;
    GalleryDock* galleryDock = nullptr;

    std::unique_ptr<Prompter> prompter;
};
