// Every export names its files with the palette hash, so that the pieces can be matched again.

#include "app/RecolorSetExports.h"

#include "app/GalleryPictures.h"
#include "app/ImageMenu.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/ContactSheet.h"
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
#include <functional>
#include <iterator>
#include <optional>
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
        // An entry may hold no image and then adds nothing. The width is widened to 64 bits before
        // the product, so a huge sheet cannot overflow int. One 2000 x 1000 image gives 2,000,000,
        // which just reaches longExportPixels.
        if (image.second)
            pixels += qint64(image.second->width()) * image.second->height();
    }
    return pixels;
}

// One transparent group is enough. originalPalette asks this before it counts the work as saved,
// since an original palette cannot carry that switch.
bool hasTransparentGroup(const Palette& palette)
{
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        if (palette.GetPaletteGroup(i)->GetRemapParams().transparent)
            return true;
    }
    return false;
}

// The length of each half of the filter list; paletteFile splits a filter's index by it into
// colors and format.
constexpr int formatCount = static_cast<int>(std::size(PaletteFileFormats::all));

// The filters: every format for the original colors, then every format for the recolored ones.
QStringList paletteFileFilters()
{
    // The order is a contract with paletteFile: index i stands for the recolored colors when i >=
    // formatCount, and for the format all[i % formatCount]. Swapping the loops or adding a filter
    // in between would export the wrong colors or format.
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
    // A report without failures shows nothing, so callers may pass on a report without checking it
    // first.
    if (!report.ok())
        showError(tr("Some files could not be saved."), report.failures().join(QLatin1Char('\n')));
}

void RecolorSetExports::showFitWarning(const QString& warning)
{
    if (warning.isEmpty())
        return;
    PromptMessage message;
    message.text = tr("The files were written, but some GPUs may not load them.");
    message.informativeText = warning;
    prompter.showMessage(message);
}

RecolorSetWriter RecolorSetExports::writer() const
{
    // The recipes go in by the document's variant order, so a variant's index means the same to
    // the writer as to the document; palette() relies on this when it passes the shown variant's
    // index.
    std::vector<VariantRecipes> variants;
    for (int v = 0; v < document.variantCount(); ++v)
        variants.push_back(document.variantRecipes(v));
    return RecolorSetWriter(document.palette(), settings, variants);
}

