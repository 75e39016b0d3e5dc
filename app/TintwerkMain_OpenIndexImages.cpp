// Reopening exported index images with their original palette, and loading original or recolor
// palettes onto the open set.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/ImageFiles.h"
#include "app/Prompter.h"
#include "model/Palette.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

bool TintwerkMain::readPaletteImage(const QString& fileName, QImage* image)
{
    QImageReader reader(fileName);
    const QSize size = reader.size();
    // Nothing the program writes comes near this, so a bigger image is not one of its palettes,
    // and decoding it could exhaust memory.
    if (size.isValid() && qint64(size.width()) * size.height() > largestPaletteImagePixels) {
        showError(tr("%1 is not a palette image.").arg(QDir::toNativeSeparators(fileName)),
                  tr("It is %1 x %2 pixels, larger than any palette Tintwerk writes.")
                      .arg(size.width())
                      .arg(size.height()));
        return false;
    }
    *image = reader.read();
    if (image->isNull()) {
        showError(tr("Could not read %1.").arg(QDir::toNativeSeparators(fileName)), reader.errorString());
        return false;
    }
    return true;
}

bool TintwerkMain::loadPaletteImage(const QString& fileName, bool replaceColors, bool replaceGroups,
                                    bool applyRecolor)
{
    QImage image;
    if (!readPaletteImage(fileName, &image))
        return false;
    try {
        palette->LoadFromPaletteImage(image, replaceColors, replaceGroups, applyRecolor);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

void TintwerkMain::abandonOpenSet()
{
    colorImages.clear();
    *palette = Palette();
    clearSwatches();
}

void TintwerkMain::on_actionOpen_Index_Image_triggered()
{
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Open Index Images"), QString(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;

    // Exported names end in the eight-digit palette hash and ".png".
    const QFileInfo first(fileNames.first());
    const QString hash = first.fileName().right(12).left(8);
    QString paletteFile = first.dir().filePath(QStringLiteral("Palette_p%1.png").arg(hash));
    if (!QFileInfo::exists(paletteFile)) {
        PromptMessage message;
        message.text =
            tr("The original palette for these index images could not be automatically found. Please select one.");
        prompter->showMessage(message);
        paletteFile =
            prompter->getOpenFileName(this, tr("Locate Original Palette"), QString(), tr("Image Files (*.png)"));
    }
    if (paletteFile.isNull())
        return;

    // Asked before anything is discarded, so that Abort leaves the open set as it was.
    for (const QString& fileName : fileNames) {
        QImageReader reader(fileName);
        if (decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage())
                return;
            break;
        }
    }

    abandonOpenSet();
    if (!loadPaletteImage(paletteFile, true, true, false)) {
        // The previous set is gone already; show that honestly rather than a menu of images
        // that no longer exist.
        selectedFileName = QString();
        populateImageMenu({});
        updateOriginalDisplay();
        updateControlDisplay();
        updateRecolorDisplay();
        setUIEnabledState(false);
        return;
    }

    QStringList unreadable;
    for (const QString& fileName : fileNames) {
        QImageReader reader(fileName);
        const QImage indexImage = reader.read();
        if (indexImage.isNull())
            unreadable << tr("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
        colorImages[fileName] = std::shared_ptr<QImage>(palette->CreateColorImage(indexImage));
    }

    selectedFileName = fileNames.first();
    populateImageMenu(fileNames);
    constructSwatches();
    updateOriginalDisplay();
    updateControlDisplay();
    updateRecolorDisplay();
    setUIEnabledState(true);

    if (!unreadable.isEmpty())
        reportUnreadableImages(unreadable);
}

void TintwerkMain::on_actionOpen_Original_Palette_triggered()
{
    const QString fileName =
        prompter->getOpenFileName(this, tr("Open Original Palette"), QString(), tr("Image Files (*.png)"));
    if (fileName.isNull())
        return;
    if (!loadPaletteImage(fileName, false, true, false))
        return;
    constructSwatches();
    updateControlDisplay();
    updateRecolorDisplay();
}

void TintwerkMain::on_actionOpen_Palette_as_Recolor_triggered()
{
    const QString fileName =
        prompter->getOpenFileName(this, tr("Open Remap Palette"), QString(), tr("Image Files (*.png)"));
    if (fileName.isNull())
        return;
    if (!loadPaletteImage(fileName, false, false, true))
        return;
    constructSwatches();
    updateRecolorDisplay();
}
