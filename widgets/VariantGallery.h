#pragma once

#include <QBrush>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPainter;
class QRegion;
class QSlider;

/// The variant gallery: every sprite in every recolor variant as a grid of square cells, one row
/// per sprite and one column per variant, the variants' names above the columns and the sprites'
/// names left of the rows (both stay in place while the cells scroll). Each picture is drawn
/// enlarged by the largest whole factor that fits its cell (at least 1; a larger picture is cut
/// to the cell), with nearest sampling. The cell size is set here, by the slider above the grid or
/// by Control and the wheel.
///
/// The gallery holds no pictures: it asks its picture source for the ones it draws, while it
/// draws them, so that whoever keeps the pictures can change them in place between two frames.
/// It shows and reports; it never changes the model: a click, or Enter on the current cell (moved
/// with the arrow keys), emits cellActivated(), and whoever shows that sprite and variant then
/// marks them with setShownCell().
class VariantGallery : public QWidget
{
    Q_OBJECT

public:
    /// The picture of a sprite in a variant; a null image draws an empty cell.
    using PictureSource = std::function<QImage(int sprite, int variant)>;

    static constexpr int smallestCellSize = 16;
    static constexpr int largestCellSize = 512;

    /// An empty gallery with cells of 96 pixels.
    explicit VariantGallery(QWidget* parent = nullptr);
    ~VariantGallery() override;

    void setPictureSource(PictureSource source);
    /// Sets the rows and columns. The shown and the current cell are kept where they still lie in
    /// the grid, and dropped (-1) otherwise.
    void setNames(const QStringList& spriteNames, const QStringList& variantNames);
    QStringList spriteNames() const { return sprites; }
    QStringList variantNames() const { return variants; }
    int spriteCount() const { return int(sprites.size()); }
    int variantCount() const { return int(variants.size()); }

    /// The side of a cell in pixels, from smallestCellSize to largestCellSize.
    int cellSize() const { return size; }
    /// Sets the cell size, brought into range; the cells' top left corner stays where it is.
    void setCellSize(int cellSize);

    /// Marks the sprite and variant that the window shows (-1 for none): the cell is framed, the
    /// row's and the column's names are highlighted.
    void setShownCell(int sprite, int variant);
    int shownSprite() const { return shown.sprite; }
    int shownVariant() const { return shown.variant; }
    /// The cell that the arrow keys move and Enter activates (-1 for none), scrolled into sight.
    void setCurrentCell(int sprite, int variant);
    int currentSprite() const { return current.sprite; }
    int currentVariant() const { return current.variant; }

    /// The widget that draws the cells and takes the clicks and keys; cellRect() and
    /// pictureRect() are in its coordinates.
    QWidget* cellArea() const;
    /// Where the cell lies now, scrolled (it may lie out of sight or under the names); an empty
    /// rectangle for a cell out of range.
    QRect cellRect(int sprite, int variant) const;
    /// Where the cell's picture is drawn, enlarged; an empty rectangle for a null picture.
    QRect pictureRect(int sprite, int variant) const;

public slots:
    /// Draws one cell again (its picture changed); nothing when it is out of sight.
    void pictureChanged(int sprite, int variant);
    /// Draws every cell again.
    void picturesChanged();

signals:
    /// Emitted when a cell is clicked, or Enter is pressed on the current cell.
    void cellActivated(int sprite, int variant);
    /// Emitted when the cell size changed, by the slider, the wheel or setCellSize().
    void cellSizeChanged(int cellSize);

private:
    class Grid;
    struct Cell
    {
        int sprite = -1;
        int variant = -1;
        bool valid() const { return sprite >= 0 && variant >= 0; }
    };

    // What the grid forwards.
    void paintCells(QPainter& painter, const QRegion& exposed) const;
    void pressed(QPoint position);
    bool keyPressed(int key);
    void wheelZoomed(QPoint position, int steps);
    void layoutChanged();

    void resizeCells(int cellSize, QPoint anchor);
    void updateScrollBars();
    void scrollIntoSight(Cell cell);
    void updateCell(Cell cell, bool withNames);
    Cell cellAt(QPoint position) const;
    Cell clamped(Cell cell) const;
    int pitch() const;
    // Where a column's or a row's cells begin, scrolled.
    int columnLeft(int variant) const;
    int rowTop(int sprite) const;
    // The part of the cell area where cells show, below and right of the names.
    QRect cellsArea() const;
    QRect pictureRectIn(QSize picture, const QRect& cell) const;
    void drawCell(QPainter& painter, Cell cell, const QRegion& exposed) const;
    void drawNames(QPainter& painter, const QRect& exposed) const;

    Grid* grid = nullptr;
    QSlider* slider = nullptr;
    QLabel* sizeText = nullptr;
    QBrush checkers;
    PictureSource source;
    QStringList sprites;
    QStringList variants;
    int size = 96;
    Cell shown;
    Cell current;
    // The width of the sprites' names and the height of the variants', padding included.
    int namesWidth = 0;
    int namesHeight = 0;
    // Wheel turns short of a step, in eighths of a degree.
    int wheelRest = 0;
};
