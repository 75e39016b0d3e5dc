#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

/// What a run did, for the build system that started it: every file written, as its path was
/// formed from -o, and every file that failed, with the reason shown for it. A build declares its
/// outputs from it, since the palette hash in their names is known only once the run is over.
class Manifest
{
public:
    /// A file written; one written twice is listed once.
    void addWritten(const QString& file);
    void addWritten(const QStringList& files);
    /// A file that failed (an input, or an output not tied to one input) and the message shown.
    void addFailed(const QString& file, const QString& reason);

    const QStringList& written() const { return writtenFiles; }

    /// {"written": [paths...], "failed": [{"file": ..., "reason": ...}...]}
    QByteArray json() const;

private:
    QStringList writtenFiles;
    QSet<QString> listed;
    std::vector<std::pair<QString, QString>> failures;
};
