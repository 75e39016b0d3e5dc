/*
 * Turns palette content into a file for another program. write() finds the format from the suffix,
 * has encode() build all the bytes in memory, and only then saves them, so an unknown suffix or a
 * palette that the format cannot hold fails before the disk is touched. alphaNotice() stands apart
 * and words the message about lost transparency.
 */
#include "recolorset/PaletteFileWriter.h"

#include "recolorset/ImageFiles.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileEncoders.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PaletteFileWriter", text);
}

} // namespace

QByteArray PaletteFileWriter::encode(PaletteFileFormat format, const PaletteFileContent& content)
{
    switch (format) {
    case PaletteFileFormat::Gimp:
        return PaletteFileEncoders::gimp(content);
    case PaletteFileFormat::Ase:
        return PaletteFileEncoders::ase(content);
    case PaletteFileFormat::Jasc:
        return PaletteFileEncoders::jasc(content);
    case PaletteFileFormat::ColorTable:
        return PaletteFileEncoders::colorTable(content);
    case PaletteFileFormat::Hex:
        return PaletteFileEncoders::hex(content);
    }
    return QByteArray();
}

void PaletteFileWriter::write(const QString& fileName, const PaletteFileContent& content)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    const auto format = PaletteFileFormats::fromFileName(fileName);
    if (!format)
        throw std::runtime_error(
            tr("%1: the suffix names no palette file format (gpl, ase, pal, act or hex).")
                .arg(shown)
                .toStdString());
    QByteArray bytes;
    // Only encoding is inside the try: its errors do not name the file, so the name is put in
    // front here, while a failed save builds its own message below.
    try {
        bytes = encode(*format, content);
    } catch (const std::runtime_error& error) {
        // Passing both texts to one arg() call fills them in together, so a "%2" within the file
        // name is not taken for a placeholder.
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(shown, QString::fromStdString(error.what())).toStdString());
    }
    QString error;
    if (!saveFileAtomically(bytes, fileName, &error))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(shown, error).toStdString());
}

QString PaletteFileWriter::alphaNotice(const PaletteFileContent& content)
{
    const int translucent = content.translucentColorCount();
    if (translucent == 0)
        return QString();
    // The count replaces %n and also selects the plural form in the translation.
    return QCoreApplication::translate("PaletteFileWriter",
                                       "Palette files keep no transparency: %n color(s) were written opaque.",
                                       nullptr, translucent);
}
