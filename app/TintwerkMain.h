#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMetaObject>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "document/RecipeControl.h"
#include "model/LivePicture.h"
#include "model/PaletteGroupRemapParams.h"

class AutomaticGroupGeneration;
class ClickableSwatch;
class DetachedClustering;
class FileError;
class RecolorSetWriter;
class WriteReport;
struct ExportSettings;
class ImagePositions;
class ImageViewer;
class Palette;
class PaletteColor;
class PaletteGroup;
class PaletteGroupView;
class Preferences;
class Prompter;
class QAction;
class QActionGroup;
class QColor;
class QColorDialog;
class QCloseEvent;
class QImage;
template <typename T> class QFutureWatcher;
class RecolorDocument;

namespace Ui {
class TintwerkMain;
}

/// The single window of the program: the welcome panel or the three image views, the color
/// group strip, the recolor editor and every menu command.
///
/// The window shows a RecolorDocument, which holds the open images, the palette and the history
/// of edits; the window keeps the views, the selection and the menus. Widgets never change the
/// model themselves; they report through signals, the window's slots edit through the document,
/// and the document's signals request refreshes, which run deferred and merged (see
/// updateOriginalDisplay()).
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

    /// How many times each refresh has actually recomputed its picture; lets tests see that
    /// requests merge.
    struct RefreshCounts
    {
        int original = 0;
        int control = 0;
        int recolor = 0;
        int overlay = 0;
    };
    RefreshCounts refreshCounts() const { return refreshes; }

    /// Read-only views of the window's state, for inspection.
    const RecolorDocument& currentDocument() const { return *document; }
    const Palette& currentPalette() const;
    const std::vector<std::shared_ptr<PaletteColor>>& currentSelection() const { return selectedColors; }
    std::shared_ptr<PaletteGroup> editedGroup() const { return selectedGroup; }
    const QString& shownFileName() const { return selectedFileName; }
    const std::map<QString, std::shared_ptr<QImage>>& openImages() const;
    const std::vector<PaletteGroupView*>& colorGroupViews() const { return groupViews; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // Opening color images and switching between them.
    void on_actionOpen_Color_Image_triggered();
    void on_actionAdd_Color_Images_triggered();
    void on_changedSelectedFile(QAction* action);

    // Opening index images and palettes.
    void on_actionOpen_Index_Image_triggered();
    void on_actionOpen_Original_Palette_triggered();
    void on_actionOpen_Palette_as_Recolor_triggered();

    // The display pipeline.
    void updateOriginalDisplay();
    void updateControlDisplay();
    void updateRecolorDisplay();
    void updateSelectedColorOverlay();
    void updateOriginalDisplayInternal();
    void updateControlDisplayInternal();
    void updateRecolorDisplayInternal();
    void updateSelectedColorOverlayInternal();
    void imageWheelZoomed(QPoint viewportLocation, int delta);
    void on_actionZoom_In_triggered();
    void on_actionZoom_Out_triggered();
    void on_actionZoom_Fit_triggered();
    void on_actionShow_Original_Color_toggled(bool checked);
    void on_actionShow_Control_Map_toggled(bool checked);
    void on_actionShow_Remapped_Color_toggled(bool checked);

    // Selection and group editing.
    void imageClicked(QPoint point, ImageViewer* source);
    void changeSelectedGroup(PaletteGroupView* view);
    void changeSelectedGroup(std::shared_ptr<PaletteGroup> group);
    void on_actionSelect_All_triggered();
    void on_actionSelect_Inverse_triggered();
    void on_actionSelect_None_triggered();
    void on_actionIsolate_Selected_Color_triggered();
    void on_actionEdit_Selected_Color_Group_triggered();
    void on_actionAppend_Group_with_Selection_triggered();
    void on_actionReset_Recolors_triggered();
    void on_actionReset_Groups_triggered();

    // Recolor editing.
    void swatchClicked(ClickableSwatch* swatch);
    void on_newColorPreview(const QColor& color);
    void on_newColorConfirmed(const QColor& color);
    void on_newColorRejected();
    void onHueSlider_valueChanged(float value);
    void onSaturationSlider_valueChanged(float value);
    void onValueSlider_valueChanged(float value);
    void onHueCompressionSlider_valueChanged(float value);
    void onSaturationCompressionSlider_valueChanged(float value);
    void onValueCompressionSlider_valueChanged(float value);
    void on_opaqueCheckbox_toggled(bool checked);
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

    // Automatic group generation.
    void on_actionAutomatic_Group_Generation_triggered();
    void autoGenerateGroups(int numberOfClusters, bool saveRecolors);
    void createBackupPalette();
    void deleteBackupPalette();
    void restoreBackupPalette();
    void clusteringFinished();

    void on_actionTintwerk_Preferences_triggered();
    void on_actionAbout_Tintwerk_triggered();

    // Following the document.
    void documentGroupsChanged();
    void documentRecipeChanged(std::shared_ptr<PaletteGroup> group);

private:
    // Display pipeline.
    void linkScrolling(bool linkAll);
    std::shared_ptr<QImage> getSelectedImage() const;
    void requestRefresh(bool& pending, int delayMs, void (TintwerkMain::*refresh)());
    void showToggled(ImageViewer* viewer, bool checked, ImageViewer* firstOther, ImageViewer* secondOther);
    std::vector<ImageViewer*> viewers() const;
    std::shared_ptr<const ImagePositions> shownImagePositions();
    std::vector<QImage> takeSelectionOverlays();
    // Table: what LivePicture::show takes.
    template <typename Table>
    void showPicture(ImageViewer* viewer, LivePicture& picture, const std::shared_ptr<const ImagePositions>& positions,
                     Table table);

    // Opening.
    void populateImageMenu(const QStringList& fileNames);
    QStringList imageTitles(const QStringList& fileNames) const;
    QList<QAction*> imageEntries() const;
    void showNeighbourImage(int step);
    void updateWindowTitle();
    bool confirmOpenAnyway(const QString& text, const QString& informativeText);
    bool confirmLargeImage();
    void showError(const QString& text, const QString& informativeText = QString());
    void reportUnreadableImages(const QStringList& problems);
    bool keepUnsavedWork();
    struct ReadImages;
    bool readColorImages(const QStringList& fileNames, const Palette& known, ReadImages* read);
    void showOpenSet();

    // Opening index images and palettes.
    bool loadPaletteImage(const QString& fileName, bool groups);
    bool confirmPaletteColors(const QImage& paletteImage);
    void showFileError(const FileError& error);

    // Exporting.
    using FolderExport = void (RecolorSetWriter::*)(const std::map<QString, std::shared_ptr<QImage>>&,
                                                    const QString&, WriteReport&) const;
    ExportSettings exportSettings() const;
    QString exportFolder() const;
    bool exportToFolder(const QString& title, FolderExport write);
    bool exportPalette(bool useRemappedColors, const QString& title);
    bool exportAll();
    void reportWriteFailures(const WriteReport& report);

    // Selection and group editing.
    void changeSelectedColors(std::shared_ptr<PaletteColor> color, bool additive);
    void changeSelectedColors(const std::vector<std::shared_ptr<PaletteColor>>& colors, bool additive);
    void toggleSelected(const std::shared_ptr<PaletteColor>& color);
    void clearRecolors();
    bool confirmReset(const QString& informativeText);
    void constructSwatches();
    void clearSwatches();

    // Automatic group generation.
    void startClustering(std::shared_ptr<DetachedClustering> job);
    void applyClustering(const std::shared_ptr<DetachedClustering>& job);
    void settleClustering();
    void dropClustering();

    // Recolor editing.
    void setUpRecolorEditor();
    void updateEditorSwatchColors();
    void updateEditorSliders();
    void showRecipe(const PaletteGroupRemapParams& params);
    void showPicker();
    void editSelectedRecipe(RecipeControl control, void (*edit)(PaletteGroupRemapParams&, float), float value);
    bool controlIsHeld(RecipeControl control) const;
    void resetSelectedRecolor();

    std::unique_ptr<Ui::TintwerkMain> ui;
    bool originalUpdatePending = false;
    bool controlUpdatePending = false;
    bool recolorUpdatePending = false;
    bool overlayUpdatePending = false;
    Preferences* preferences = nullptr;
    QColorDialog* colorPicker = nullptr;
    AutomaticGroupGeneration* autoGroupDialog = nullptr;
    PaletteGroupRemapParams pickerRestoreParams;
    QRgb pickerStartColor = 0;
    bool recipeGestureStarted = false;
    std::vector<QMetaObject::Connection> scrollLinks;
    QActionGroup* imageActionGroup = nullptr;
    QAction* nextImageAction = nullptr;
    QAction* previousImageAction = nullptr;
    RecolorDocument* document = nullptr;
    std::shared_ptr<PaletteGroup> backupSelectedGroup;
    // Big regroupings run on another thread: the one running, the latest request waiting for it,
    // and the request whose result is wanted (none once a later regrouping was made at once).
    QFutureWatcher<void>* clusteringWatcher = nullptr;
    std::shared_ptr<DetachedClustering> runningClustering;
    std::shared_ptr<DetachedClustering> queuedClustering;
    std::shared_ptr<DetachedClustering> wantedClustering;
    // The last clustering applied: the next request of the same colors and settings takes its
    // colors' positions instead of working them out again.
    std::shared_ptr<const DetachedClustering> appliedClustering;
    bool clusteringSavesRecolors = true;
    std::vector<std::shared_ptr<PaletteColor>> selectedColors;
    std::shared_ptr<PaletteGroup> selectedGroup;
    QString selectedFileName;
    std::vector<PaletteGroupView*> groupViews;
    // The palette positions of the shown image's pixels, from which its pictures are made, and
    // the image they were worked out for (they hold the palette's colors of that time).
    std::shared_ptr<const ImagePositions> shownPositions;
    std::shared_ptr<QImage> shownPositionsImage;
    // The derived pictures, each brought up to date by repainting only what changed.
    LivePicture groupKeyPicture;
    LivePicture recolorPicture;
    LivePicture overlayPicture;
    // The overlay while nothing is selected: kept so that the next selection only marks its own
    // pixels instead of painting a whole picture.
    QImage hiddenOverlay;

    std::unique_ptr<Prompter> prompter;
    RefreshCounts refreshes;
};
