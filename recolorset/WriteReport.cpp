/*
 * Sorts files into written and failed as they are saved, and lets a callback stop a run between
 * files.
 */
#include "recolorset/WriteReport.h"

#include "recolorset/ImageFiles.h"

#include <QByteArray>
#include <QDir>
#include <QImage>

void WriteReport::save(const QImage& image, const QString& fileName)
{
    QString error;
    if (saveImageFile(image, fileName, &error))
        done << fileName;
    else
        addFailure(fileName, error);
}

void WriteReport::saveBytes(const QByteArray& bytes, const QString& fileName)
{
    QString error;
    if (saveFileAtomically(bytes, fileName, &error))
        done << fileName;
    else
        addFailure(fileName, error);
}

void WriteReport::addFailure(const QString& fileName, const QString& reason)
{
    failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

bool WriteReport::proceed()
{
    // The first refusal is final: progress is not asked again. Failed files count as handled, and
    // without a callback the writing goes on.
    if (!wasStopped && progress && !progress(int(done.size() + failed.size())))
        wasStopped = true;
    return !wasStopped;
}
