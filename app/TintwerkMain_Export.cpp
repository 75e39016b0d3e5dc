// The five exports: index images, the original and recolor palettes, the whole recolor set and
// recolored images, all named with the palette hash so that the pieces can be matched again.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "dialogs/Preferences.h"
#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

ExportSettings TintwerkMain::exportSettings() const
{
    ExportSettings settings;
    settings.autosize = preferences->PaletteExportAutosize();
    settings.width = preferences->PaletteExportWidth();
    settings.height = preferences->PaletteExportHeight();
    settings.includeMetadata = preferences->PaletteExportIncludeMetadata();
    return settings;
}

QString TintwerkMain::exportFolder() const
{
    return QFileInfo(selectedFileName).path();
}

void TintwerkMain::reportWriteFailures(const WriteReport& report)
{
    if (!report.ok())
        showError(tr("Some files could not be saved."), report.failures().join(QLatin1Char('\n')));
}

bool TintwerkMain::exportToFolder(const QString& title, FolderExport write)
{
    const QString folder = prompter->getExistingDirectory(this, title, exportFolder());
    if (folder.isEmpty())
        return false;
    WriteReport report;
    try {
        const RecolorSetWriter writer(*palette, exportSettings());
        (writer.*write)(colorImages, folder, report);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        reportWriteFailures(report);
        return false;
    }
    reportWriteFailures(report);
    return report.ok();
}

void TintwerkMain::exportPalette(bool useRemappedColors, const QString& title)
{
    const RecolorSetWriter writer(*palette, exportSettings());
    const QString hash = writer.paletteHash();
    const QString name =
        useRemappedColors ? RecolorSetNames::recolorPaletteName(hash) : RecolorSetNames::originalPaletteName(hash);
    const QString suggested = QDir(exportFolder()).filePath(name);
    const QString fileName = prompter->getSaveFileName(this, title, suggested, tr("Image Files (*.png)"));
    if (fileName.isEmpty())
        return;
    WriteReport report;
    try {
        writer.writePalette(useRemappedColors, fileName, report);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
    }
    reportWriteFailures(report);
}

void TintwerkMain::on_actionExport_Index_Image_triggered()
{
    exportToFolder(tr("Save Index Images"), &RecolorSetWriter::writeIndexImages);
}

void TintwerkMain::on_actionExport_Recolor_Palette_triggered()
{
    exportPalette(true, tr("Save Recolor Palette"));
}

void TintwerkMain::on_actionExport_Original_Palette_triggered()
{
    exportPalette(false, tr("Save Original Palette"));
}

void TintwerkMain::on_actionExport_All_triggered()
{
    if (!exportToFolder(tr("Save Recolor Set"), &RecolorSetWriter::writeRecolorSet))
        return;
    PromptMessage done;
    done.text = tr("Indexed versions of all open images, the original palette, and the recolor palette have all "
                   "been saved to the selected directory.");
    prompter->showMessage(done);
}

void TintwerkMain::on_actionExport_Recolored_Images_triggered()
{
    exportToFolder(tr("Save Recolored Images"), &RecolorSetWriter::writeRecoloredImages);
}
