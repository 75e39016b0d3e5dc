/*
 * Lays out pictures as a grid, one row per sprite and one column per variant, and paints them
 * enlarged with name labels into a single image. The constructor does the checking, measuring and
 * placing: column widths and row heights come first, positions are summed from them, and the
 * resulting rectangles are stored. Rendering then only reads that stored layout, drawing the
 * labels before it copies the pictures in, and the rectangle getters answer from the same data. An
 * input that cannot be laid out, or a sheet that cannot be allocated, ends in a
 * std::runtime_error.
 */
#include "recolorset/ContactSheet.h"

#include "model/ColorImage.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace {

// Around the whole sheet, and between columns, rows and the labels and the cells.
constexpr int margin = 8;
constexpr int spacing = 8;
// Between a label's text and the edge of its plate.
constexpr int padding = 3;

// Returns the exception instead of throwing it, so each call site reads `throw error(...)` and the
// compiler sees that control ends there.
std::runtime_error error(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

// Writes the picture, straight ARGB, into the sheet at `at`, each pixel a square of zoom x zoom.
void enlarge(const QImage& picture, int zoom, QImage& sheet, QPoint at)
{
    // Both images must hold 32-bit pixels, as rows are accessed as QRgb, and the enlarged picture
    // must lie inside the sheet, since nothing is clipped here.
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // With zoom 3 and at.y() 10, picture row 2 starts at sheet row 16 and fills rows 16 to 18.
        const int top = at.y() + y * zoom;
        QRgb* out = reinterpret_cast<QRgb*>(sheet.scanLine(top)) + at.x();
        for (int x = 0; x < width; ++x)
            std::fill_n(out + x * zoom, zoom, in[x]);
        // Only the first sheet row of each picture row is built pixel by pixel; the other zoom - 1
        // are copies of it. `out` stays valid across the further scanLine calls because the sheet
        // shares its pixels with no other QImage, so none of them detaches it.
        for (int repeat = 1; repeat < zoom; ++repeat)
            std::copy_n(out, std::size_t(width) * std::size_t(zoom),
                        reinterpret_cast<QRgb*>(sheet.scanLine(top + repeat)) + at.x());
    }
}

} // namespace

