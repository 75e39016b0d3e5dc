/*
 * Stores an image as one table entry number per pixel, so that a recolored picture is painted by
 * looking each number up in a table of new values. The constructor matches the colors once and
 * picks the narrowest integer type that holds the numbers. paint() makes a new picture and
 * paintOver() refills an existing one, while repaint() writes only the pixels of entries that
 * differ between two tables. For that it needs the per-entry pixel lists, which
 * listPixelsByEntry() makes on request. When paintOver() or repaint() returns false, the picture
 * is as it was.
 */
#include "model/ImagePositions.h"

#include "model/ArgbRowReader.h"
#include "model/PaletteColor.h"

#include <algorithm>
#include <limits>

namespace {

// Writes the entries row after row without padding, so pixel (x, y) is at y * width + x. A value
// with alpha 0 becomes the transparent entry even if the table holds that value.
template <typename Entry>
void fillPositions(const QImage& image, const RgbLookup& indexes, Entry unknown, Entry transparent,
                   std::vector<Entry>& entries)
{
    const int width = image.width();
    entries.resize(std::size_t(width) * std::size_t(image.height()));
    ArgbRowReader reader(image);
    // Sprites hold long runs of one color: the table is asked again only where the color changes.
    QRgb previous = 0;
    // Matches previous = 0: that value has alpha 0, so an image that starts with it needs no
    // lookup.
    Entry previousEntry = transparent;
    Entry* out = entries.data();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reader.row(y);
        for (int x = 0; x < width; ++x) {
            const QRgb value = in[x];
            if (value != previous) {
                previous = value;
                if (qAlpha(value) == 0) {
                    previousEntry = transparent;
                } else {
                    const quint32* index = indexes.find(value);
                    previousEntry = index ? Entry(*index) : unknown;
                }
            }
            *out++ = previousEntry;
        }
    }
}

// Entry numbers index the table unchecked, so it must hold at least tableSize() values, and the
// result must have the size of the image; the callers ensure both.
template <typename Entry, typename Value>
void paintEntries(const std::vector<Entry>& entries, const std::vector<Value>& table, QImage& result)
{
    const int width = result.width();
    const Entry* in = entries.data();
    const Value* lookup = table.data();
    for (int y = 0; y < result.height(); ++y) {
        auto* out = reinterpret_cast<Value*>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = lookup[in[x]];
        in += width;
    }
}

} // namespace

// Each handle must be non-null, as its rgba() is read here. listSize has to be set before colors
// is moved from, which rests on the order in which the members are declared. A null image leaves
// rows at 0, and the painting functions then refuse.
ImagePositions::ImagePositions(const QImage& image, std::vector<std::shared_ptr<PaletteColor>> colors)
    : columns(image.isNull() ? 0 : image.width()), rows(image.isNull() ? 0 : image.height()),
      listSize(colors.size()), list(std::move(colors)), indexes(listSize)
{
    // A later entry of a value overwrites an earlier one, as the palette's own lookup would
    // never need: its values are distinct.
    for (std::size_t i = 0; i < list.size(); ++i)
        *indexes.insert(list[i]->rgba(), 0).first = quint32(i);
    if (rows == 0)
        return;
    // A table of 256 values has 255 as its highest index and still fits quint8; 257 values need
    // quint16. Just one of the three vectors is filled, and paintRows() picks it by its not being
    // empty.
    if (tableSize() <= std::size_t(std::numeric_limits<quint8>::max()) + 1)
        fillPositions(image, indexes, quint8(unknownIndex()), quint8(transparentIndex()), tiny);
    else if (tableSize() <= std::size_t(std::numeric_limits<quint16>::max()) + 1)
        fillPositions(image, indexes, quint16(unknownIndex()), quint16(transparentIndex()), narrow);
    else
        fillPositions(image, indexes, quint32(unknownIndex()), quint32(transparentIndex()), wide);
}

template <typename Value>
QImage ImagePositions::paintNew(const std::vector<Value>& table, QImage::Format format) const
{
    if (rows == 0 || table.size() < tableSize())
        return QImage();
    QImage result(columns, rows, format);
    // A format whose pixels are not as wide as Value, such as a 16-bit one for QRgb, gives a null
    // image instead of rows written at the wrong pixel size.
    if (!result.isNull() && result.depth() == int(8 * sizeof(Value)))
        paintRows(table, result);
    else
        result = QImage();
    return result;
}

QImage ImagePositions::paint(const std::vector<QRgb>& table, QImage::Format format) const
{
    return paintNew(table, format);
}

QImage ImagePositions::paint(const std::vector<quint8>& table, const QVector<QRgb>& colors) const
{
    QImage result = paintNew(table, QImage::Format_Indexed8);
    result.setColorTable(colors);
    return result;
}

