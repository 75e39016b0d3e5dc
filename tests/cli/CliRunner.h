#pragma once

#include "common/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QtTest>

/// What a run of tintwerk-cli did.
using CliResult = ProgramRun;

/// How much room the run has to write files.
enum class Room { AsUsual, None };

/// Runs the built tintwerk-cli as a separate process, as a user or a build system would. With no
/// room, every write of a file's contents fails (as on a full disk or in a folder without write
/// permission, which the superuser could write into all the same).
inline CliResult runCli(const QStringList& arguments, Room room = Room::AsUsual)
{
    if (room == Room::None) {
        // A file size limit of zero; the signal it would raise ignored, so that writes fail instead.
        return runProgram(QStringLiteral("/bin/sh"),
                          QStringList{"-c", "ulimit -f 0 && trap '' XFSZ && exec \"$0\" \"$@\"",
                                      QStringLiteral(TINTWERK_CLI)} +
                              arguments);
    }
    return runProgram(QStringLiteral(TINTWERK_CLI), arguments);
}

inline QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes the bytes as the whole file, making its folder when needed.
inline bool writeFile(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// The pixels as an index image gives them back: fully transparent ones lose their red, green
/// and blue.
inline QImage normalized(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (qAlpha(result.pixel(x, y)) == 0)
                result.setPixel(x, y, 0u);
    return result;
}

/// The files of a folder, by name.
inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

/// A folder of the test's own, empty.
inline QString freshFolder(const QDir& parent, const QString& name)
{
    const QString folder = parent.filePath(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

/// Fails the test unless both folders hold the same file names with the same bytes.
#define COMPARE_FOLDERS(actual, expected)                                                                    \
    do {                                                                                                     \
        const QStringList actualFiles = filesIn(actual);                                                     \
        QCOMPARE(actualFiles, filesIn(expected));                                                            \
        QVERIFY(!actualFiles.isEmpty());                                                                     \
        for (const QString& name : actualFiles)                                                              \
            QVERIFY2(fileBytes(QDir(actual).filePath(name)) == fileBytes(QDir(expected).filePath(name)),     \
                     qPrintable(name + QStringLiteral(" differs")));                                         \
    } while (false)
