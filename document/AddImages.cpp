#include "document/AddImages.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteColor.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <stdexcept>

AddImages::AddImages(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                     ImageSet& openImages, ImageSet images, const Palette& gathered)
    : QUndoCommand(QCoreApplication::translate("RecolorDocument", "Add Color Images")), document(document),
      palette(palette), variants(variants), openImages(openImages)
{
    for (auto& [fileName, image] : images) {
        if (openImages.count(fileName) == 0)
            this->images.emplace(fileName, std::move(image));
    }
    // Values, not handles: the gathering palette's colors belong to a palette of their own.
    gatheredValues.reserve(gathered.colorList().size());
    for (const auto& color : gathered.colorList())
        gatheredValues.push_back(color->GetColor().rgba());
}

void AddImages::redo()
{
    try {
        if (!done) {
            before = PaletteGrouping::of(palette);
            shownBefore = variants.shownId();
            const int colorCount = palette.GetPaletteColorCount();
            for (const QRgb value : gatheredValues)
                palette.addPaletteColor(QColor::fromRgba(value));
            addedColorCount = palette.GetPaletteColorCount() - colorCount;
            // New colors are in no group yet: together, in order of first appearance, they are
            // the group that shows the artist what came in.
            added = palette.CreateOrphanGroup();
            done = true;
        } else {
            palette.appendColorObjects(addedColors);
            addedColors.clear();
            after.restoreInto(palette);
            variants.fitRestored(palette, shownAfter);
        }
    } catch (const std::runtime_error& error) {
        // Only a change outside the history can make the record unfit: the step leaves the
        // history rather than being half done.
        qWarning("Redo step \"%s\" dropped: %s", qPrintable(text()), error.what());
        setObsolete(true);
        return;
    }
    openImages.insert(images.begin(), images.end());
    emit document->imagesChanged();
    emit document->groupsChanged();
    if (afterRecorded)
        emit document->addedImagesUndoneOrRedone();
}

void AddImages::undo()
{
    // The history is linear: when this step is undone, the palette is as the step left it.
    if (!afterRecorded) {
        after = PaletteGrouping::of(palette);
        shownAfter = variants.shownId();
        afterRecorded = true;
    }
    try {
        before.restoreInto(palette);
        addedColors = palette.takeLastColors(addedColorCount);
        variants.fitRestored(palette, shownBefore);
    } catch (const std::runtime_error& error) {
        qWarning("Undo step \"%s\" dropped: %s", qPrintable(text()), error.what());
        setObsolete(true);
        return;
    }
    for (const auto& entry : images)
        openImages.erase(entry.first);
    emit document->imagesChanged();
    emit document->groupsChanged();
    emit document->addedImagesUndoneOrRedone();
}
