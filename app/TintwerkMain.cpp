#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/AutoGroupPreview.h"
#include "app/GalleryDock.h"
#include "app/ImageMenu.h"
#include "app/Prompter.h"
#include "app/VariantCommands.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "dialogs/Preferences.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"
#include "widgets/VariantBar.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

TintwerkMain::TintwerkMain(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TintwerkMain>()), prompter(std::make_unique<Prompter>())
{
    // Must precede building the form: on macOS it changes how the title bar is laid out.
    setUnifiedTitleAndToolBarOnMac(true);
    ui->setupUi(this);

    // On most keyboards "+" needs Shift, so Ctrl and the key it shares with "=" zooms in as well.
    ui->actionZoom_In->setShortcuts({ui->actionZoom_In->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    imageMenu = new ImageMenu(ui->menuImages, this);
    connect(imageMenu, &ImageMenu::imageChosen, this, &TintwerkMain::on_changedSelectedFile);

    ui->originalImageViewer->setTitle(tr("Original"));
    ui->controlImageViewer->setTitle(tr("Group Key"));
    ui->recolorImageViewer->setTitle(tr("Recolor"));

    preferences = new Preferences(this);

    document = new RecolorDocument(this);
    connect(document, &RecolorDocument::groupsChanged, this, &TintwerkMain::documentGroupsChanged);
    connect(document, &RecolorDocument::recipeChanged, this, &TintwerkMain::documentRecipeChanged);
    connect(document, &RecolorDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(document, &RecolorDocument::addedImagesUndoneOrRedone, this, &TintwerkMain::showDocumentImages);
    connect(document, &RecolorDocument::shownVariantChanged, this,
            &TintwerkMain::documentShownVariantChanged);

    // The history's own actions name the step they undo or redo ("Undo Create Group").
    QAction* undo = document->undoStack()->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = document->undoStack()->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The form's own second menu is about the selection; undo gets an Edit menu before it.
    auto* history = new QMenu(tr("Edit"), ui->menubar);
    history->setObjectName(QStringLiteral("menuHistory"));
    history->addActions({undo, redo});
    ui->menubar->insertMenu(ui->menuEdit->menuAction(), history);

    // The variants: a menu of their commands beside the view menu, and their tabs in a tool bar.
    auto* variantMenu = new QMenu(tr("Variants"), ui->menubar);
    variantMenu->setObjectName(QStringLiteral("menuVariants"));
    ui->menubar->insertMenu(ui->menuImages->menuAction(), variantMenu);
    auto* variantToolBar = new QToolBar(tr("Variants"), this);
    variantToolBar->setObjectName(QStringLiteral("variantToolBar"));
    variantToolBar->setMovable(false);
    variantBar = new VariantBar(variantToolBar);
    variantToolBar->addWidget(variantBar);
    addToolBar(Qt::TopToolBarArea, variantToolBar);
    variantCommands = new VariantCommands(
        *document, [this]() -> Prompter& { return *prompter; }, variantMenu, variantBar, this);

    galleryDock = new GalleryDock(*document, this);
    // Beside the other views' Show switches.
    const QList<QAction*> viewItems = ui->menuView->actions();
    ui->menuView->insertAction(viewItems.value(viewItems.indexOf(ui->actionShow_Remapped_Color) + 1),
                               galleryDock->toggleAction());
    connect(galleryDock, &GalleryDock::cellChosen, this, [this](const QString& fileName, int variant) {
        if (fileName != selectedFileName) {
            imageMenu->setImages(imageMenu->fileNames(), fileName);
            on_changedSelectedFile(fileName);
        }
        document->showVariant(variant);
    });

    views = new ImageViews(
        *document, selection, [this] { return getSelectedImage(); }, ui->originalImageViewer,
        ui->controlImageViewer, ui->recolorImageViewer, this);
    for (ImageViewer* viewer : views->viewers())
        connect(viewer, qOverload<QPoint, ImageViewer*>(&ImageViewer::imageClicked), this,
                &TintwerkMain::imageClicked);

    groupStrip = new PaletteGroupStrip(ui->colorGroups);
    connect(groupStrip, &PaletteGroupStrip::groupClicked, this,
            qOverload<PaletteGroupView*>(&TintwerkMain::changeSelectedGroup));
    setUpRecolorEditor();

    autoGroups = new AutoGroupPreview(*document, this);
    connect(autoGroups, &AutoGroupPreview::regroupingDeferred, this,
            [this] { changeSelectedColors(std::shared_ptr<PaletteColor>(), false); });
    autoGroupDialog = new AutomaticGroupGeneration(this);
    connect(autoGroupDialog, &AutomaticGroupGeneration::generateGroups, autoGroups,
            [this](int groupCount, bool saveRecolors) {
                autoGroups->autoGenerateGroups(groupCount, saveRecolors, autoGroupDialog->settings());
            });
    connect(autoGroupDialog, &QDialog::accepted, autoGroups, &AutoGroupPreview::deleteBackupPalette);
    connect(autoGroupDialog, &QDialog::rejected, this, [this] {
        // The remembered grouping holds the very group objects that were there, so the group
        // edited before the dialog opened is edited again.
        selection.setGroup(autoGroups->editedGroupBefore());
        autoGroups->restoreBackupPalette();
    });

    setAcceptDrops(true);

    setUIEnabledState(false);
}

TintwerkMain::~TintwerkMain() = default;

const Palette& TintwerkMain::currentPalette() const
{
    return document->palette();
}

const std::map<QString, std::shared_ptr<QImage>>& TintwerkMain::openImages() const
{
    return document->images();
}

std::shared_ptr<QImage> TintwerkMain::getSelectedImage() const
{
    const auto found = document->images().find(selectedFileName);
    return found == document->images().end() ? nullptr : found->second;
}

void TintwerkMain::closeEvent(QCloseEvent* event)
{
    if (keepUnsavedWork()) {
        event->accept();
        views->stop();
    } else {
        event->ignore();
    }
}

void TintwerkMain::on_actionQuit_triggered()
{
    // Through closeEvent(), so that Quit asks about unsaved work as closing the window does; the
    // program ends with its last window.
    close();
}

void TintwerkMain::documentGroupsChanged()
{
    // An edit, undo or redo of the groups: the strip is built anew (which ends the selection and
    // keeps the edited group where it still exists), and every view that shows groups follows.
    constructSwatches();
    showEditedGroup();
    views->updateControlDisplay();
    views->updateRecolorDisplay();
}

void TintwerkMain::documentRecipeChanged(std::shared_ptr<PaletteGroup> group)
{
    groupStrip->refreshGroup(group);
    if (group == selection.group())
        showEditedGroup();
    views->updateRecolorDisplay();
}

void TintwerkMain::documentShownVariantChanged()
{
    // Every group's recipe may differ in the variant now shown; the groups are the same.
    for (PaletteGroupView* view : groupStrip->views())
        groupStrip->refreshGroup(view->GetPaletteGroup());
    showEditedGroup();
    views->updateRecolorDisplay();
}

void TintwerkMain::setPrompter(std::unique_ptr<Prompter> newPrompter)
{
    prompter = std::move(newPrompter);
}

void TintwerkMain::setUIEnabledState(bool enabled)
{
    working = enabled;
    ui->topControlsWidget->setVisible(enabled);
    ui->OpenImageToBeginBar->setVisible(!enabled);

    // With nothing open there is no group to edit: the editor must not stay live on one that is
    // gone, nor show its old values.
    if (!enabled) {
        selection.setGroup(nullptr);
        showEditedGroup();
        ui->recipeEditor->showRecipe(PaletteGroupRemapParams());
        updateWindowTitle();
    }
    updateActions();
}

void TintwerkMain::updateActions()
{
    for (QAction* action : {ui->actionZoom_In,
                            ui->actionZoom_Out,
                            ui->actionZoom_Fit,
                            ui->actionExport_All,
                            ui->actionSelect_All,
                            ui->actionSelect_None,
                            ui->actionReset_Groups,
                            ui->actionReset_Recolors,
                            ui->actionSelect_Inverse,
                            ui->actionExport_Index_Image,
                            ui->actionOpen_Original_Palette,
                            ui->actionExport_Recolor_Palette,
                            ui->actionIsolate_Selected_Color,
                            ui->actionExport_Original_Palette,
                            ui->actionOpen_Palette_as_Recolor,
                            ui->actionEdit_Selected_Color_Group,
                            ui->actionExport_Recolored_Images,
                            ui->actionAutomatic_Group_Generation,
                            ui->actionAppend_Group_with_Selection,
                            ui->actionAdd_Color_Images,
                            ui->actionExport_Palette_File,
                            ui->actionExport_Recolored_Images_of_Every_Variant,
                            ui->actionExport_Contact_Sheet,
                            ui->actionExport_Palette_Atlas,
                            ui->actionExport_Preview_Page,
                            ui->actionAdd_Recolor_Palettes_as_Variants,
                            ui->actionReset_Selected_Recolor}) {
        action->setEnabled(working);
    }
    ui->resetPalette->setEnabled(working);
    ui->singleGroupResetButton->setEnabled(working);
    ui->RecolorControlGroup->setEnabled(selection.group() != nullptr);
    variantCommands->setEnabled(working);
}

void TintwerkMain::showError(const QString& text, const QString& informativeText)
{
    PromptMessage message;
    message.text = text;
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Ok;
    prompter->showMessage(message);
}

void TintwerkMain::on_actionZoom_In_triggered()
{
    views->zoomIn();
}

void TintwerkMain::on_actionZoom_Out_triggered()
{
    views->zoomOut();
}

void TintwerkMain::on_actionZoom_Fit_triggered()
{
    views->zoomFit();
}

void TintwerkMain::on_actionShow_Original_Color_toggled(bool checked)
{
    views->setViewShown(ui->originalImageViewer, checked);
}

void TintwerkMain::on_actionShow_Control_Map_toggled(bool checked)
{
    views->setViewShown(ui->controlImageViewer, checked);
}

void TintwerkMain::on_actionShow_Remapped_Color_toggled(bool checked)
{
    views->setViewShown(ui->recolorImageViewer, checked);
}

void TintwerkMain::on_actionAutomatic_Group_Generation_triggered()
{
    autoGroups->createBackupPalette(selection.group());
    autoGroupDialog->exec();
}

void TintwerkMain::on_actionTintwerk_Preferences_triggered()
{
    // Edits cancelled last time must not reappear.
    preferences->Revert();
    preferences->exec();
}

void TintwerkMain::on_actionAbout_Tintwerk_triggered()
{
    // A fresh dialog per opening keeps no state between showings; it is deleted once the
    // event loop regains control, after exec() has fully unwound.
    auto* about = new AboutDialog(this);
    about->exec();
    about->deleteLater();
}