template <typename Value>
bool ImagePositions::paintOverWith(const std::vector<Value>& table, QImage& picture) const
{
    // scanLine() would first copy the pixels of a shared picture only for them to be overwritten,
    // so a shared one is refused.
    if (rows == 0 || table.size() < tableSize() || !fits<Value>(picture) || !picture.isDetached())
        return false;
    paintRows(table, picture);
    return true;
}

bool ImagePositions::paintOver(const std::vector<QRgb>& table, QImage& picture) const
{
    return paintOverWith(table, picture);
}

bool ImagePositions::paintOver(const std::vector<quint8>& table, QImage& picture) const
{
    // Other formats, such as Grayscale8, also have 8 bits per pixel, so the depth test in fits()
    // is not enough here. The picture keeps its color table.
    return picture.format() == QImage::Format_Indexed8 && paintOverWith(table, picture);
}

template <typename Value> bool ImagePositions::fits(const QImage& picture) const
{
    return picture.width() == columns && picture.height() == rows &&
           picture.depth() == int(8 * sizeof(Value));
}

template <typename Value>
void ImagePositions::paintRows(const std::vector<Value>& table, QImage& picture) const
{
    if (!tiny.empty())
        paintEntries(tiny, table, picture);
    else if (!narrow.empty())
        paintEntries(narrow, table, picture);
    else
        paintEntries(wide, table, picture);
}

namespace {

// Thrown out of a listing that was told to stop.
struct ListingStopped
{
};

// Lists the pixels of every entry but the skipped one and those of more than mostListed pixels,
// which are only counted.
template <typename Entry, typename Unlisted>
void listPixels(const std::vector<Entry>& entries, std::size_t entryCount, std::size_t skipped,
                std::size_t mostListed, std::vector<quint32>& starts, std::vector<quint32>& pixels,
                std::vector<Unlisted>& unlisted, const std::atomic<bool>* stop)
{
    // A huge image takes a good part of a second per pass: the question is asked once per block
    // of pixels, often enough to end soon and too seldom to cost anything.
    constexpr std::size_t block = std::size_t(1) << 20;
    // With a null stop the listing cannot be stopped. Relaxed order is enough because the flag
    // guards no other data.
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    const std::size_t count = entries.size();

    // A counting sort. Counts go one place above their entry, so that the running sum makes
    // starts[e] the beginning of entry e and starts[e + 1] its end. Entries {0, 2, 0, 1} with 2
    // skipped count to {0, 2, 1, 0}, sum to {0, 2, 3, 3} and list the pixels {0, 2, 3}.
    starts.assign(entryCount + 1, 0);
    for (std::size_t begin = 0; begin < count; begin += block) {
        if (stopped())
            throw ListingStopped();
        const std::size_t end = std::min(count, begin + block);
        for (std::size_t offset = begin; offset < end; ++offset)
            ++starts[std::size_t(entries[offset]) + 1];
    }
    starts[skipped + 1] = 0;
    for (std::size_t e = 0; e < entryCount; ++e) {
        if (starts[e + 1] > mostListed) {
            // The count is saved before it is zeroed, since repaintWith() still needs it to weigh
            // a change.
            unlisted.push_back({e, starts[e + 1]});
            starts[e + 1] = 0;
        }
    }
    for (std::size_t e = 0; e < entryCount; ++e)
        starts[e + 1] += starts[e];
    pixels.resize(starts[entryCount]);
    // Each entry's next free place, starting where its pixels begin; none for the entries left
    // out.
    constexpr quint32 leftOut = std::numeric_limits<quint32>::max();
    std::vector<quint32> next(starts.begin(), starts.end() - 1);
    next[skipped] = leftOut;
    for (const Unlisted& entry : unlisted)
        next[entry.entry] = leftOut;
    for (std::size_t begin = 0; begin < count; begin += block) {
        if (stopped())
            throw ListingStopped();
        const std::size_t end = std::min(count, begin + block);
        for (std::size_t offset = begin; offset < end; ++offset) {
            // A reference, so storing a pixel also advances the entry's next free place. The
            // offsets of an entry come out ascending.
            quint32& place = next[entries[offset]];
            if (place != leftOut)
                pixels[place++] = quint32(offset);
        }
    }
}

} // namespace

// The index is built once, and other callers wait for it. The release store follows the finished
// index, so an acquire load that sees made as true also sees the index.
void ImagePositions::makeIdentityIndex() const
{
    Identities& made = *identities;
    std::call_once(made.making, [&] {
        made.index = ColorIdentityIndex(list);
        made.made.store(true, std::memory_order_release);
    });
}

