#pragma once

#include "model/ColorIdentityIndex.h"
#include "model/RgbLookup.h"

#include <QImage>
#include <QRgb>
#include <QVector>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class PaletteColor;

/// The palette position of every pixel of one image, worked out once (when the image is shown or
/// the palette's colors change) so that every picture derived from the image through the palette
/// becomes one table lookup per pixel.
///
/// A pixel's entry is its color's index in the color list the table was built from; visible
/// pixels whose color is not in the list get unknownIndex(), invisible ones (alpha 0)
/// transparentIndex(). Entries are 8 or 16 bits wide while the list leaves room, which quarters
/// or halves what a picture reads and what the positions of a huge image hold.
class ImagePositions
{
public:
    ImagePositions() = default;
    /// Positions of the image's pixels in `colors`; pixels are read as the palette reads them.
    /// The list is kept: hand over a list made for the purpose (such as Palette::GetAllColors()),
    /// which then is not copied.
    ImagePositions(const QImage& image, std::vector<std::shared_ptr<PaletteColor>> colors);

    int width() const { return columns; }
    int height() const { return rows; }
    /// The list the table was built from, and its length.
    const std::vector<std::shared_ptr<PaletteColor>>& colors() const { return list; }
    std::size_t colorCount() const { return listSize; }
    std::size_t unknownIndex() const { return listSize; }
    std::size_t transparentIndex() const { return listSize + 1; }
    /// The number of entries a table given to paint() must have.
    std::size_t tableSize() const { return listSize + 2; }

    /// The index of the color with this ARGB value in the list, or null when it is not there.
    const quint32* indexOf(QRgb value) const { return indexes.find(value); }
    /// Starts fetching what indexOf(value) will read.
    void prefetch(QRgb value) const { indexes.prefetch(value); }
    /// Whether no value is listed twice, so that the color at each position is the only one of
    /// its value and pixels of that value take that position.
    bool valuesDistinct() const { return indexes.size() == listSize; }
    /// The index of this very color object in the list, or null when it is not there (another
    /// object of its value may be). The index by object is made on the first such question: it
    /// costs as much memory as the index by value and twice the room per entry, and the pictures
    /// of one group of everything, as an image opens, need none.
    const quint32* indexOf(const PaletteColor* color) const { return identityIndex().find(color); }
    void prefetch(const PaletteColor* color) const { identityIndex().prefetch(color); }

    /// A new image of the source's size in `format` whose every pixel is table[its entry]. The
    /// values are stored as they stand, so they must already be in that format's encoding.
    QImage paint(const std::vector<QRgb>& table, QImage::Format format) const;
    /// The same as an 8-bit indexed image (QImage::Format_Indexed8) with the given color table:
    /// a quarter of the pixels to write, and a change of the colors alone changes no pixel.
    QImage paint(const std::vector<quint8>& table, const QVector<QRgb>& colors) const;
    /// Paints a picture that paint() made, in place: with a sheet's pictures, memory that has
    /// just been in use is quicker to write than fresh memory. Returns false, changing nothing,
    /// when the picture does not fit this image or its pixels are shared.
    bool paintOver(const std::vector<QRgb>& table, QImage& picture) const;
    /// The same for an 8-bit indexed picture; its color table is left as it is.
    bool paintOver(const std::vector<quint8>& table, QImage& picture) const;

    /// Lists every pixel by its entry, for repaint(). It takes about as long as working out the
    /// positions, so the window has it done on another thread; the list is made once, however
    /// many threads ask for it.
    ///
    /// The listing gives up soon after `stop` (when given) turns true, since nobody waits for it
    /// then: no list is made, and a later call starts anew. Returns whether the list is there.
    bool listPixelsByEntry(const std::atomic<bool>* stop = nullptr) const;
    /// Whether the list is there.
    bool pixelsListed() const;

    /// Brings a picture that shows `before` (one paint() made, or that repaint() brought there)
    /// to `after` by storing only the pixels whose entries' values differ. Returns false, leaving
    /// the picture as it was, when the pixels are not listed yet, when the picture is not a
    /// 32-bit picture of this image, or when so many pixels differ that paint() is quicker.
    /// Shared pixels are detached first, as QImage does.
    bool repaint(const std::vector<QRgb>& before, const std::vector<QRgb>& after, QImage& picture) const;
    /// The same for an 8-bit indexed picture; its color table is left as it is.
    bool repaint(const std::vector<quint8>& before, const std::vector<quint8>& after, QImage& picture) const;

private:
    template <typename Value> QImage paintNew(const std::vector<Value>& table, QImage::Format format) const;
    template <typename Value> bool paintOverWith(const std::vector<Value>& table, QImage& picture) const;
    template <typename Value>
    bool repaintWith(const std::vector<Value>& before, const std::vector<Value>& after,
                     QImage& picture) const;
    template <typename Value> bool fits(const QImage& picture) const;
    template <typename Value> void paintRows(const std::vector<Value>& table, QImage& picture) const;
    const ColorIdentityIndex& identityIndex() const
    {
        if (!identities->made.load(std::memory_order_acquire))
            makeIdentityIndex();
        return identities->index;
    }
    void makeIdentityIndex() const;
    // The most pixels that repaint() stores one by one rather than painting anew.
    std::size_t mostRepainted() const { return std::size_t(columns) * std::size_t(rows) / 8; }

    int columns = 0;
    int rows = 0;
    std::size_t listSize = 0;
    std::vector<std::shared_ptr<PaletteColor>> list;
    RgbLookup indexes;
    // Made once, whichever thread asks first; copies of the positions share it, as they have
    // the same list.
    struct Identities
    {
        std::once_flag making;
        std::atomic<bool> made{false};
        ColorIdentityIndex index;
    };
    std::shared_ptr<Identities> identities = std::make_shared<Identities>();
    // Exactly one of them holds the entries.
    std::vector<quint8> tiny;
    std::vector<quint16> narrow;
    std::vector<quint32> wide;
    // The pixels of each entry but the transparent one, as offsets from the top left, entry by
    // entry: those of entry e lie between starts[e] and starts[e + 1]. An entry of more pixels
    // than repaint() ever stores one by one is not listed (its range is empty) but counted in
    // `unlisted`: there are at most seven, and a picture of few colors would otherwise list
    // every pixel for nothing. Copies of the positions share it, as they have the same entries.
    struct PixelList
    {
        std::once_flag making;
        std::atomic<bool> made{false};
        std::vector<quint32> starts;
        std::vector<quint32> pixels;
        struct Unlisted
        {
            std::size_t entry;
            std::size_t pixelCount;
        };
        std::vector<Unlisted> unlisted;
    };
    std::shared_ptr<PixelList> pixelList = std::make_shared<PixelList>();
};
