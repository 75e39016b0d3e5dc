// Reopening exported index images with their original palette, and loading original or recolor
// palettes onto the open set.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/LaunchFiles.h"
#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantFiles.h"

#include <QFileInfo>

#include <stdexcept>

// Rebuilds an editable set from index images and their original palette, and loads palette images
// onto the open set as groups, recipes or variants. openIndexImages() settles the palette file,
// asks about large input and reads everything into local variables before replaceSet() takes it
// over. It does not ask about unsaved work, so the menu command does that first. A FileError is
// shown through showFileError(), and a std::runtime_error from the document goes to showError()
// with a heading of its own.
void TintwerkMain::showFileError(const FileError& error)
{
    showError(error.text(), error.detail());
}

// Returns true to go on. A palette of exactly comfortableColorCount colors passes without a
// question. The number in the message is written out, so it does not follow a change of that
// constant.
bool TintwerkMain::confirmPaletteColors(const QImage& paletteImage)
{
    if (PaletteImageFile::colorCount(paletteImage) <= PaletteImageFile::comfortableColorCount)
        return true;
    return confirmOpenAnyway(
        tr("Color Palette Warning!"),
        tr("You are opening a palette of over 10000 colors. Tintwerk works best on limited "
           "color sprite artwork. You may experience poor performance if you open this "
           "palette."));
}

// With groups true the image sets the groups, otherwise the recipes. False means that the artist
// declined or that a FileError came up; the error has been shown by then, so callers need no
// message of their own.
bool TintwerkMain::loadPaletteImage(const QString& fileName, bool groups)
{
    try {
        const QImage image = PaletteImageFile::read(fileName);
        if (!confirmPaletteColors(image))
            return false;
        if (groups)
            document->loadGroups(image, fileName);
        else
            document->loadRecipes(image, fileName);
    } catch (const FileError& error) {
        showFileError(error);
        return false;
    }
    return true;
}

void TintwerkMain::on_actionOpen_Index_Image_triggered()
{
    if (!keepUnsavedWork())
        return;
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Open Index Images"), QString(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;
    openIndexImages(fileNames);
}

void TintwerkMain::openIndexImages(const QStringList& fileNames, const QString& originalPalette)
{
    if (fileNames.isEmpty())
        return;
    // One palette serves all the images, so without a given one the first image's name decides
    // where to look.
    QString paletteFile = originalPalette.isEmpty()
                              ? RecolorSetNames::originalPalettePathFor(fileNames.first())
                              : originalPalette;
    // A palette file given by the caller is tested too, so a missing one also leads to the file
    // dialog. Cancelling that dialog leaves the name empty, and the check below ends the opening.
    if (!QFileInfo::exists(paletteFile)) {
        PromptMessage message;
        message.text = tr("The original palette for these index images could not be automatically found. "
                          "Please select one.");
        prompter->showMessage(message);
        paletteFile = prompter->getOpenFileName(this, tr("Locate Original Palette"), QString(),
                                                tr("Image Files (*.png)"));
    }
    if (paletteFile.isEmpty())
        return;

    // One answer covers the whole list. If the second of three files is too large, the question
    // comes there, and after a yes the third is not measured. A size equal to the limit does not
    // ask.
    for (const QString& fileName : fileNames) {
        ImageFileReader reader(fileName);
        if (decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage())
                return;
            break;
        }
    }

    // Everything is read and checked before the open set is touched, so that any failure, or an
    // answer of Abort, leaves the set, its groups, recipes and views as they were.
    Palette reopened;
    ImageSet images;
    // This name stands unless a plain recolor palette is found below, which then brings its own.
    QString firstVariantName = RecolorSetNames::defaultVariantName();
    std::vector<VariantRecipes> variants;
    QStringList skipped;
    try {
        const QImage paletteImage = PaletteImageFile::read(paletteFile);
        if (!confirmPaletteColors(paletteImage))
            return;
        // The palette has to be filled before decode(), which turns the index images back into
        // colors with it.
        PaletteImageFile::readOriginalPalette(reopened, paletteImage, paletteFile);
        images = IndexImageSet::decode(fileNames, reopened);
        // Every recolor palette of the set beside the original comes back as a variant; the plain
        // Recolor_pHASH.png, when there, is the first one, with its transparent groups. One that
        // does not fit (left from another palette of the same hash) is told about, not opened.
        QStringList read;
        variants = VariantFiles::readBeside(reopened, paletteFile, read, skipped);
        // The test for an empty list must come first, as constFirst() may not be called on an
        // empty list. The names in read have to be in the order of variants, because the first
        // name decides about the first variant.
        if (!variants.empty() && RecolorSetFileName::parse(read.constFirst()).variantPart.isNull()) {
            // Recipes are matched to groups by position alone, so the variant must hold one for
            // each group of the reopened palette.
            for (int g = 0; g < reopened.GetPaletteGroupCount(); ++g)
                reopened.GetPaletteGroup(g)->SetRemapParams(variants.front().recipes[std::size_t(g)]);
            firstVariantName = variants.front().name;
            // Its recipes now sit in the palette itself, so it leaves the list or it would come in
            // twice. Plain, A and B become the first variant plus a list of A and B.
            variants.erase(variants.begin());
        }
    } catch (const FileError& error) {
        showFileError(error);
        return;
    }

    // Nothing on screen is cleared until all reading has succeeded, as each failure above returns
    // before this line.
    clearSwatches();
    try {
        document->replaceSet(std::move(images), std::move(reopened), firstVariantName, variants);
    } catch (const std::runtime_error& error) {
        showError(tr("The recolor palettes beside the original palette cannot all be opened."),
                  QString::fromStdString(error.what()));
        return;
    }
    selectedFileName = fileNames.first();
    populateImageMenu(fileNames);
    showOpenSet();
    // Skipped palettes are reported last, one to a line, when the set is already open and shown.
    // They do not stop the opening.
    if (!skipped.isEmpty())
        showError(tr("Some recolor palettes beside the original palette were not opened as variants."),
                  skipped.join(QLatin1Char('\n')));
}