// Returns true once the lists are complete, also when an earlier call made them, in which case
// stop is not looked at. Entries of more than mostRepainted() pixels are only counted, since
// repaintWith() refuses to repaint that many.
bool ImagePositions::listPixelsByEntry(const std::atomic<bool>* stop) const
{
    PixelList& list = *pixelList;
    try {
        // Leaving call_once() through an exception leaves the flag unset, so a stopped listing
        // can be made again by whoever asks next.
        std::call_once(list.making, [&] {
            // listPixels() resets starts but only appends to unlisted, so leftovers of an attempt
            // that failed partway would be counted again.
            list.unlisted.clear();
            if (!tiny.empty())
                listPixels(tiny, tableSize(), transparentIndex(), mostRepainted(), list.starts, list.pixels,
                           list.unlisted, stop);
            else if (!narrow.empty())
                listPixels(narrow, tableSize(), transparentIndex(), mostRepainted(), list.starts, list.pixels,
                           list.unlisted, stop);
            else
                listPixels(wide, tableSize(), transparentIndex(), mostRepainted(), list.starts, list.pixels,
                           list.unlisted, stop);
            list.made.store(true, std::memory_order_release);
        });
    } catch (const ListingStopped&) {
        list.starts = {};
        list.pixels = {};
        list.unlisted = {};
        return false;
    }
    return true;
}

// The acquire load pairs with the release store in listPixelsByEntry(): after true, starts, pixels
// and unlisted can be read.
bool ImagePositions::pixelsListed() const
{
    return pixelList->made.load(std::memory_order_acquire);
}

// The picture must hold what painting with before gave, as pixels of unchanged entries are not
// looked at. Every refusal comes before the first write.
template <typename Value>
bool ImagePositions::repaintWith(const std::vector<Value>& before, const std::vector<Value>& after,
                                 QImage& picture) const
{
    if (rows == 0 || before.size() < tableSize() || after.size() < tableSize() || !fits<Value>(picture))
        return false;
    // Half the pixels of a sheet are background: they are never listed, so a change of the
    // transparent entry always paints anew.
    if (before[transparentIndex()] != after[transparentIndex()])
        return false;

    std::vector<std::size_t> changed;
    for (std::size_t e = 0; e < listSize + 1; ++e)
        if (before[e] != after[e])
            changed.push_back(e);
    if (changed.empty())
        return true;

    // Neither starts a listing nor waits for one: until the lists are ready, a changed table has
    // to be painted in full.
    if (!pixelsListed())
        return false;
    // A store to a scattered pixel costs several times what painting a pixel in order does.
    const std::size_t worthIt = mostRepainted();
    const std::vector<quint32>& starts = pixelList->starts;
    std::size_t changedPixels = 0;
    for (std::size_t e : changed)
        changedPixels += starts[e + 1] - starts[e];
    // An unlisted entry has an empty range in starts, so its stored count is added instead. That
    // count exceeds mostRepainted(), so a change to such an entry is refused below and the writing
    // loops never meet one.
    for (const PixelList::Unlisted& entry : pixelList->unlisted)
        if (before[entry.entry] != after[entry.entry])
            changedPixels += entry.pixelCount;
    if (changedPixels > worthIt)
        return false;

    // Listed offsets count pixels from the top left; rows of 8-bit pictures may be padded.
    const std::size_t stride = std::size_t(picture.bytesPerLine()) / sizeof(Value);
    const bool unpadded = stride == std::size_t(columns);
    // bits() makes a shared picture copy its pixels, so it is called once, after the last refusal.
    auto* out = reinterpret_cast<Value*>(picture.bits());
    for (std::size_t e : changed) {
        const Value value = after[e];
        const quint32* pixel = pixelList->pixels.data() + starts[e];
        const quint32* end = pixelList->pixels.data() + starts[e + 1];
        if (unpadded) {
            for (; pixel != end; ++pixel)
                out[*pixel] = value;
        } else {
            // An 8-bit picture 5 pixels wide has 8 bytes per line: offset 7 is row 1, column 2,
            // and goes to 1 * 8 + 2 = 10. The unpadded case above avoids these divisions.
            for (; pixel != end; ++pixel)
                out[*pixel / quint32(columns) * stride + *pixel % quint32(columns)] = value;
        }
    }
    return true;
}

bool ImagePositions::repaint(const std::vector<QRgb>& before, const std::vector<QRgb>& after,
                             QImage& picture) const
{
    return repaintWith(before, after, picture);
}

bool ImagePositions::repaint(const std::vector<quint8>& before, const std::vector<quint8>& after,
                             QImage& picture) const
{
    return picture.format() == QImage::Format_Indexed8 && repaintWith(before, after, picture);
}
