// The five exports: index images, the original and recolor palettes, the whole recolor set and
// recolored images, all named with the palette hash so that the pieces can be matched again.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/ImageFiles.h"
#include "app/Prompter.h"
#include "dialogs/Preferences.h"
#include "model/Palette.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

// The opened files' names minus their last four characters, the ".png".
QString baseName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.left(qMax(0, name.size() - 4));
}

} // namespace

QString TintwerkMain::paletteHash() const
{
    return palette->GetPaletteStructureMD5(preferences->PaletteExportIncludeMetadata());
}

QString TintwerkMain::exportFolder() const
{
    return QFileInfo(selectedFileName).path();
}

std::unique_ptr<QImage> TintwerkMain::makePaletteImage(bool useRemappedColors) const
{
    return palette->SaveToPaletteImage(useRemappedColors, preferences->PaletteExportIncludeMetadata(),
                                       preferences->PaletteExportAutosize(), preferences->PaletteExportWidth(),
                                       preferences->PaletteExportHeight());
}

void TintwerkMain::reportWriteFailures(const QStringList& failures)
{
    showError(tr("Some files could not be saved."), failures.join(QLatin1Char('\n')));
}

namespace {

// Collects what could not be written, so that the user hears about every file at once and no
// failure passes for success.
class WriteLog
{
public:
    void save(const QImage& image, const QString& fileName)
    {
        QString error;
        if (!saveImageFile(image, fileName, &error))
            failures << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), error);
    }
    bool ok() const { return failures.isEmpty(); }
    QStringList failures;
};

} // namespace

void TintwerkMain::on_actionExport_Index_Image_triggered()
{
    const QString folder = prompter->getExistingDirectory(this, tr("Save Index Images"), exportFolder());
    if (folder.isEmpty())
        return;
    WriteLog log;
    try {
        const QDir dir(folder);
        const QString hash = paletteHash();
        for (const auto& [fileName, image] : colorImages) {
            const QString name = QStringLiteral("%1_idx_p%2.png").arg(baseName(fileName), hash);
            log.save(*palette->CreateIndexImage(*image, true), dir.filePath(name));
        }
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
    }
    if (!log.ok())
        reportWriteFailures(log.failures);
}

void TintwerkMain::exportPalette(bool useRemappedColors, const QString& pattern, const QString& title)
{
    const QString suggested = QDir(exportFolder()).filePath(pattern.arg(paletteHash()));
    const QString fileName = prompter->getSaveFileName(this, title, suggested, tr("Image Files (*.png)"));
    if (fileName.isEmpty())
        return;
    WriteLog log;
    try {
        log.save(*makePaletteImage(useRemappedColors), fileName);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
    }
    if (!log.ok())
        reportWriteFailures(log.failures);
}

void TintwerkMain::on_actionExport_Recolor_Palette_triggered()
{
    exportPalette(true, QStringLiteral("Recolor_p%1.png"), tr("Save Recolor Palette"));
}

void TintwerkMain::on_actionExport_Original_Palette_triggered()
{
    exportPalette(false, QStringLiteral("Palette_p%1.png"), tr("Save Original Palette"));
}

void TintwerkMain::on_actionExport_All_triggered()
{
    const QString folder = prompter->getExistingDirectory(this, tr("Save Recolor Set"), exportFolder());
    if (folder.isEmpty())
        return;
    WriteLog log;
    try {
        const QDir dir(folder);
        const bool metadata = preferences->PaletteExportIncludeMetadata();
        const QString hash = paletteHash();
        for (const auto& [fileName, image] : colorImages) {
            const QString name = QStringLiteral("%1_indexed_p%2.png").arg(baseName(fileName), hash);
            log.save(*palette->CreateIndexImage(*image, metadata), dir.filePath(name));
        }
        log.save(*makePaletteImage(false), dir.filePath(QStringLiteral("Palette_p%1.png").arg(hash)));
        log.save(*makePaletteImage(true), dir.filePath(QStringLiteral("Recolor_p%1.png").arg(hash)));
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        if (!log.ok())
            reportWriteFailures(log.failures);
        return;
    }
    if (!log.ok()) {
        reportWriteFailures(log.failures);
        return;
    }
    PromptMessage done;
    done.text = tr("Indexed versions of all open images, the original palette, and the recolor palette have all "
                   "been saved to the selected directory.");
    prompter->showMessage(done);
}

void TintwerkMain::on_actionExport_Recolored_Images_triggered()
{
    const QString folder = prompter->getExistingDirectory(this, tr("Save Recolored Images"), exportFolder());
    if (folder.isEmpty())
        return;
    WriteLog log;
    try {
        const QDir dir(folder);
        for (const auto& [fileName, image] : colorImages) {
            const QString name = QStringLiteral("%1_Recolored.png").arg(baseName(fileName));
            log.save(*palette->RecolorImage(*image), dir.filePath(name));
        }
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
    }
    if (!log.ok())
        reportWriteFailures(log.failures);
}
