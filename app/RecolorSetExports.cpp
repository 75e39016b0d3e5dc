// Every export names its files with the palette hash, so that the pieces can be matched again.

#include "app/RecolorSetExports.h"

#include "app/Progress.h"
#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileFormat.h"
#include "recolorset/PaletteFileWriter.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <iterator>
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

constexpr int formatCount = static_cast<int>(std::size(PaletteFileFormats::all));

// The filters: every format for the original colors, then every format for the recolored ones.
QStringList paletteFileFilters()
{
    QStringList filters;
    for (bool recolor : {false, true})
        for (PaletteFileFormat format : PaletteFileFormats::all)
            filters << (recolor ? RecolorSetExports::tr("Recolor Palette as %1")
                                : RecolorSetExports::tr("Original Palette as %1"))
                           .arg(PaletteFileFormats::filter(format));
    return filters;
}

} // namespace

RecolorSetExports::RecolorSetExports(RecolorDocument& document, const ExportSettings& settings,
                                     const QString& folder, Prompter& prompter, QWidget* parent)
    : document(document), settings(settings), folder(folder), prompter(prompter), parent(parent)
{
}

void RecolorSetExports::showError(const QString& text, const QString& informativeText)
{
    PromptMessage message;
    message.text = text;
    message.informativeText = informativeText;
    prompter.showMessage(message);
}

void RecolorSetExports::reportWriteFailures(const WriteReport& report)
{
    if (!report.ok())
        showError(tr("Some files could not be saved."), report.failures().join(QLatin1Char('\n')));
}

bool RecolorSetExports::toFolder(const QString& title, FolderExport write)
{
    const QString chosen = prompter.getExistingDirectory(parent, title, folder);
    if (chosen.isEmpty())
        return false;
    WriteReport report;
    // Each image's file, and the two palettes of a whole set.
    const int steps = int(document.images().size()) + (write == &RecolorSetWriter::writeRecolorSet ? 2 : 0);
    const ProgressDisplay display = pixelsToWrite(document.images()) >= longExportPixels
                                        ? ProgressDisplay::AtOnce
                                        : ProgressDisplay::Never;
    std::unique_ptr<Progress> progress =
        prompter.startProgress(parent, tr("Writing files..."), steps, display);
    report.setProgress([&progress](int handled) { return progress->advance(handled); });
    try {
        BusyCursor busy;
        const RecolorSetWriter writer(document.palette(), settings);
        (writer.*write)(document.images(), chosen, report);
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

bool RecolorSetExports::palette(bool useRemappedColors, const QString& title)
{
    const RecolorSetWriter writer(document.palette(), settings);
    const QString hash = writer.paletteHash();
    const QString name = useRemappedColors ? RecolorSetNames::recolorPaletteName(hash)
                                           : RecolorSetNames::originalPaletteName(hash);
    const QString suggested = QDir(folder).filePath(name);
    const QString fileName = prompter.getSaveFileName(parent, title, suggested, tr("Image Files (*.png)"));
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

bool RecolorSetExports::wholeSet()
{
    if (!toFolder(tr("Save Recolor Set"), &RecolorSetWriter::writeRecolorSet))
        return false;
    // Without metadata the set holds no groups and cannot be reopened as this work; with it, the
    // original palette holds the groups and recipes and the recolor palette the transparency.
    if (settings.includeMetadata)
        document.markSaved();
    PromptMessage done;
    done.text =
        tr("Indexed versions of all open images, the original palette, and the recolor palette have all "
           "been saved to the selected directory.");
    prompter.showMessage(done);
    return true;
}

bool RecolorSetExports::indexImages()
{
    return toFolder(tr("Save Index Images"), &RecolorSetWriter::writeIndexImages);
}

bool RecolorSetExports::recoloredImages()
{
    return toFolder(tr("Save Recolored Images"), &RecolorSetWriter::writeRecoloredImages);
}

bool RecolorSetExports::recolorPalette()
{
    return palette(true, tr("Save Recolor Palette"));
}

bool RecolorSetExports::originalPalette()
{
    if (!palette(false, tr("Save Original Palette")))
        return false;
    // The original palette holds the groups and recipes only with its metadata, and never the
    // transparency switches: those only the recolor palette's pixels show.
    if (settings.includeMetadata && !hasTransparentGroup(document.palette()))
        document.markSaved();
    return true;
}

bool RecolorSetExports::paletteFile()
{
    if (document.palette().GetPaletteGroupCount() == 0)
        return false;
    const QString hash = RecolorSetWriter(document.palette(), settings).paletteHash();
    const QStringList filters = paletteFileFilters();
    QString chosenFilter = filters.constFirst();
    const QString suggested =
        QDir(folder).filePath(QFileInfo(RecolorSetNames::originalPaletteName(hash)).completeBaseName() +
                              QLatin1Char('.') + PaletteFileFormats::suffix(PaletteFileFormats::all[0]));
    QString fileName = prompter.getSaveFileName(parent, tr("Export Palette File"), suggested,
                                                filters.join(QStringLiteral(";;")), &chosenFilter);
    if (fileName.isEmpty())
        return false;

    const int chosen = std::max(0, static_cast<int>(filters.indexOf(chosenFilter)));
    const bool recolor = chosen >= formatCount;
    // A suffix that names a format is what the user sees and gets; without one, the filter's.
    auto format = PaletteFileFormats::fromFileName(fileName);
    if (!format) {
        format = PaletteFileFormats::all[chosen % formatCount];
        fileName += QLatin1Char('.') + PaletteFileFormats::suffix(*format);
    }
    const PaletteFileContent content =
        PaletteFileContent::fromPalette(document.palette(), recolor, QFileInfo(fileName).completeBaseName());
    QByteArray bytes;
    try {
        bytes = PaletteFileWriter::encode(*format, content);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    WriteReport report;
    report.saveBytes(bytes, fileName);
    if (!report.ok()) {
        reportWriteFailures(report);
        return false;
    }
    const QString notice = PaletteFileWriter::alphaNotice(content);
    if (!notice.isEmpty()) {
        PromptMessage message;
        message.text = notice;
        prompter.showMessage(message);
    }
    return true;
}