// The common course of the folder exports: ask for the folder, write with progress, tell how it
// ended. The result is true only when the writing ran to its end without a failure. `fitWarning`
// is set as soon as `write` returns, even if files failed or the user stopped; it stays untouched
// when no folder was chosen or something threw.
bool RecolorSetExports::toFolder(const QString& title, int steps, const FolderExport& write,
                                 QString* fitWarning)
{
    const QString chosen = prompter.getExistingDirectory(parent, title, folder);
    if (chosen.isEmpty())
        return false;
    WriteReport report;
    // Decided before the first step from the size of the open images: seven of 512 x 512 make
    // 1,835,008 pixels and show no dialog, eight make 2,097,152 and show it at once.
    const ProgressDisplay display = pixelsToWrite(document.images()) >= longExportPixels
                                        ? ProgressDisplay::AtOnce
                                        : ProgressDisplay::Never;
    std::unique_ptr<Progress> progress =
        prompter.startProgress(parent, tr("Writing files..."), steps, display);
    // The callback holds the pointer by reference, so nothing may be written through this report
    // once `progress` is reset below. A false from advance is how the user's Cancel reaches the
    // report.
    report.setProgress([&progress](int handled) { return progress->advance(handled); });
    try {
        // Scoped to the try block: the normal cursor is back before a catch or a later line opens
        // a message box.
        BusyCursor busy;
        const RecolorSetWriter set = writer();
        write(set, document.images(), chosen, report);
        if (fitWarning)
            *fitWarning = set.fitWarning();
    } catch (const std::runtime_error& error) {
        progress.reset();
        showError(QString::fromStdString(error.what()));
        // Files that had already failed before the exception are told in a second message.
        reportWriteFailures(report);
        return false;
    }
    // Every message below tells how the export ended: the progress must not stay open behind it.
    progress.reset();
    reportWriteFailures(report);
    // A stop can follow failures, and then both messages come up, failures first. It yields false
    // whatever report.ok() says, so wholeSet does not mark a partly written set as saved. The
    // files already written are listed because nothing here removes them.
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

// Saves one palette under a name the user confirms: the shown variant's recolor palette, or the
// original one. True means that the file was written, which originalPalette needs to know before
// it marks the document saved.
bool RecolorSetExports::palette(bool useRemappedColors, const QString& title)
{
    // The optional lets the writer be made inside the try and still serve afterwards for the name,
    // the writing and the fit warning.
    std::optional<RecolorSetWriter> set;
    try {
        set.emplace(writer());
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    // The recolor palette is the shown variant's, under that variant's name.
    const int shown = document.shownVariant();
    const QString name = useRemappedColors ? set->variantPaletteName(shown)
                                           : RecolorSetNames::originalPaletteName(set->paletteHash());
    const QString suggested = QDir(folder).filePath(name);
    const QString fileName = prompter.getSaveFileName(parent, title, suggested, tr("Image Files (*.png)"));
    if (fileName.isEmpty())
        return false;
    WriteReport report;
    try {
        if (useRemappedColors)
            set->writeVariantPalette(shown, fileName, report);
        else
            set->writePalette(false, fileName, report);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    reportWriteFailures(report);
    // The warning says that the files were written, so it must wait for a report without failures.
    if (report.ok())
        showFitWarning(set->fitWarning());
    return report.ok();
}

// Each file counts as one step: 3 images, 2 variants, an atlas and a preview page make 3 + 1 + 2 +
// 2 + 1 = 9. Another kind of file needs its steps added here, or the progress dialog fills up
// before the work is over.
bool RecolorSetExports::wholeSet(bool withAtlas, bool withPreview)
{
    // Each image's file, the original palette and each variant's recolor palette, then the
    // atlas's image and description and the page.
    const int steps = int(document.images().size()) + 1 + document.variantCount() + (withAtlas ? 2 : 0) +
                      (withPreview ? 1 : 0);
    // The writer lives only inside toFolder, so the callback copies the hash out for the file
    // names in the closing message.
    QString hash;
    QString fitWarning;
    const bool written = toFolder(
        tr("Save Recolor Set"), steps,
        [&](const RecolorSetWriter& set, const ImageSet& images, const QString& chosen, WriteReport& report) {
            hash = set.paletteHash();
            set.writeRecolorSet(images, chosen, report);
            if (withAtlas)
                set.writePaletteAtlas(chosen, report);
            if (withPreview)
                set.writePreviewPage(images, chosen, report);
        },
        &fitWarning);
    // If no folder was chosen or the writer threw, the warning is still empty and showFitWarning
    // stays silent.
    if (!written) {
        // Whatever was written may still be too large for some GPUs.
        showFitWarning(fitWarning);
        return false;
    }
    // Without metadata the set holds no groups and cannot be reopened as this work; with it, the
    // original palette holds the groups and recipes and the recolor palette the transparency.
    if (settings.includeMetadata)
        document.markSaved();
    PromptMessage done;
    done.text =
        document.variantCount() == 1
            ? tr("Indexed versions of all open images, the original palette, and the recolor palette have "
                 "all "
                 "been saved to the selected directory.")
            : tr("Indexed versions of all open images, the original palette, and the recolor palettes of all "
                 "%1 variants have all been saved to the selected directory.")
                  .arg(document.variantCount());
    // The extras and the fit warning become paragraphs of the one closing message, so success
    // brings up a single box. With neither, the informative text is empty.
    QStringList notes;
    if (withAtlas && withPreview)
        notes << tr("The palette atlas and the preview page were saved too: %1, %2 and %3.")
                     .arg(RecolorSetNames::paletteAtlasName(hash),
                          RecolorSetNames::paletteAtlasDescriptionName(hash),
                          RecolorSetNames::previewPageName(hash));
    else if (withAtlas)
        notes << tr("The palette atlas was saved too: %1 and %2.")
                     .arg(RecolorSetNames::paletteAtlasName(hash),
                          RecolorSetNames::paletteAtlasDescriptionName(hash));
    else if (withPreview)
        notes << tr("The preview page was saved too: %1.").arg(RecolorSetNames::previewPageName(hash));
    if (!fitWarning.isEmpty())
        notes << fitWarning;
    done.informativeText = notes.join(QStringLiteral("\n\n"));
    prompter.showMessage(done);
    return true;
}

bool RecolorSetExports::paletteAtlas()
{
    QString fitWarning;
    // The two steps are the atlas's image and its description.
    const bool written = toFolder(
        tr("Save Palette Atlas"), 2,
        [](const RecolorSetWriter& set, const ImageSet&, const QString& chosen, WriteReport& report) {
            set.writePaletteAtlas(chosen, report);
        },
        &fitWarning);
    // Shown whatever the result, as files written before a stop or beside a failed one may be too
    // large as well. It is empty after a dismissed folder dialog.
    showFitWarning(fitWarning);
    return written;
}

bool RecolorSetExports::previewPage()
{
    QString fitWarning;
    // mem_fn turns the member function into a callable that takes the writer first, then the
    // images, the folder and the report, which is the order in which toFolder calls it.
    const bool written =
        toFolder(tr("Save Preview Page"), 1, std::mem_fn(&RecolorSetWriter::writePreviewPage), &fitWarning);
    showFitWarning(fitWarning);
    return written;
}

bool RecolorSetExports::indexImages()
{
    // One step for each entry of the image set. No fit warning is passed, so toFolder does not ask
    // the writer for one.
    return toFolder(tr("Save Index Images"), int(document.images().size()),
                    std::mem_fn(&RecolorSetWriter::writeIndexImages));
}

bool RecolorSetExports::recoloredImages()
{
    return toFolder(tr("Save Recolored Images"), int(document.images().size()),
                    std::mem_fn(&RecolorSetWriter::writeRecoloredImages));
}

bool RecolorSetExports::everyVariantsRecoloredImages()
{
    // Each image is written once for each variant: 4 images in 3 variants make 12 steps.
    return toFolder(tr("Save Recolored Images of Every Variant"),
                    int(document.images().size()) * document.variantCount(),
                    [](const RecolorSetWriter& set, const ImageSet& images, const QString& chosen,
                       WriteReport& report) { set.writeVariantRecoloredImages(images, chosen, report); });
}

bool RecolorSetExports::recolorPalette()
{
    // Does not mark the document saved: the groups and recipes are kept in the original palette.
    return palette(true, tr("Save Recolor Palette"));
}

bool RecolorSetExports::originalPalette()
{
    if (!palette(false, tr("Save Original Palette")))
        return false;
    // The original palette holds the groups and recipes only with its metadata, and never the
    // transparency switches (those only the recolor palette's pixels show) nor a second variant.
    if (settings.includeMetadata && !hasTransparentGroup(document.palette()) && document.variantCount() == 1)
        document.markSaved();
    // The result speaks of the file alone: it is true even when the document still counts as
    // unsaved.
    return true;
}

bool RecolorSetExports::paletteFile()
{
    // A palette without groups ends the export silently, before any dialog.
    if (document.palette().GetPaletteGroupCount() == 0)
        return false;
    // Needed only for the suggested name, so the writer is made without the variants' recipes.
    const QString hash = RecolorSetWriter(document.palette(), settings).paletteHash();
    const QStringList filters = paletteFileFilters();
    // The dialog starts on the original colors in the first format, which matches the suffix
    // suggested below. The same variable receives the user's choice.
    QString chosenFilter = filters.constFirst();
    // completeBaseName drops only the last suffix, so the hash stays in the name while the image
    // suffix gives way to the palette format's.
    const QString suggested =
        QDir(folder).filePath(QFileInfo(RecolorSetNames::originalPaletteName(hash)).completeBaseName() +
                              QLatin1Char('.') + PaletteFileFormats::suffix(PaletteFileFormats::all[0]));
    QString fileName = prompter.getSaveFileName(parent, tr("Export Palette File"), suggested,
                                                filters.join(QStringLiteral(";;")), &chosenFilter);
    if (fileName.isEmpty())
        return false;

    // A filter text that is not in the list gives -1, which becomes 0: the original colors in the
    // first format.
    const int chosen = std::max(0, static_cast<int>(filters.indexOf(chosenFilter)));
    // The second half of the list is the recolored one. If there were five formats, index 7 would
    // mean the recolored colors in all[2].
    const bool recolor = chosen >= formatCount;
    // A suffix that names a format is what the user sees and gets; without one, the filter's.
    auto format = PaletteFileFormats::fromFileName(fileName);
    // The suffix overrules the filter for the format only; which colors are written still follows
    // the filter. A name such as "hero.v2", whose ending names no format, keeps it and gets the
    // filter's suffix after it.
    if (!format) {
        format = PaletteFileFormats::all[chosen % formatCount];
        fileName += QLatin1Char('.') + PaletteFileFormats::suffix(*format);
    }
    // Comes after the suffix is settled, so the content is named after the file as it will be
    // written.
    const PaletteFileContent content =
        PaletteFileContent::fromPalette(document.palette(), recolor, QFileInfo(fileName).completeBaseName());
    QByteArray bytes;
    try {
        // The whole file is encoded in memory first, so colors that the format cannot take raise
        // the error before anything is saved.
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
    // Comes only after a successful save and leaves the result true: it informs about a file that
    // does exist.
    const QString notice = PaletteFileWriter::alphaNotice(content);
    if (!notice.isEmpty()) {
        PromptMessage message;
        message.text = notice;
        prompter.showMessage(message);
    }
    return true;
}

bool RecolorSetExports::contactSheet()
{
    bool ok = false;
    // Starts at 2 and allows 1 to 16. At 2, a 32 x 32 image is drawn 64 x 64.
    const int zoom = prompter.getInt(parent, tr("Export Contact Sheet"),
                                     tr("Draw each pixel as a square of this many pixels:"), 2, 1, 16, &ok);
    if (!ok)
        return false;
    QString hash;
    try {
        // The writer is made just for the hash in the suggested name. An exception here ends the
        // export before the save dialog opens.
        hash = writer().paletteHash();
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    const QString suggested = QDir(folder).filePath(RecolorSetNames::contactSheetName(hash));
    const QString fileName =
        prompter.getSaveFileName(parent, tr("Export Contact Sheet"), suggested, tr("Image Files (*.png)"));
    if (fileName.isEmpty())
        return false;

    // Declared outside the try so that saving comes after it: failures to draw are told by the
    // catch, failures to write by the report.
    QImage sheet;
    try {
        // Ends with the try block, so the cursor is normal again before any message.
        BusyCursor busy;
        QStringList files;
        std::vector<QImage> sprites;
        // `files` and `sprites` share one index. An entry without an image still adds a null
        // QImage, since skipping it would shift the later names onto the wrong pictures.
        for (const auto& [name, image] : document.images()) {
            files << name;
            sprites.push_back(image ? *image : QImage());
        }
        GalleryPictures pictures;
        // The sprites with their palette and then the variants' colors must both be in place
        // before straightPicture is asked for a cell.
        pictures.setSprites(sprites, document.palette());
        std::vector<std::vector<QRgb>> variants;
        QStringList variantNames;
        // Colors and names grow in the same loop, so variant v's pictures stand under variant v's
        // name.
        for (int v = 0; v < document.variantCount(); ++v) {
            variants.push_back(document.variantRemappedColors(v));
            variantNames << document.variantName(v);
        }
        pictures.setVariantColors(std::move(variants));
        // One row for each sprite, filled in variant order: with 3 sprites and 2 variants,
        // cells[2][1] is the last picture. The rows are sized from `sprites`, so spriteCount()
        // must not exceed that number.
        std::vector<std::vector<QImage>> cells(sprites.size());
        for (int s = 0; s < pictures.spriteCount(); ++s)
            for (int v = 0; v < pictures.variantCount(); ++v)
                cells[std::size_t(s)].push_back(pictures.straightPicture(s, v));
        sheet = ContactSheet(ImageMenu::distinctNames(files), variantNames, std::move(cells), zoom).render();
    } catch (const std::runtime_error& error) {
        showError(tr("The contact sheet could not be made."), QString::fromStdString(error.what()));
        return false;
    }
    WriteReport report;
    report.save(sheet, fileName);
    reportWriteFailures(report);
    // The document is not marked saved, as a contact sheet is a picture to look at and not a file
    // of the set to reopen.
    return report.ok();
}
