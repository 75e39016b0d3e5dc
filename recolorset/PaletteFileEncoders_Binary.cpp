// The two binary formats, both big-endian.

#include "recolorset/PaletteFileEncoders.h"

#include "recolorset/PaletteFileContent.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <stdexcept>

namespace PaletteFileEncoders {

namespace {

// Swatch exchange names: the UTF-16 code unit count including the terminating zero, then the
// code units, then the zero.
void writeAseName(QDataStream& out, const QString& name)
{
    // The count includes the closing zero, so "ab" is stored as 3, followed by its two units and
    // the zero.
    out << quint16(name.size() + 1);
    for (QChar unit : name)
        out << quint16(unit.unicode());
    out << quint16(0);
}

// Must agree byte for byte with what writeAseName() writes, because the block lengths in ase() are
// built from it: 2 bytes of count, then 2 for each unit and for the zero, so "ab" takes 2 + 2 * 3
// = 8.
quint32 aseNameBytes(const QString& name)
{
    return 2 + 2 * quint32(name.size() + 1);
}

} // namespace

QByteArray ase(const PaletteFileContent& content)
{
    enum : quint16 { groupStart = 0xC001, groupEnd = 0xC002, colorEntry = 0x0001 };
    enum : qint16 { normalColor = 2 };

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // Without this QDataStream writes a float as 8 bytes, and the 3 * 4 in the length of each
    // color block would be wrong.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);

    out.writeRawData("ASEF", 4);
    out << quint16(1) << quint16(0);
    // The block count precedes the blocks, so it is worked out beforehand. Each group adds a start
    // and an end block to its colors: groups of 3 and 5 colors give 5 + 7 = 12.
    quint32 blocks = 0;
    for (const PaletteFileGroup& group : content.groups)
        blocks += 2 + quint32(group.colors.size());
    out << blocks;

    for (const PaletteFileGroup& group : content.groups) {
        out << quint16(groupStart) << aseNameBytes(group.name);
        writeAseName(out, group.name);
        int n = 0;
        for (QRgb color : group.colors) {
            const QString name = colorName(group.name, ++n);
            // The length covers what follows it: name, 4-byte color model, three 4-byte floats and
            // the 2-byte color type. A name of 9 units gives 22 + 4 + 12 + 2 = 40.
            out << quint16(colorEntry) << quint32(aseNameBytes(name) + 4 + 3 * 4 + 2);
            writeAseName(out, name);
            out.writeRawData("RGB ", 4);
            out << float(qRed(color) / 255.0f) << float(qGreen(color) / 255.0f)
                << float(qBlue(color) / 255.0f);
            out << qint16(normalColor);
        }
        out << quint16(groupEnd) << quint32(0);
    }
    return bytes;
}

QByteArray colorTable(const PaletteFileContent& content)
{
    const int count = content.colorCount();
    if (count > 256)
        throw std::runtime_error(
            QCoreApplication::translate("PaletteFileEncoders",
                                        "An Adobe Color Table holds at most 256 colors; this palette has %1.")
                .arg(count)
                .toStdString());
    // 256 entries of 3 bytes; those past the palette's last color stay black.
    QByteArray bytes(768, '\0');
    // Runs on across groups, so the table lists the colors in group order but keeps no group
    // borders.
    int k = 0;
    for (const PaletteFileGroup& group : content.groups)
        for (QRgb color : group.colors) {
            bytes[3 * k] = char(qRed(color));
            bytes[3 * k + 1] = char(qGreen(color));
            bytes[3 * k + 2] = char(qBlue(color));
            ++k;
        }
    const quint16 noTransparentIndex = 0xFFFF;
    // The trailer is written high byte first: 2 colors end the file with 00 02 FF FF, 772 bytes in
    // all.
    for (quint16 value : {quint16(count), noTransparentIndex}) {
        bytes += char(value >> 8);
        bytes += char(value & 0xFF);
    }
    return bytes;
}

} // namespace PaletteFileEncoders
