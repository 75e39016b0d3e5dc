#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "dialogs/Preferences.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

TintwerkMain::TintwerkMain(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TintwerkMain>()), prompter(std::make_unique<Prompter>())
{
    // Must precede building the form: on macOS it changes how the title bar is laid out.
    setUnifiedTitleAndToolBarOnMac(true);
    ui->setupUi(this);

    // On most keyboards "+" needs Shift, so Ctrl and the key it shares with "=" zooms in as well.
    ui->actionZoom_In->setShortcuts({ui->actionZoom_In->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    nextImageAction = new QAction(tr("Next Image"), this);
    nextImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextImageAction, &QAction::triggered, this, [this] { showNeighbourImage(1); });
    previousImageAction = new QAction(tr("Previous Image"), this);
    previousImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousImageAction, &QAction::triggered, this, [this] { showNeighbourImage(-1); });
    // Kept by the window, so that the shortcuts work while the menu holds nothing to switch to.
    addActions({nextImageAction, previousImageAction});

    ui->originalImageViewer->setTitle(tr("Original"));
    ui->controlImageViewer->setTitle(tr("Group Key"));
    ui->recolorImageViewer->setTitle(tr("Recolor"));

    preferences = new Preferences(this);

    document = new RecolorDocument(this);
    connect(document, &RecolorDocument::groupsChanged, this, &TintwerkMain::documentGroupsChanged);
    connect(document, &RecolorDocument::recipeChanged, this, &TintwerkMain::documentRecipeChanged);
    connect(document, &RecolorDocument::modifiedChanged, this, &QWidget::setWindowModified);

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
    // The window is not on screen yet, so visibility cannot decide which views to tie together.
    linkScrolling(true);
    for (ImageViewer* viewer : viewers()) {
        connect(viewer, &ImageViewer::imageWheelZoomed, this, &TintwerkMain::imageWheelZoomed);
        connect(viewer, qOverload<QPoint, ImageViewer*>(&ImageViewer::imageClicked), this,
                &TintwerkMain::imageClicked);
    }

    setUpRecolorEditor();

    autoGroupDialog = new AutomaticGroupGeneration(this);
    connect(autoGroupDialog, &AutomaticGroupGeneration::generateGroups, this, &TintwerkMain::autoGenerateGroups);
    connect(autoGroupDialog, &QDialog::accepted, this, &TintwerkMain::deleteBackupPalette);
    connect(autoGroupDialog, &QDialog::rejected, this, &TintwerkMain::restoreBackupPalette);

    setAcceptDrops(true);

    setUIEnabledState(false);
    originalUpdatePending = false;
    controlUpdatePending = false;
    recolorUpdatePending = false;
    overlayUpdatePending = false;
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

void TintwerkMain::closeEvent(QCloseEvent* event)
{
    if (keepUnsavedWork())
        event->accept();
    else
        event->ignore();
}

void TintwerkMain::documentGroupsChanged()
{
    // An edit, undo or redo of the groups: the strip is built anew (which ends the selection and
    // keeps the edited group where it still exists), and every view that shows groups follows.
    constructSwatches();
    updateEditorSliders();
    updateEditorSwatchColors();
    updateControlDisplay();
    updateRecolorDisplay();
}

void TintwerkMain::documentRecipeChanged(std::shared_ptr<PaletteGroup> group)
{
    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup() == group)
            view->SetPaletteGroup(group);
    }
    if (group == selectedGroup) {
        updateEditorSliders();
        updateEditorSwatchColors();
    }
    updateRecolorDisplay();
}

void TintwerkMain::setPrompter(std::unique_ptr<Prompter> newPrompter)
{
    prompter = std::move(newPrompter);
}

void TintwerkMain::setUIEnabledState(bool enabled)
{
    for (QAction* action : {ui->actionZoom_In, ui->actionZoom_Out, ui->actionZoom_Fit, ui->actionExport_All,
                            ui->actionSelect_All, ui->actionSelect_None, ui->actionReset_Groups,
                            ui->actionReset_Recolors, ui->actionSelect_Inverse, ui->actionExport_Index_Image,
                            ui->actionOpen_Original_Palette, ui->actionExport_Recolor_Palette,
                            ui->actionIsolate_Selected_Color, ui->actionExport_Original_Palette,
                            ui->actionOpen_Palette_as_Recolor, ui->actionEdit_Selected_Color_Group,
                            ui->actionExport_Recolored_Images, ui->actionAutomatic_Group_Generation,
                            ui->actionAppend_Group_with_Selection, ui->actionAdd_Color_Images,
                            ui->actionExport_Palette_File}) {
        action->setEnabled(enabled);
    }

    ui->resetPalette->setEnabled(enabled);
    ui->singleGroupResetButton->setEnabled(enabled);
    ui->actionReset_Selected_Recolor->setEnabled(enabled);

    ui->topControlsWidget->setVisible(enabled);
    ui->OpenImageToBeginBar->setVisible(!enabled);

    // With nothing open there is no group to edit: the editor must not stay live on one that is
    // gone, nor show its old values.
    if (!enabled) {
        selectedGroup.reset();
        ui->RecolorControlGroup->setEnabled(false);
        updateEditorSwatchColors();
        showRecipe(PaletteGroupRemapParams());
        updateWindowTitle();
    }
}

std::vector<ImageViewer*> TintwerkMain::viewers() const
{
    return {ui->originalImageViewer, ui->controlImageViewer, ui->recolorImageViewer};
}

void TintwerkMain::showError(const QString& text, const QString& informativeText)
{
    PromptMessage message;
    message.text = text;
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Ok;
    prompter->showMessage(message);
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
