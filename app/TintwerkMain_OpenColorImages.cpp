// Opening color images as a new working set, the Images menu and switching between images.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "model/Palette.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QActionGroup>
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
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Open Color Images"), QString(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;
    openColorImages(fileNames);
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
    openColorImages(fileNames);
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
    return confirmOpenAnyway(tr("Image Dimension Warning!"),
                             tr("You are loading a very large image. The maximum reccomended image dimensions "
                                "for Tintwerk are 4096x4096. If you open this image, you may experience very "
                                "poor performance and crashes."));
}

void TintwerkMain::reportUnreadableImages(const QStringList& problems)
{
    showError(tr("Some images could not be read."), problems.join(QLatin1Char('\n')));
}

void TintwerkMain::openColorImages(const QStringList& chosenFileNames)
{
    QStringList fileNames = chosenFileNames;
    colorImages.clear();
    *palette = Palette();

    bool sizeWarningAccepted = false;
    bool colorWarningAccepted = false;
    bool aborted = false;
    QStringList unreadable;

    for (const QString& fileName : fileNames) {
        ImageFileReader reader(fileName);
        if (!sizeWarningAccepted && decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage()) {
                aborted = true;
                break;
            }
            sizeWarningAccepted = true;
        }

        auto image = std::make_shared<QImage>(reader.read());
        if (image->isNull()) {
            unreadable << tr("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
        }
        colorImages[fileName] = image;
        palette->AddImageColors(*image);

        if (!colorWarningAccepted && palette->GetPaletteColorCount() > mostComfortableColorCount) {
            if (!confirmOpenAnyway(tr("Color Palette Warning!"),
                                   tr("You have loaded an image containing over 10000 unique colors. Tintwerk "
                                      "works best on limited color sprite artwork. You may experience poor "
                                      "performance if you open this image."))) {
                aborted = true;
                break;
            }
            colorWarningAccepted = true;
        }
    }

    if (aborted) {
        colorImages.clear();
        *palette = Palette();
        fileNames.clear();
        unreadable.clear();
    }

    selectedFileName = fileNames.isEmpty() ? QString() : fileNames.first();
    populateImageMenu(fileNames);
    palette->Reset();
    constructSwatches();
    updateOriginalDisplay();
    updateControlDisplay();
    updateRecolorDisplay();
    setUIEnabledState(!fileNames.isEmpty());

    if (!unreadable.isEmpty())
        reportUnreadableImages(unreadable);
}

void TintwerkMain::populateImageMenu(const QStringList& fileNames)
{
    ui->menuImages->clear();
    delete imageActionGroup;

    imageActionGroup = new QActionGroup(this);
    imageActionGroup->setExclusive(true);
    connect(imageActionGroup, &QActionGroup::triggered, this, &TintwerkMain::on_changedSelectedFile);

    for (const QString& fileName : fileNames) {
        // The entry's text is the key of the image it shows, so it must stay the name as given.
        auto* action = new QAction(fileName, imageActionGroup);
        action->setCheckable(true);
        ui->menuImages->addAction(action);
    }
}

void TintwerkMain::on_changedSelectedFile(QAction* action)
{
    selectedFileName = action->text();
    updateOriginalDisplay();
    updateControlDisplay();
    updateRecolorDisplay();
    updateSelectedColorOverlay();
}