void TintwerkMain::openLaunchFiles(const LaunchFiles& launch)
{
    switch (launch.action) {
    case LaunchFiles::Action::Nothing:
        break;
    case LaunchFiles::Action::OpenColorImages:
        openColorImages(launch.files);
        break;
    case LaunchFiles::Action::OpenIndexImages:
        // originalPalette may be empty; openIndexImages() then looks for the palette by the first
        // image's name.
        openIndexImages(launch.files, launch.originalPalette);
        break;
    case LaunchFiles::Action::Refuse:
        showError(launch.message);
        break;
    }
}

void TintwerkMain::on_actionOpen_Original_Palette_triggered()
{
    const QString fileName =
        prompter->getOpenFileName(this, tr("Open Original Palette"), QString(), tr("Image Files (*.png)"));
    if (fileName.isNull())
        return;
    loadPaletteImage(fileName, true);
}

void TintwerkMain::on_actionAdd_Recolor_Palettes_as_Variants_triggered()
{
    const QStringList fileNames =
        prompter->getOpenFileNames(this, tr("Add Recolor Palettes as Variants"),
                                   QFileInfo(selectedFileName).path(), tr("Image Files (*.png)"));
    if (fileNames.isEmpty())
        return;
    std::vector<VariantRecipes> added;
    // All files are read before any variant is added, so one unreadable file means that none of
    // them is.
    try {
        for (const QString& fileName : fileNames)
            added.push_back(VariantFiles::read(document->palette(), fileName));
    } catch (const FileError& error) {
        showFileError(error);
        return;
    }
    // A name the set has already (a second set's "Variant 1") gets a number rather than refusing
    // the file: the names are the artist's to change afterwards.
    QStringList taken;
    for (VariantRecipes& variant : added) {
        const QString name = variant.name;
        // Each try starts from the name as read: a taken "Variant 1" becomes "Variant 1 2", then
        // "Variant 1 3", not "Variant 1 2 3". The document does not know the names of this batch
        // yet, so taken holds them, and two chosen files cannot end up with the same name,
        // whatever its case.
        for (int n = 2; !document->variantNameProblem(variant.name, -1).isEmpty() ||
                        taken.contains(variant.name, Qt::CaseInsensitive);
             ++n)
            variant.name = QStringLiteral("%1 %2").arg(name).arg(n);
        taken << variant.name;
    }
    try {
        document->addVariants(added);
    } catch (const std::runtime_error& error) {
        showError(tr("The recolor palettes could not be added."), QString::fromStdString(error.what()));
    }
}

void TintwerkMain::on_actionOpen_Palette_as_Recolor_triggered()
{
    const QString fileName =
        prompter->getOpenFileName(this, tr("Open Recolor Palette"), QString(), tr("Image Files (*.png)"));
    if (fileName.isNull())
        return;
    loadPaletteImage(fileName, false);
}
