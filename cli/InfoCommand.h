#pragma once

#include "cli/Command.h"

class FileError;
class PaletteImageLayout;
class QImage;
class QJsonObject;

/// "info": what a palette image, an index image or a sprite holds, as text or JSON. A file is
/// described as a palette only when it reads as one; anything else readable is an image.
class InfoCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(InfoCommand)

public:
    explicit InfoCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;

private:
    // The facts of one file; with an "error" member, shown as an error too, when it could not be
    // read or is not what its name says.
    QJsonObject describe(const QString& fileName);
    // A file named as an original or recolor palette.
    void describeNamedPalette(const QString& fileName, const QImage& image, const PaletteImageLayout& layout,
                              QJsonObject* facts);
    // A recolor palette through the groups of its original palette beside it; false, with the
    // error shown, when that palette cannot be read or does not fit.
    bool describeWithOriginal(const QString& fileName, const QImage& image, const PaletteImageLayout& layout,
                              const QString& original, QJsonObject* facts);
    static void describeImage(const QString& fileName, QJsonObject* facts);
    // Records and shows an input's failure.
    void fail(const QString& message, QJsonObject* facts);
    void fail(const FileError& error, QJsonObject* facts);
    // The facts as lines of text; empty for a file that could not be read.
    static QString asText(const QJsonObject& facts);
};