// Throws unless zoom is at least 1 and the pictures form a full grid matching both name lists. A
// null picture leaves its cell empty, and an empty name gets no label.
ContactSheet::ContactSheet(QStringList spriteNames, QStringList variantNames,
                           std::vector<std::vector<QImage>> pictures, int zoom)
    : sprites(std::move(spriteNames)), variants(std::move(variantNames)), cells(std::move(pictures)),
      zoom(zoom)
{
    if (zoom < 1)
        throw error(QStringLiteral("A contact sheet's zoom must be 1 or more, not %1.").arg(zoom));
    if (cells.size() != std::size_t(sprites.size()))
        throw error(QStringLiteral("A contact sheet of %1 sprite names was given %2 rows of pictures.")
                        .arg(sprites.size())
                        .arg(cells.size()));
    // The layout below indexes every row by variant, so a row of another length would be read out
    // of bounds.
    for (std::size_t s = 0; s < cells.size(); ++s)
        if (cells[s].size() != std::size_t(variants.size()))
            throw error(QStringLiteral("The contact sheet's row of %1 holds %2 pictures for %3 variants.")
                            .arg(sprites[int(s)])
                            .arg(cells[s].size())
                            .arg(variants.size()));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw error(
            QStringLiteral("A contact sheet draws its labels with fonts, which need a QGuiApplication."));
    // One pixel format for all, because enlarge() reads the rows as QRgb and copies them
    // unchanged.
    for (auto& row : cells)
        for (QImage& picture : row)
            picture = toStraightArgb32(picture);

    // Kept in the object so that render() draws with the font measured here, even if the
    // application's font changes in between.
    font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    const qint64 labelHeight = metrics.height() + 2 * padding;
    // 0 stands for "no label" throughout the layout; a name that isn't empty gets at least the
    // padding, so it can't be mistaken for one.
    auto labelWidth = [&metrics](const QString& name) -> qint64 {
        return name.isEmpty() ? 0 : metrics.horizontalAdvance(name) + 2 * padding;
    };

    // Everything in 64 bits until the size is known to fit one image; a picture enlarged past
    // what an int holds could make the sums overflow even so.
    for (const auto& row : cells)
        for (const QImage& picture : row)
            if (qint64(std::max(picture.width(), picture.height())) * zoom > INT_MAX)
                throw error(QStringLiteral("A picture enlarged %1 times is too large for one image; choose a "
                                           "smaller zoom.")
                                .arg(zoom));
    qint64 labelColumn = 0;
    for (const QString& name : sprites)
        labelColumn = std::max(labelColumn, labelWidth(name));
    // A single named variant is enough to reserve the label row above all columns.
    const bool header =
        std::any_of(variants.begin(), variants.end(), [](const QString& n) { return !n.isEmpty(); });
    std::vector<qint64> columnWidths(std::size_t(variants.size()), 0);
    for (std::size_t v = 0; v < columnWidths.size(); ++v) {
        // Starting from the label's width keeps a column at least as wide as its plate, so
        // centering the plate never gives a negative offset. Row heights start from the label
        // height for the same reason.
        columnWidths[v] = labelWidth(variants[int(v)]);
        for (const auto& row : cells)
            columnWidths[v] = std::max(columnWidths[v], qint64(row[v].width()) * zoom);
    }
    std::vector<qint64> rowHeights(cells.size(), 0);
    for (std::size_t s = 0; s < cells.size(); ++s) {
        rowHeights[s] = sprites[int(s)].isEmpty() ? 0 : labelHeight;
        for (const QImage& picture : cells[s])
            rowHeights[s] = std::max(rowHeights[s], qint64(picture.height()) * zoom);
    }

    // With a label column 40 wide, the cells start at 8 + 40 + 8 = 56; with no sprite named, they
    // start right at the margin, 8.
    const qint64 cellsLeft = margin + (labelColumn > 0 ? labelColumn + spacing : 0);
    const qint64 cellsTop = margin + (header ? labelHeight + spacing : 0);
    std::vector<qint64> columnLefts, rowTops;
    // Starts at the label column's edge so that a sheet without variants still has room for its
    // sprite names; `bottom` does the same for the header.
    qint64 right = margin + labelColumn;
    for (std::size_t v = 0; v < columnWidths.size(); ++v) {
        // From 56, columns 32 and 20 wide start at 56 and 56 + 32 + 8 = 96, which puts `right` at
        // 116 and makes the sheet 124 wide.
        columnLefts.push_back(v == 0 ? cellsLeft : columnLefts.back() + columnWidths[v - 1] + spacing);
        right = std::max(right, columnLefts.back() + columnWidths[v]);
    }
    qint64 bottom = margin + (header ? labelHeight : 0);
    for (std::size_t s = 0; s < rowHeights.size(); ++s) {
        rowTops.push_back(s == 0 ? cellsTop : rowTops.back() + rowHeights[s - 1] + spacing);
        bottom = std::max(bottom, rowTops.back() + rowHeights[s]);
    }
    const qint64 width = right + margin;
    const qint64 height = bottom + margin;
    // At 4 bytes a pixel, the last test keeps the sheet's byte count within an int: 20000 x 20000
    // passes, 25000 x 25000 does not. The first two tests must come before it, as they bound the
    // factors so that the product fits 64 bits.
    if (width > INT_MAX || height > INT_MAX || width * height > qint64(INT_MAX) / 4)
        throw error(QStringLiteral("A contact sheet of %1 x %2 pixels is too large for one image; choose a "
                                   "smaller zoom.")
                        .arg(width)
                        .arg(height));
    sheetSize = QSize(int(width), int(height));

    cellRects.assign(cells.size(), std::vector<QRect>(std::size_t(variants.size())));
    for (std::size_t s = 0; s < cells.size(); ++s)
        for (std::size_t v = 0; v < columnWidths.size(); ++v) {
            const QImage& picture = cells[s][v];
            if (picture.isNull())
                continue;
            const QSize enlarged = picture.size() * zoom;
            // Centers the picture in its cell; an odd remainder goes to the right and bottom, so
            // 20 in a column of 33 has 6 before it and 7 after. Cells of null pictures keep their
            // null rectangle.
            cellRects[s][v] = QRect(QPoint(int(columnLefts[v] + (columnWidths[v] - enlarged.width()) / 2),
                                           int(rowTops[s] + (rowHeights[s] - enlarged.height()) / 2)),
                                    enlarged);
        }
    for (std::size_t s = 0; s < cells.size(); ++s) {
        const qint64 plate = labelWidth(sprites[int(s)]);
        spriteLabels.push_back(plate == 0 ? QRect()
                                          : QRect(margin, int(rowTops[s] + (rowHeights[s] - labelHeight) / 2),
                                                  int(plate), int(labelHeight)));
    }
    for (std::size_t v = 0; v < columnWidths.size(); ++v) {
        const qint64 plate = labelWidth(variants[int(v)]);
        variantLabels.push_back(plate == 0 ? QRect()
                                           : QRect(int(columnLefts[v] + (columnWidths[v] - plate) / 2),
                                                   margin, int(plate), int(labelHeight)));
    }
}

