#pragma once

#include <QString>
#include <QStringList>

class QByteArray;
class QImage;

/// Collects the outcome of writing several files, so that the user hears about every file that
/// failed at once and no failure passes for success. Each write is atomic and checked (see
/// saveFileAtomically()): a failed one leaves whatever file was there before.
class WriteReport
{
public:
    /// Saves the image as PNG (or the format its suffix names) and records the outcome.
    void save(const QImage& image, const QString& fileName);
    /// Writes the bytes as the whole file and records the outcome.
    void saveBytes(const QByteArray& bytes, const QString& fileName);
    /// Records a file that was not written, for a reason found before writing.
    void addFailure(const QString& fileName, const QString& reason);

    /// True when nothing failed so far.
    bool ok() const { return failed.isEmpty(); }
    /// One line per failed file: its native path, a colon and the reason.
    const QStringList& failures() const { return failed; }
    /// The files written, in the order written.
    const QStringList& written() const { return done; }

private:
    QStringList failed;
    QStringList done;
};
