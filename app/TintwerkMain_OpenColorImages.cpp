// Opening color images as a new working set, the Images menu and switching between images.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/ImageMenu.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr int mostComfortableColorCount = 10000;

QStringList localPngFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return {};
        files << path;
    }
    return files;
}

} // namespace

void TintwerkMain::on_actionOpen_Color_Image_triggered()
{
    if (!keepUnsavedWork())
        return;
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Open Color Images"), QString(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;
    openColorImages(fileNames);
}

void TintwerkMain::on_actionAdd_Color_Images_triggered()
{
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Add Color Images"), QString(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;
    addColorImages(fileNames);
}

void TintwerkMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localPngFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TintwerkMain::dropEvent(QDropEvent* event)
{
    const QStringList fileNames = localPngFiles(event->mimeData());
    if (fileNames.isEmpty())
        return;
    event->acceptProposedAction();
    if (!document->images().empty()) {
        PromptMessage message;
        message.text = tr("Add the dropped images to the open set?");
        message.informativeText =
            tr("Added images keep the groups and recolors of the open set; their new colors "
               "form one new group. Opened as a new set, they replace it.");
        message.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        message.defaultButton = QMessageBox::Yes;
        message.buttonTexts[QMessageBox::Yes] = tr("Add to Set");
        message.buttonTexts[QMessageBox::No] = tr("Open as New Set");
        const QMessageBox::StandardButton answer = prompter->showMessage(message);
        if (answer == QMessageBox::Yes) {
            addColorImages(fileNames);
            return;
        }
        if (answer != QMessageBox::No)
            return;
    }
    if (keepUnsavedWork())
        openColorImages(fileNames);
}

bool TintwerkMain::keepUnsavedWork()
{
    if (!document->isModified())
        return true;
    PromptMessage message;
    message.text = tr("The groups or recolors have changed since they were last exported.");
    message.informativeText = tr("Export them before they are dropped?");
    message.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Cancel;
    message.buttonTexts[QMessageBox::Save] = tr("Export All...");
    switch (prompter->showMessage(message)) {
    case QMessageBox::Save:
        return exportAll();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TintwerkMain::confirmOpenAnyway(const QString& text, const QString& informativeText)
{
    PromptMessage message;
    message.text = text;
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Open | QMessageBox::Abort;
    message.defaultButton = QMessageBox::Abort;
    return prompter->showMessage(message) != QMessageBox::Abort;
}

bool TintwerkMain::confirmLargeImage()
{
    return confirmOpenAnyway(
        tr("Image Dimension Warning!"),
        tr("You are loading a very large image. The maximum reccomended image dimensions "
           "for Tintwerk are 4096x4096. If you open this image, you may experience very "
           "poor performance and crashes."));
}

void TintwerkMain::reportUnreadableImages(const QStringList& problems)
{
    showError(tr("Some images could not be read."), problems.join(QLatin1Char('\n')));
}

/// What reading color images gave, before any of it reaches the open set.
struct TintwerkMain::ReadImages
{
    ImageSet images;
    /// Every color of the images read, in order of first appearance.
    Palette gathered;
    QStringList unreadable;
};

bool TintwerkMain::readColorImages(const QStringList& fileNames, const Palette& known, ReadImages* read)
{
    // Only the reading shows the busy cursor: a question asked on the way must not look busy.
    const std::unique_ptr<Progress> progress =
        fileNames.size() > 1 ? prompter->startProgress(this, tr("Reading images..."), fileNames.size())
                             : nullptr;
    bool sizeWarningAccepted = false;
    bool colorWarningAccepted = false;
    int colorsBeyondKnown = 0;

    for (int i = 0; i < fileNames.size(); ++i) {
        if (progress && !progress->advance(i))
            return false;
        const QString& fileName = fileNames[i];
        ImageFileReader reader(fileName);
        if (!sizeWarningAccepted && decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage())
                return false;
            sizeWarningAccepted = true;
        }

        std::shared_ptr<QImage> image;
        {
            BusyCursor busy;
            // Quantised once, to the 8-bit straight colors that every exported file holds.
            image = std::make_shared<QImage>(toStraightArgb32(reader.read()));
            const int before = read->gathered.GetPaletteColorCount();
            read->gathered.AddImageColors(*image);
            const auto colors = read->gathered.GetAllColors();
            for (size_t c = size_t(before); c < colors.size(); ++c) {
                if (!known.GetPaletteColorPtr(colors[c]->GetColor()))
                    ++colorsBeyondKnown;
            }
        }
        if (image->isNull())
            read->unreadable << tr("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
        read->images[fileName] = image;

        // Counted over the whole set, the images open already included.
        if (!colorWarningAccepted &&
            known.GetPaletteColorCount() + colorsBeyondKnown > mostComfortableColorCount) {
            if (!confirmOpenAnyway(
                    tr("Color Palette Warning!"),
                    tr("You have loaded an image containing over 10000 unique colors. Tintwerk "
                       "works best on limited color sprite artwork. You may experience poor "
                       "performance if you open this image."))) {
                return false;
            }
            colorWarningAccepted = true;
        }
    }
    if (progress)
        progress->advance(fileNames.size());
    return true;
}

void TintwerkMain::openColorImages(const QStringList& fileNames)
{
    // Everything is read into a set of its own first: the open set is replaced only once the new
    // one is complete, so that Abort at a warning, or Cancel, leaves the artist's work as it was.
    ReadImages read;
    if (!readColorImages(fileNames, Palette(), &read))
        return;

    clearSwatches();
    read.gathered.Reset();
    document->replaceSet(std::move(read.images), std::move(read.gathered));
    selectedFileName = fileNames.isEmpty() ? QString() : fileNames.first();
    populateImageMenu(fileNames);
    showOpenSet();

    if (!read.unreadable.isEmpty())
        reportUnreadableImages(read.unreadable);
}

void TintwerkMain::addColorImages(const QStringList& chosenFileNames)
{
    if (document->images().empty()) {
        openColorImages(chosenFileNames);
        return;
    }
    QStringList fileNames;
    for (const QString& fileName : chosenFileNames) {
        if (document->images().count(fileName) == 0 && !fileNames.contains(fileName))
            fileNames << fileName;
    }
    if (fileNames.isEmpty())
        return;

    ReadImages read;
    if (!readColorImages(fileNames, document->palette(), &read))
        return;

    const QStringList shown = imageMenu->fileNames();
    document->addImages(read.images, read.gathered);
    populateImageMenu(shown + fileNames);
    showOpenSet();

    if (!read.unreadable.isEmpty())
        reportUnreadableImages(read.unreadable);
}

void TintwerkMain::showOpenSet()
{
    constructSwatches();
    views->updateOriginalDisplay();
    views->updateControlDisplay();
    views->updateRecolorDisplay();
    setUIEnabledState(!document->images().empty());
}

void TintwerkMain::populateImageMenu(const QStringList& fileNames)
{
    imageMenu->setImages(fileNames, selectedFileName);
    updateWindowTitle();
}

void TintwerkMain::updateWindowTitle()
{
    setWindowTitle(selectedFileName.isEmpty()
                       ? tr("Tintwerk Sprite Tool[*]")
                       : tr("%1[*] - Tintwerk").arg(QFileInfo(selectedFileName).fileName()));
}

void TintwerkMain::on_changedSelectedFile(const QString& fileName)
{
    selectedFileName = fileName;
    updateWindowTitle();
    views->updateAll();
}
