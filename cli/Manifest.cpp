/*
 * Gathers written paths and failures during a run and turns them into JSON. The list keeps the
 * order of writing; the set beside it only answers whether a path is already listed.
 */
#include "cli/Manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void Manifest::addWritten(const QString& file)
{
    if (listed.contains(file))
        return;
    listed.insert(file);
    writtenFiles << file;
}

void Manifest::addWritten(const QStringList& files)
{
    for (const QString& file : files)
        addWritten(file);
}

void Manifest::addFailed(const QString& file, const QString& reason)
{
    // Failures are not merged: a file added twice appears twice.
    failures.emplace_back(file, reason);
}

QByteArray Manifest::json() const
{
    QJsonArray failed;
    for (const auto& [file, reason] : failures)
        failed.append(QJsonObject{{QStringLiteral("file"), file}, {QStringLiteral("reason"), reason}});
    const QJsonObject manifest{{QStringLiteral("written"), QJsonArray::fromStringList(writtenFiles)},
                               {QStringLiteral("failed"), failed}};
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}
