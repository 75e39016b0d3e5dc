// Opening color images as a new working set, the Images menu and switching between images.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "model/Palette.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"
#include "recolorset/RecolorSetNames.h"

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

void TintwerkMain::openColorImages(const QStringList& fileNames)
{
    // Everything is read into a set of its own first: the open set is replaced only once the new
    // one is complete, so that Abort at a warning leaves the artist's work exactly as it was.
    std::map<QString, std::shared_ptr<QImage>> images;
    Palette gathered;
    bool sizeWarningAccepted = false;
    bool colorWarningAccepted = false;
    QStringList unreadable;

    for (const QString& fileName : fileNames) {
        ImageFileReader reader(fileName);
        if (!sizeWarningAccepted && decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage())
                return;
            sizeWarningAccepted = true;
        }

        auto image = std::make_shared<QImage>(reader.read());
        if (image->isNull())
            unreadable << tr("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
        images[fileName] = image;
        gathered.AddImageColors(*image);

        if (!colorWarningAccepted && gathered.GetPaletteColorCount() > mostComfortableColorCount) {
            if (!confirmOpenAnyway(tr("Color Palette Warning!"),
                                   tr("You have loaded an image containing over 10000 unique colors. Tintwerk "
                                      "works best on limited color sprite artwork. You may experience poor "
                                      "performance if you open this image."))) {
                return;
            }
            colorWarningAccepted = true;
        }
    }

    colorImages = std::move(images);
    *palette = std::move(gathered);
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

    const QStringList titles = imageTitles(fileNames);
    for (int i = 0; i < fileNames.size(); ++i) {
        // The entry carries the key of the image it shows; its text is only for the eye, and a
        // "&" in a file name must not turn into a mnemonic.
        auto* action = new QAction(QString(titles[i]).replace(QLatin1Char('&'), QLatin1String("&&")),
                                   imageActionGroup);
        action->setData(fileNames[i]);
        action->setToolTip(QDir::toNativeSeparators(fileNames[i]));
        action->setCheckable(true);
        action->setChecked(fileNames[i] == selectedFileName);
        ui->menuImages->addAction(action);
    }
    ui->menuImages->setToolTipsVisible(true);
    if (fileNames.size() > 1) {
        ui->menuImages->addSeparator();
        ui->menuImages->addAction(nextImageAction);
        ui->menuImages->addAction(previousImageAction);
    }
    nextImageAction->setEnabled(fileNames.size() > 1);
    previousImageAction->setEnabled(fileNames.size() > 1);
    updateWindowTitle();
}

QStringList TintwerkMain::imageTitles(const QStringList& fileNames) const
{
    // The names the exports give the images' files, so that what the menu shows is what the
    // folder will hold: the file name, or for a second file of the same name the name made
    // distinct by its folder.
    QStringList titles;
    for (const QString& base : RecolorSetNames::distinctBaseNames(fileNames))
        titles << base + QStringLiteral(".png");
    return titles;
}

QList<QAction*> TintwerkMain::imageEntries() const
{
    return imageActionGroup ? imageActionGroup->actions() : QList<QAction*>();
}

void TintwerkMain::showNeighbourImage(int step)
{
    const QList<QAction*> entries = imageEntries();
    if (entries.size() < 2)
        return;
    int shown = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i]->data().toString() == selectedFileName)
            shown = i;
    }
    entries[(shown + step + entries.size()) % entries.size()]->trigger();
}

void TintwerkMain::updateWindowTitle()
{
    QString title = tr("Tintwerk Sprite Tool");
    for (QAction* entry : imageEntries()) {
        if (entry->data().toString() == selectedFileName)
            title = tr("%1 - Tintwerk").arg(QFileInfo(selectedFileName).fileName());
    }
    setWindowTitle(title);
}

void TintwerkMain::on_changedSelectedFile(QAction* action)
{
    selectedFileName = action->data().toString();
    updateWindowTitle();
    updateOriginalDisplay();
    updateControlDisplay();
    updateRecolorDisplay();
    updateSelectedColorOverlay();
}
