#pragma once

#include <QString>

#include <stdexcept>

/// A file of a recolor set that could not be read or used. what() is the short text that names
/// the file ("Could not read /x/Palette_p0A1B2C3D.png."); detail() says why, in the words of the
/// reader or of the palette model, and may be empty.
class FileError : public std::runtime_error
{
public:
    FileError(const QString& fileName, const QString& text, const QString& detail)
        : std::runtime_error(text.toStdString()), file(fileName), why(detail)
    {
    }

    QString text() const { return QString::fromStdString(what()); }
    const QString& fileName() const { return file; }
    const QString& detail() const { return why; }

private:
    QString file;
    QString why;
};