QImage ContactSheet::render() const
{
    // Text is drawn where QPainter is quickest, on premultiplied pixels; the plates are opaque,
    // so turning them straight loses nothing, and the pictures are copied in straight after.
    QImage sheet(sheetSize, QImage::Format_ARGB32_Premultiplied);
    // The size is never empty, as the margins alone make 16 x 16, so a null image means that the
    // allocation failed.
    if (sheet.isNull())
        throw error(QCoreApplication::translate(
                        "ContactSheet", "There is not enough memory for a contact sheet of %1 x %2 pixels.")
                        .arg(sheetSize.width())
                        .arg(sheetSize.height()));
    // A new QImage's pixels are uninitialized; this also makes the margins and gaps transparent.
    sheet.fill(Qt::transparent);
    drawLabels(sheet);
    sheet = sheet.convertToFormat(QImage::Format_ARGB32);
    if (sheet.isNull())
        throw error(QCoreApplication::translate(
                        "ContactSheet", "There is not enough memory for a contact sheet of %1 x %2 pixels.")
                        .arg(sheetSize.width())
                        .arg(sheetSize.height()));
    for (std::size_t s = 0; s < cells.size(); ++s)
        for (std::size_t v = 0; v < cells[s].size(); ++v)
            if (!cells[s][v].isNull())
                enlarge(cells[s][v], zoom, sheet, cellRects[s][v].topLeft());
    return sheet;
}

void ContactSheet::drawLabels(QImage& sheet) const
{
    // The painter ends when this method returns, before render() converts the sheet it painted on.
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::black);
    auto draw = [&painter](const QRect& plate, const QString& name) {
        if (plate.isEmpty())
            return;
        // A glyph that reaches past its advance stays on its plate, off the pictures.
        painter.setClipRect(plate);
        painter.fillRect(plate, Qt::white);
        painter.drawText(plate, Qt::AlignCenter, name);
    };
    for (int s = 0; s < sprites.size(); ++s)
        draw(spriteLabels[std::size_t(s)], sprites[s]);
    for (int v = 0; v < variants.size(); ++v)
        draw(variantLabels[std::size_t(v)], variants[v]);
}

QRect ContactSheet::cellRect(int sprite, int variant) const
{
    // The name lists' sizes bound the stored rectangles too, as the constructor made the grid
    // match them. A null rectangle is thus the answer both for an index out of range and for a
    // cell without a picture.
    if (sprite < 0 || sprite >= sprites.size() || variant < 0 || variant >= variants.size())
        return QRect();
    return cellRects[std::size_t(sprite)][std::size_t(variant)];
}

QRect ContactSheet::spriteLabelRect(int sprite) const
{
    return sprite < 0 || sprite >= sprites.size() ? QRect() : spriteLabels[std::size_t(sprite)];
}

QRect ContactSheet::variantLabelRect(int variant) const
{
    return variant < 0 || variant >= variants.size() ? QRect() : variantLabels[std::size_t(variant)];
}
