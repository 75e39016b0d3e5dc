// Opening color images as a new working set, the Images menu and switching between images.

#include "app/GalleryDock.h"
#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/ColorImageReading.h"
#include "app/ImageMenu.h"
#include "app/Prompter.h"
#include "app/RecolorSetExports.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// Brings color images in from the menu, a drop or the launch files, as a new set or added to the
// open one, and keeps the image menu, the title and the views in step with it. openColorImages()
// does not ask about unsaved work itself, so the commands that replace a set call
// keepUnsavedWork() first. Files are read into a separate Result, and only then do the document,
// selectedFileName, the menu and the views change, in that order, because each later step reads
// what the earlier ones set.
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
    // This is the same test that dropEvent() makes, so a drag without local PNG files is turned
    // down before it can be dropped.
    if (!ColorImageReading::localPngFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TintwerkMain::dropEvent(QDropEvent* event)
{
    const QStringList fileNames = ColorImageReading::localPngFiles(event->mimeData());
    if (fileNames.isEmpty())
        return;
    // Accepted before any question is asked, so the drop counts as taken even when the artist then
    // cancels.
    event->acceptProposedAction();
    // With images open, Yes adds the files, No goes on to replace the set, and any other answer
    // changes nothing. With none open there is nothing to add to, and the question is left out.
    if (!document->images().empty()) {
        const QMessageBox::StandardButton answer = ColorImageReading(*prompter, this).askAddDropped();
        if (answer == QMessageBox::Yes) {
            addColorImages(fileNames);
            return;
        }
        if (answer != QMessageBox::No)
            return;
    }
    // Only a replacement gets this far. Adding returned above without this question, since it
    // keeps the open work.
    if (keepUnsavedWork())
        openColorImages(fileNames);
}

// Returns true when the caller may go on and drop the open set: nothing has changed, the artist
// discards the changes, or the export succeeded.
bool TintwerkMain::keepUnsavedWork()
{
    if (!document->isModified())
        return true;
    PromptMessage message;
    message.text = tr("The groups or recolors have changed since they were last exported.");
    message.informativeText = tr("Export them before they are dropped?");
    message.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    // Cancel is the default, so a hasty Enter loses nothing.
    message.defaultButton = QMessageBox::Cancel;
    message.buttonTexts[QMessageBox::Save] = tr("Export All...");
    switch (prompter->showMessage(message)) {
    case QMessageBox::Save:
        // A false result from the export stops the caller just as Cancel does, so the work is not
        // dropped when it was not exported.
        return exports().wholeSet();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool TintwerkMain::confirmOpenAnyway(const QString& text, const QString& informativeText)
{
    return ColorImageReading(*prompter, this).confirmOpenAnyway(text, informativeText);
}

bool TintwerkMain::confirmLargeImage()
{
    return ColorImageReading(*prompter, this).confirmLargeImage();
}

void TintwerkMain::openColorImages(const QStringList& fileNames)
{
    // Everything is read into a set of its own first: the open set is replaced only once the new
    // one is complete, so that Abort at a warning, or Cancel, leaves the artist's work as it was.
    ColorImageReading reading(*prompter, this);
    // The reading starts from an empty palette, so no colors of the open set reach the new one.
    // addColorImages() passes the document's palette instead.
    ColorImageReading::Result read;
    if (!reading.read(fileNames, Palette(), &read))
        return;
    // Nothing that could be read replaces nothing: the set open before stays.
    if (!read.fileNames.isEmpty()) {
        // The strip and the picked colors belong to the palette that replaceSet() is about to
        // replace, so they are let go first.
        clearSwatches();
        read.gathered.Reset();
        document->replaceSet(std::move(read.images), std::move(read.gathered));
        // Set before populateImageMenu(), which passes it to the menu and builds the title from
        // it.
        selectedFileName = read.fileNames.first();
        populateImageMenu(read.fileNames);
        showOpenSet();
    }
    if (!read.unreadable.isEmpty())
        reading.reportUnreadable(read.unreadable);
}

void TintwerkMain::addColorImages(const QStringList& chosenFileNames)
{
    if (document->images().empty()) {
        openColorImages(chosenFileNames);
        return;
    }
    ColorImageReading reading(*prompter, this);
    QStringList fileNames;
    QStringList openAlready;
    // Sorts out repeats by exact file name. With a.png open, choosing a.png, b.png and b.png again
    // reports a.png as already open and reads b.png once.
    for (const QString& fileName : chosenFileNames) {
        if (document->images().count(fileName) != 0)
            openAlready << fileName;
        else if (!fileNames.contains(fileName))
            fileNames << fileName;
    }
    if (!openAlready.isEmpty())
        reading.reportAlreadyOpen(openAlready);
    if (fileNames.isEmpty())
        return;

    ColorImageReading::Result read;
    if (!reading.read(fileNames, document->palette(), &read))
        return;
    if (!read.fileNames.isEmpty()) {
        // Taken before the document changes, so it holds just the images listed until now. Taken
        // from a menu that already showed the new images, it would list them twice.
        // selectedFileName stays, so the artist keeps looking at the same image.
        const QStringList shown = imageMenu->fileNames();
        document->addImages(read.images, read.gathered);
        populateImageMenu(shown + read.fileNames);
        showOpenSet();
    }
    if (!read.unreadable.isEmpty())
        reading.reportUnreadable(read.unreadable);
}

void TintwerkMain::showDocumentImages()
{
    // An undo or redo of adding images: the menu keeps its order for the images still open, and
    // images brought back follow them.
    QStringList fileNames;
    // A menu of a, b, c and a document holding a, c, d gives a, c, d: b drops out and d goes to
    // the end.
    for (const QString& fileName : imageMenu->fileNames())
        if (document->images().count(fileName) != 0)
            fileNames << fileName;
    for (const auto& entry : document->images())
        if (!fileNames.contains(entry.first))
            fileNames << entry.first;
    // When the shown image is no longer open, the first one left takes its place. With none left,
    // value(0) gives an empty name and the title falls back to the program's name.
    if (!fileNames.contains(selectedFileName))
        selectedFileName = fileNames.value(0);
    populateImageMenu(fileNames);
    views->updateAll();
}

// Call this after the document and selectedFileName are set. constructSwatches() also clears the
// picked colors and binds the editor to a group only if the new palette still has it.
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
    // The title names the shown image, and so does the gallery's frame.
    galleryDock->setShownImage(selectedFileName);
    const QStringList listed = imageMenu->fileNames();
    // The index counts from 0 and is -1 for a name not in the menu. The third of five images has
    // index 2 and shows as "3 of 5". Qt puts its modified mark where the title has [*].
    const int shown = listed.indexOf(selectedFileName);
    if (selectedFileName.isEmpty() || shown < 0)
        setWindowTitle(tr("Tintwerk Sprite Tool[*]"));
    else if (listed.size() == 1)
        setWindowTitle(tr("%1[*] - Tintwerk").arg(imageMenu->shownName(selectedFileName)));
    else
        setWindowTitle(tr("%1 (%2 of %3)[*] - Tintwerk")
                           .arg(imageMenu->shownName(selectedFileName))
                           .arg(shown + 1)
                           .arg(listed.size()));
}

// The list of images is unchanged here, so the menu is not filled again; only the title, the
// gallery's frame and the views follow the new name.
void TintwerkMain::on_changedSelectedFile(const QString& fileName)
{
    selectedFileName = fileName;
    updateWindowTitle();
    views->updateAll();
}
