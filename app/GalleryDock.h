#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class GalleryPictures;
class PaletteColor;
class PaletteGroup;
class QAction;
class QDockWidget;
class QMainWindow;
class RecolorDocument;
class VariantGallery;

/// The gallery of every open sprite in every variant, in a dock of the window that the artist
/// shows, hides, moves or floats. While it is shown it follows the document: a recipe step
/// repaints the shown variant's cells of that group's colors only, a group edit every variant's
/// changed colors, a variant command the columns. While it is hidden it does nothing, and it
/// catches up when it is shown again.
class GalleryDock : public QObject
{
    Q_OBJECT

public:
    GalleryDock(RecolorDocument& document, QMainWindow* window);
    ~GalleryDock() override;

    /// Shows or hides the gallery ("Show Gallery").
    QAction* toggleAction() const;
    QDockWidget* dock() const { return dockWidget; }
    VariantGallery& gallery() const { return *grid; }
    const GalleryPictures& pictures() const { return *cells; }
    /// The open files in the order of the gallery's rows.
    const QStringList& fileNames() const { return files; }

    /// Marks the image the window shows.
    void setShownImage(const QString& fileName);

signals:
    /// A cell was clicked: the window is to show this image in this variant.
    void cellChosen(const QString& fileName, int variant);

private:
    void rebuild();
    void followImages();
    void followGroups();
    void followRecipe(const std::shared_ptr<PaletteGroup>& group);
    void followVariants();
    void markShown();
    bool live() const;

    RecolorDocument& document;
    QDockWidget* dockWidget = nullptr;
    VariantGallery* grid = nullptr;
    GalleryPictures* cells = nullptr;
    QStringList files;
    QString shownFile;
    // Whether the pictures no longer follow the document (they were not kept while hidden).
    bool stale = true;
    // The palette's colors the pictures were made for.
    std::vector<std::shared_ptr<PaletteColor>> colors;
};
