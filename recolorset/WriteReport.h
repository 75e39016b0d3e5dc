#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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

    /// Asked before each file with the number of files handled so far; answering false stops the
    /// writing there (see proceed()).
    void setProgress(std::function<bool(int handled)> keepGoing) { progress = std::move(keepGoing); }
    /// Whether the next file may be written: false once the progress answered stop, after which
    /// the writer writes nothing more. Files already written stay.
    bool proceed();
    /// Whether the writing was stopped before all files were handled.
    bool stopped() const { return wasStopped; }

    /// True when nothing failed so far.
    bool ok() const { return failed.isEmpty(); }
    /// One line per failed file: its native path, a colon and the reason.
    const QStringList& failures() const { return failed; }
    /// The files written, in the order written.
    const QStringList& written() const { return done; }

private:
    QStringList failed;
    QStringList done;
    std::function<bool(int)> progress;
    bool wasStopped = false;
};
