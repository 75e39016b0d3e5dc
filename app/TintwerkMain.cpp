#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "dialogs/Preferences.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

TintwerkMain::TintwerkMain(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TintwerkMain>()), prompter(std::make_unique<Prompter>())
{
    // Must precede building the form: on macOS it changes how the title bar is laid out.
    setUnifiedTitleAndToolBarOnMac(true);
    ui->setupUi(this);

    // On most keyboards "+" needs Shift, so Ctrl and the key it shares with "=" zooms in as well.
    ui->actionZoom_In->setShortcuts({ui->actionZoom_In->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});

    ui->originalImageViewer->setTitle(tr("Original"));
    ui->controlImageViewer->setTitle(tr("Group Key"));
    ui->recolorImageViewer->setTitle(tr("Recolor"));

    preferences = new Preferences(this);

    palette = std::make_unique<Palette>();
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
                            ui->actionAppend_Group_with_Selection, ui->actionExport_Palette_File}) {
        action->setEnabled(enabled);
    }

    ui->resetPalette->setEnabled(enabled);
    ui->singleGroupResetButton->setEnabled(enabled);
    ui->actionReset_Selected_Recolor->setEnabled(enabled);

    ui->topControlsWidget->setVisible(enabled);
    ui->OpenImageToBeginBar->setVisible(!enabled);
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
