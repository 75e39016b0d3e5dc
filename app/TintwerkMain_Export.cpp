// The five exports: index images, the original and recolor palettes, the whole recolor set and
// recolored images, all named with the palette hash so that the pieces can be matched again.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Progress.h"
#include "app/Prompter.h"
#include "dialogs/Preferences.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <stdexcept>

namespace {

// Past this many pixels to write an export takes long enough to be worth a dialog from the start;
// below it the export is over in a moment, and a dialog would only flash.
constexpr qint64 longExportPixels = 2'000'000;

// The pixels a folder export writes: each image once (an index image or a recolored one); the
// palettes of a whole set are a few hundred pixels and do not count.
qint64 pixelsToWrite(const ImageSet& images)
{
    qint64 pixels = 0;
    for (const auto& image : images) {
        if (image.second)
            pixels += qint64(image.second->width()) * image.second->height();
    }
    return pixels;
}

bool hasTransparentGroup(const Palette& palette)
{
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        if (palette.GetPaletteGroup(i)->GetRemapParams().transparent)
            return true;
    }
    return false;
}

} // namespace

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
    // Each image's file, and the two palettes of a whole set.
    const int steps = int(document->images().size()) + (write == &RecolorSetWriter::writeRecolorSet ? 2 : 0);
    const ProgressDisplay display = pixelsToWrite(document->images()) >= longExportPixels
                                        ? ProgressDisplay::AtOnce
                                        : ProgressDisplay::Never;
    std::unique_ptr<Progress> progress =
        prompter->startProgress(this, tr("Writing files..."), steps, display);
    report.setProgress([&progress](int handled) { return progress->advance(handled); });
    try {
        BusyCursor busy;
        const RecolorSetWriter writer(document->palette(), exportSettings());
        (writer.*write)(document->images(), folder, report);
    } catch (const std::runtime_error& error) {
        progress.reset();
        showError(QString::fromStdString(error.what()));
        reportWriteFailures(report);
        return false;
    }
    // Every message below tells how the export ended: the progress must not stay open behind it.
    progress.reset();
    reportWriteFailures(report);
    if (report.stopped()) {
        QStringList written;
        for (const QString& fileName : report.written())
            written << QDir::toNativeSeparators(fileName);
        showError(
            tr("The export was cancelled."),
            written.isEmpty()
                ? tr("No file was written.")
                : tr("These files were written before it stopped:\n%1").arg(written.join(QLatin1Char('\n'))));
        return false;
    }
    return report.ok();
}

bool TintwerkMain::exportPalette(bool useRemappedColors, const QString& title)
{
    const RecolorSetWriter writer(document->palette(), exportSettings());
    const QString hash = writer.paletteHash();
    const QString name = useRemappedColors ? RecolorSetNames::recolorPaletteName(hash)
                                           : RecolorSetNames::originalPaletteName(hash);
    const QString suggested = QDir(exportFolder()).filePath(name);
    const QString fileName = prompter->getSaveFileName(this, title, suggested, tr("Image Files (*.png)"));
    if (fileName.isEmpty())
        return false;
    WriteReport report;
    try {
        writer.writePalette(useRemappedColors, fileName, report);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    reportWriteFailures(report);
    return report.ok();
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
    // The original palette holds the groups and recipes only with its metadata, and never the
    // transparency switches: those only the recolor palette's pixels show.
    if (exportPalette(false, tr("Save Original Palette")) && exportSettings().includeMetadata &&
        !hasTransparentGroup(document->palette()))
        document->markSaved();
}

void TintwerkMain::on_actionExport_All_triggered()
{
    exportAll();
}

bool TintwerkMain::exportAll()
{
    if (!exportToFolder(tr("Save Recolor Set"), &RecolorSetWriter::writeRecolorSet))
        return false;
    // Without metadata the set holds no groups and cannot be reopened as this work; with it, the
    // original palette holds the groups and recipes and the recolor palette the transparency.
    if (exportSettings().includeMetadata)
        document->markSaved();
    PromptMessage done;
    done.text =
        tr("Indexed versions of all open images, the original palette, and the recolor palette have all "
           "been saved to the selected directory.");
    prompter->showMessage(done);
    return true;
}

void TintwerkMain::on_actionExport_Recolored_Images_triggered()
{
    exportToFolder(tr("Save Recolored Images"), &RecolorSetWriter::writeRecoloredImages);
}
