// The three text formats.

#include "recolorset/PaletteFileEncoders.h"

#include "recolorset/PaletteFileContent.h"

#include <algorithm>

namespace PaletteFileEncoders {

QString colorName(const QString& groupName, int n)
{
    // Written into files, so English in every language, like the group names.
    return QStringLiteral("%1 color %2").arg(groupName).arg(n);
}

QByteArray gimp(const PaletteFileContent& content)
{
    // GIMP lays swatches out in rows of this many; a row per group keeps groups apart where they
    // are small, and 16 keeps wide groups from making one endless row.
    const int columns = std::min(content.largestGroupSize(), 16);
    QString text = QStringLiteral("GIMP Palette\nName: %1\nColumns: %2\n#\n").arg(content.name).arg(columns);
    for (const PaletteFileGroup& group : content.groups) {
        text += QStringLiteral("# %1\n").arg(group.name);
        int n = 0;
        for (QRgb color : group.colors)
            text += QStringLiteral("%1 %2 %3\t%4\n")
                        .arg(qRed(color), 3)
                        .arg(qGreen(color), 3)
                        .arg(qBlue(color), 3)
                        .arg(colorName(group.name, ++n));
    }
    return text.toUtf8();
}

QByteArray jasc(const PaletteFileContent& content)
{
    QByteArray bytes = "JASC-PAL\r\n0100\r\n" + QByteArray::number(content.colorCount()) + "\r\n";
    for (const PaletteFileGroup& group : content.groups)
        for (QRgb color : group.colors)
            bytes += QByteArray::number(qRed(color)) + ' ' + QByteArray::number(qGreen(color)) + ' ' +
                     QByteArray::number(qBlue(color)) + "\r\n";
    return bytes;
}

QByteArray hex(const PaletteFileContent& content)
{
    QByteArray bytes;
    for (const PaletteFileGroup& group : content.groups)
        for (QRgb color : group.colors)
            bytes += QByteArray::number(color & 0xFFFFFFu, 16).rightJustified(6, '0') + '\n';
    return bytes;
}

} // namespace PaletteFileEncoders
