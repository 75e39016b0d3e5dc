/*
 * Keeps a dock with a grid of pictures, one row per open image and one column per variant, in step
 * with the document. Document signals arrive at the follow methods, which pass the smallest change
 * they can to the picture store; the store's own signals then make the grid fetch or redraw cells.
 * While the dock is hidden, changes only set the stale flag, and showing it rebuilds everything
 * once. Row numbers are positions in the file list, so that list and the sprites must be filled in
 * the same order.
 */
#include "app/GalleryDock.h"

#include "app/GalleryPictures.h"
#include "app/ImageMenu.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "widgets/VariantGallery.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>

GalleryDock::GalleryDock(RecolorDocument& document, QMainWindow* window) : QObject(window), document(document)
{
    dockWidget = new QDockWidget(tr("Gallery"), window);
    // QMainWindow saves and restores a dock's place by its object name, so changing this name
    // loses a saved layout.
    dockWidget->setObjectName(QStringLiteral("galleryDock"));
    grid = new VariantGallery(dockWidget);
    grid->setObjectName(QStringLiteral("variantGallery"));
    dockWidget->setWidget(grid);
    window->addDockWidget(Qt::BottomDockWidgetArea, dockWidget);
    dockWidget->hide();

    QAction* toggle = dockWidget->toggleViewAction();
    toggle->setObjectName(QStringLiteral("actionShow_Gallery"));
    toggle->setText(tr("Show Gallery"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));

    cells = new GalleryPictures(this);
    grid->setPictureSource([this](int sprite, int variant) { return cells->picture(sprite, variant); });
    connect(cells, &GalleryPictures::pictureChanged, grid, &VariantGallery::pictureChanged);
    connect(cells, &GalleryPictures::picturesReset, grid, &VariantGallery::picturesChanged);
    connect(grid, &VariantGallery::cellActivated, this, [this](int sprite, int variant) {
        if (sprite >= 0 && sprite < files.size())
            emit cellChosen(files[sprite], variant);
    });
    // Connected after the hide() above, so building the dock starts no rebuild. Later showings
    // rebuild only when something was missed.
    connect(dockWidget, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible && stale)
            rebuild();
    });

    connect(&document, &RecolorDocument::imagesChanged, this, &GalleryDock::followImages);
    connect(&document, &RecolorDocument::addedImagesUndoneOrRedone, this, &GalleryDock::followImages);
    connect(&document, &RecolorDocument::groupsChanged, this, &GalleryDock::followGroups);
    connect(&document, &RecolorDocument::recipeChanged, this, &GalleryDock::followRecipe);
    connect(&document, &RecolorDocument::variantsChanged, this, &GalleryDock::followVariants);
    connect(&document, &RecolorDocument::shownVariantChanged, this, &GalleryDock::markShown);
}

GalleryDock::~GalleryDock() = default;

QAction* GalleryDock::toggleAction() const
{
    return dockWidget->toggleViewAction();
}

bool GalleryDock::live() const
{
    // Not the same as isVisible(): a dock that is switched on counts as live even while its window
    // is not on screen, so it keeps following the document.
    return !dockWidget->isHidden();
}

void GalleryDock::setShownImage(const QString& fileName)
{
    shownFile = fileName;
    markShown();
}

void GalleryDock::markShown()
{
    // indexOf() gives -1 when the shown file has no row, for instance before the first rebuild.
    grid->setShownCell(int(files.indexOf(shownFile)), document.shownVariant());
}

void GalleryDock::rebuild()
{
    if (!live()) {
        stale = true;
        return;
    }
    stale = false;
    files.clear();
    std::vector<QImage> sprites;
    for (const auto& [fileName, image] : document.images()) {
        files << fileName;
        // An empty handle becomes a null image instead of being left out, so that row numbers and
        // file names stay aligned.
        sprites.push_back(image ? *image : QImage());
    }
    const Palette& palette = document.palette();
    colors = palette.GetAllColors();
    // Must come before setVariantColors(): it sets the palette size against which the variants'
    // lists are checked, and it drops the variants held before.
    cells->setSprites(sprites, palette);
    std::vector<std::vector<QRgb>> variants;
    QStringList variantNames;
    for (int v = 0; v < document.variantCount(); ++v) {
        variants.push_back(document.variantRemappedColors(v));
        variantNames << document.variantName(v);
    }
    cells->setVariantColors(std::move(variants));
    grid->setNames(ImageMenu::distinctNames(files), variantNames);
    markShown();
}

void GalleryDock::followImages()
{
    stale = true;
    rebuild();
}

void GalleryDock::followGroups()
{
    if (!live()) {
        stale = true;
        return;
    }
    // Colors come and go with added images and their undo; then every lookup is made anew.
    if (stale || document.palette().colorList() != colors ||
        cells->variantCount() != document.variantCount()) {
        rebuild();
        return;
    }
    // A group edit can reach every variant, but passing full lists is cheap to repaint: positions
    // whose color is unchanged are filtered out by the store.
    for (int v = 0; v < document.variantCount(); ++v)
        cells->updateVariantColors(v, document.variantRemappedColors(v));
}

void GalleryDock::followRecipe(const std::shared_ptr<PaletteGroup>& group)
{
    if (!live()) {
        stale = true;
        return;
    }
    if (stale) {
        rebuild();
        return;
    }
    // The group's present recolors are applied to the shown variant alone; the other columns keep
    // their colors.
    cells->changeVariantColors(document.shownVariant(),
                               GalleryPictures::groupChanges(document.palette(), *group));
}

void GalleryDock::followVariants()
{
    // Variant commands are rare, and each may add, delete, rename or reorder columns: they are
    // made anew.
    followImages();
}
