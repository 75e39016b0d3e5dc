/*
 * Maps the resolved location of each input to the name it was given by, so that an output resolved
 * the same way finds the input it would replace.
 */
#include "cli/OutputGuard.h"

#include <QDir>
#include <QFileInfo>

void OutputGuard::addInputs(const QStringList& files)
{
    for (const QString& file : files)
        addInput(file);
}

void OutputGuard::addInput(const QString& file)
{
    // Of two names for one file, the later replaces the earlier.
    inputs.insert(location(file), file);
}

QString OutputGuard::inputAt(const QString& output) const
{
    return inputs.value(location(output));
}

QString OutputGuard::refusal(const QString& output, const QString& input)
{
    const QString shown = QDir::toNativeSeparators(output);
    if (output == input)
        return tr("Did not write %1: it is one of the files this command reads.").arg(shown);
    return tr("Did not write %1: it would replace %2, which this command reads.")
        .arg(shown, QDir::toNativeSeparators(input));
}

QString OutputGuard::location(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists())
        return info.canonicalFilePath();
    // A file yet to be made: its folder may be reached through a link or "..".
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // A folder that does not exist has no canonical path; the name is then tidied as text, with no
    // link followed.
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}
