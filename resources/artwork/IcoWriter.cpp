/*
 * Builds an ICO file in memory from images added one by one, either as 4-bit images on a shared
 * 16-color palette or as 24-bit ones. addFourBit() and addTrueColor() encode at once into a DIB
 * (header, color table if there is one, color rows, mask rows) and append it to m_entries. data()
 * then writes the directory and the DIBs behind it in the order they were added. Alpha survives
 * only as the one-bit mask.
 */
#include "IcoWriter.h"

#include <QtEndian>

#include <limits>
#include <utility>

namespace {

// Pixels at least half covered count as opaque; the AND mask has no partial transparency.
constexpr int OpaqueAlpha = 128;

void appendU8(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
}

void appendU16(QByteArray& out, quint16 value)
{
    // Icon files are little-endian, so the bytes are laid out explicitly instead of copied in the
    // host's order.
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// DIB rows are padded to a multiple of four bytes.
int rowStride(int width, int bitsPerPixel)
{
    // Rounds up to whole 32-bit units: 17 pixels at 4 bits are 68 bits, (68 + 31) / 32 gives 3
    // units, so 12 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

} // namespace

IcoWriter::IcoWriter(QVector<QRgb> palette16) : m_palette(std::move(palette16))
{
    // The 4-bit color table is written with sixteen entries, as its header states. A longer list
    // is cut; a shorter one is filled up with 0, which is black and can be matched like any other
    // entry.
    m_palette.resize(16);
}

// Takes the entry with the smallest squared distance in RGB, ignoring alpha. The strict comparison
// lets the lower index win a tie, so a color listed twice maps to its first entry.
int IcoWriter::nearestPaletteIndex(QRgb color) const
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < m_palette.size(); ++i) {
        const int dr = qRed(color) - qRed(m_palette[i]);
        const int dg = qGreen(color) - qGreen(m_palette[i]);
        const int db = qBlue(color) - qBlue(m_palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QByteArray IcoWriter::infoHeader(int width, int height, int bitsPerPixel, int imageBytes, int colorsUsed)
{
    QByteArray header;
    // The header's own size in bytes; the fields after it must keep this order and width to add up
    // to it.
    appendU32(header, 40);
    appendU32(header, static_cast<quint32>(width));
    // An icon DIB states twice its height: the color rows and the mask rows.
    appendU32(header, static_cast<quint32>(2 * height));
    appendU16(header, 1);
    appendU16(header, static_cast<quint16>(bitsPerPixel));
    appendU32(header, 0); // BI_RGB
    // Counts the color rows and the mask rows together, without the header and the color table.
    appendU32(header, static_cast<quint32>(imageBytes));
    appendU32(header, 0);
    appendU32(header, 0);
    appendU32(header, static_cast<quint32>(colorsUsed));
    appendU32(header, 0);
    return header;
}

QByteArray IcoWriter::andMask(const QImage& image)
{
    const int stride = rowStride(image.width(), 1);
    QByteArray mask;
    // Rows run from the bottom up, as in the color data, so that mask and colors line up.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < OpaqueAlpha) {
                // A set bit means transparent, and the leftmost pixel takes the highest bit: x =
                // 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        mask.append(row);
    }
    return mask;
}

void IcoWriter::addFourBit(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int stride = rowStride(image.width(), 4);

    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb color = image.pixel(x, y);
            // Masked pixels are written as entry 0 (black) so that the XOR step leaves
            // the screen untouched.
            const int index = qAlpha(color) < OpaqueAlpha ? 0 : nearestPaletteIndex(color);
            // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
            const int shift = (x % 2 == 0) ? 4 : 0;
            row[x / 2] = static_cast<char>(row[x / 2] | (index << shift));
        }
        pixels.append(row);
    }
    const QByteArray mask = andMask(image);

    QByteArray dib = infoHeader(image.width(), image.height(), 4, pixels.size() + mask.size(), 16);
    // The color table lies between header and pixels, four bytes per entry in the order blue,
    // green, red, zero.
    for (QRgb color : qAsConst(m_palette)) {
        appendU8(dib, qBlue(color));
        appendU8(dib, qGreen(color));
        appendU8(dib, qRed(color));
        appendU8(dib, 0);
    }
    dib.append(pixels);
    dib.append(mask);
    m_entries.append({image.width(), image.height(), 4, dib});
}

void IcoWriter::addTrueColor(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int stride = rowStride(image.width(), 24);

    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb color = image.pixel(x, y);
            if (qAlpha(color) < OpaqueAlpha) {
                // The row starts zeroed, so a masked pixel stays black and the XOR step leaves the
                // screen as it is.
                continue;
            }
            row[3 * x] = static_cast<char>(qBlue(color));
            row[3 * x + 1] = static_cast<char>(qGreen(color));
            row[3 * x + 2] = static_cast<char>(qRed(color));
        }
        pixels.append(row);
    }
    const QByteArray mask = andMask(image);

    // No color table follows a 24-bit header, hence 0 colors used.
    QByteArray dib = infoHeader(image.width(), image.height(), 24, pixels.size() + mask.size(), 0);
    dib.append(pixels);
    dib.append(mask);
    m_entries.append({image.width(), image.height(), 24, dib});
}

QByteArray IcoWriter::data() const
{
    constexpr int DirectoryHeaderBytes = 6;
    constexpr int DirectoryEntryBytes = 16;

    QByteArray out;
    appendU16(out, 0); // reserved
    appendU16(out, 1); // icon, not cursor
    appendU16(out, static_cast<quint16>(m_entries.size()));

    // Offsets count from the start of the file. With two entries the first DIB starts at 6 + 2 *
    // 16 = 38 and the second at 38 plus the first one's size.
    quint32 offset = DirectoryHeaderBytes + DirectoryEntryBytes * m_entries.size();
    for (const Entry& entry : m_entries) {
        // The directory has one byte per dimension; 0 stands for 256.
        appendU8(out, entry.width >= 256 ? 0 : entry.width);
        appendU8(out, entry.height >= 256 ? 0 : entry.height);
        // The color count of the palette; 0 for the 24-bit entries, which have none.
        appendU8(out, entry.bitsPerPixel == 4 ? 16 : 0);
        appendU8(out, 0);
        appendU16(out, 1);
        appendU16(out, static_cast<quint16>(entry.bitsPerPixel));
        appendU32(out, static_cast<quint32>(entry.dib.size()));
        appendU32(out, offset);
        offset += static_cast<quint32>(entry.dib.size());
    }
    // Must run in the same order as the loop above, or the offsets written there would point at
    // the wrong images.
    for (const Entry& entry : m_entries) {
        out.append(entry.dib);
    }
    return out;
}
