#include "cli/Command.h"

#include "cli/Console.h"

#include "recolorset/FileError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <utility>

Command::Command(Console& console, Help help) : console(console), help(std::move(help)) {}

namespace {

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              Command::tr("Show this help and exit."));
}

QCommandLineOption quietOption()
{
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              Command::tr("Print nothing but errors."));
}

} // namespace

int Command::execute(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOption(helpOption());
    parser.addOption(quietOption());
    addOptions(parser);

    const QString tryHelp = tr("Try 'tintwerk-cli %1 --help'.").arg(name());
    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("tintwerk-cli")} + arguments)) {
        console.error(QStringLiteral("%1: %2\n%3").arg(name(), parser.errorText(), tryHelp));
        return ExitUsageFailure;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        console.print(helpText());
        return ExitSuccess;
    }
    console.setQuiet(parser.isSet(QStringLiteral("quiet")));
    try {
        return run(parser);
    } catch (const UsageError& error) {
        console.error(
            QStringLiteral("%1: %2\n%3").arg(name(), QString::fromStdString(error.what()), tryHelp));
        return ExitUsageFailure;
    }
}

QString Command::helpText()
{
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(quietOption());
    addOptions(parser);
    // The parser's own text starts with a usage line built from the program's path; ours names
    // the subcommand instead.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(QLatin1String("Options:")));
    return tr("Usage: tintwerk-cli %1 %2").arg(help.name, help.synopsis) + QStringLiteral("\n\n") +
           help.description + QStringLiteral("\n\n") + options.trimmed();
}

QCommandLineOption Command::outputFolderOption()
{
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                              tr("Write the files into DIR, which is created when it does not exist."),
                              QStringLiteral("DIR"));
}

QCommandLineOption Command::paletteOption(const QString& description)
{
    return QCommandLineOption(QStringLiteral("palette"), description, QStringLiteral("FILE"));
}

QCommandLineOption Command::recolorOption(const QString& description)
{
    return QCommandLineOption(QStringLiteral("recolor"), description, QStringLiteral("FILE"));
}

QString Command::requiredValue(const QCommandLineParser& parser, const QString& option)
{
    const QString value = parser.value(option);
    if (value.isEmpty())
        throw UsageError(tr("the option --%1 is required.").arg(option));
    return value;
}

QStringList Command::requiredFiles(const QCommandLineParser& parser, const QString& what)
{
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        throw UsageError(tr("no %1 given.").arg(what));
    return files;
}

int Command::intValue(const QCommandLineParser& parser, const QString& option, int low, int high,
                      int fallback)
{
    if (!parser.isSet(option))
        return fallback;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < low || value > high)
        throw UsageError(tr("--%1 takes a whole number from %2 to %3, not '%4'.")
                             .arg(option)
                             .arg(low)
                             .arg(high)
                             .arg(parser.value(option)));
    return value;
}

bool Command::prepareOutputFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        console.error(tr("%1: not a folder.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!info.exists() && !QDir().mkpath(folder)) {
        console.error(tr("%1: the folder could not be created.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

void Command::reportFileError(const FileError& error)
{
    console.error(error.detail().isEmpty() ? error.text()
                                           : QStringLiteral("%1 %2").arg(error.text(), error.detail()));
}

bool Command::loadPalette(void (*read)(Palette&, const QString&), Palette& palette, const QString& fileName)
{
    try {
        read(palette, fileName);
        return true;
    } catch (const FileError& error) {
        reportFileError(error);
        return false;
    }
}

bool Command::eachInputFile(const QString& what, const QStringList& files,
                            const std::function<bool(int index, const QString& file)>& work)
{
    bool allDone = true;
    console.beginProgress(what, files.size());
    for (int i = 0; i < files.size(); ++i) {
        console.advanceProgress();
        try {
            allDone = work(i, files[i]) && allDone;
        } catch (const FileError& error) {
            reportFileError(error);
            allDone = false;
        }
    }
    console.endProgress();
    return allDone;
}

bool Command::reportWrites(const QStringList& failures)
{
    for (const QString& failure : failures)
        console.error(tr("Could not write %1").arg(failure));
    return failures.isEmpty();
}
