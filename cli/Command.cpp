/*
 * Runs one subcommand of the command line, from parsing its arguments to its exit status.
 * execute() has the subcommand add its options, answers --help, calls run() and, if asked, writes
 * the manifest last, when the lists of written and failed files are complete. The other methods
 * are steps for run() to use: they check option values, read palettes and recipes, and sort out
 * which outputs may be written. Bad usage is thrown as UsageError and ends the run, while a file's
 * failure goes through fail() to both the console and the manifest, so that work on other files
 * can go on.
 */
#include "cli/Command.h"

#include "cli/Console.h"
#include "cli/ImageOutputs.h"
#include "cli/VariantArguments.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFiles.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantNameChunk.h"
#include "recolorset/VariantNames.h"
#include "recolorset/VariantRecipes.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <utility>

Command::Command(Console& console, Help help) : console(console), help(std::move(help)) {}

namespace {

// execute() and helpText() each build a parser; sharing this option keeps what is accepted and
// what is shown the same.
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

// Catches UsageError alone. A FileError has to be dealt with inside run(), as eachInputFile() and
// loadPalette() do.
int Command::execute(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Lets short options be joined: -qh is read as -q -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOption(helpOption());
    parser.addOption(quietOption());
    // Has to come before parse(), which rejects options it does not know. It also settles
    // manifestOffered, through addManifestOption().
    addOptions(parser);

    const QString tryHelp = tr("Try 'tintwerk-cli %1 --help'.").arg(name());
    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("tintwerk-cli")} + arguments)) {
        console.error(QStringLiteral("%1: %2\n%3").arg(name(), parser.errorText(), tryHelp));
        return ExitUsageFailure;
    }
    // Tested before run(), so --help works without the options and files that the subcommand
    // requires.
    if (parser.isSet(QStringLiteral("help"))) {
        console.print(helpText());
        return ExitSuccess;
    }
    // Set after the help is printed, so -q together with -h still shows the help.
    console.setQuiet(parser.isSet(QStringLiteral("quiet")));
    try {
        // manifestOffered goes first because the parser warns when asked about an option that was
        // never added.
        const bool wantsManifest = manifestOffered && parser.isSet(QStringLiteral("manifest"));
        // Read before run(), so an empty manifest name stops the command before any work is done.
        const QString manifestFile =
            wantsManifest ? requiredValue(parser, QStringLiteral("manifest")) : QString();
        const int status = run(parser);
        // A UsageError thrown by run() skips this line, and no manifest is written.
        return wantsManifest ? writeManifest(manifestFile, status) : status;
    } catch (const UsageError& error) {
        console.error(
            QStringLiteral("%1: %2\n%3").arg(name(), QString::fromStdString(error.what()), tryHelp));
        return ExitUsageFailure;
    }
}

// Builds a parser only for its list of options; nothing is parsed with it.
QString Command::helpText()
{
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(quietOption());
    addOptions(parser);
    // The parser's own text starts with a usage line built from the program's path; ours names
    // the subcommand instead.
    QString options = parser.helpText();
    // Drops all that the parser puts before its options heading, its usage line included.
    options = options.mid(options.indexOf(QLatin1String("Options:")));
    return tr("Usage: tintwerk-cli %1 %2").arg(help.name, help.synopsis) + QStringLiteral("\n\n") +
           help.description + QStringLiteral("\n\n") + options.trimmed();
}

// Has no default value, so a missing option reads as empty, which requiredValue() turns into a
// usage error.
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

void Command::addManifestOption(QCommandLineParser& parser)
{
    // Tells execute() that it may ask the parser for this option.
    manifestOffered = true;
    parser.addOption(QCommandLineOption(
        QStringLiteral("manifest"),
        tr("Write a JSON list of the files written and of the files that failed, with why, to FILE."),
        QStringLiteral("FILE")));
}

// Returns the status of the run unchanged when the manifest is saved, and ExitFailure when it is
// refused or cannot be written, even if the run itself succeeded.
int Command::writeManifest(const QString& fileName, int status)
{
    QString refusal;
    // A null string means that the path is not one of the inputs known to the guard.
    const QString input = guard.inputAt(fileName);
    if (!input.isNull())
        refusal = OutputGuard::refusal(fileName, input);
    // The manifest must not replace an output of this same run. Locations are compared, not the
    // paths as typed.
    for (const QString& written : manifest.written())
        if (OutputGuard::location(written) == OutputGuard::location(fileName))
            refusal = tr("Did not write the manifest %1: this run wrote that file.")
                          .arg(QDir::toNativeSeparators(fileName));
    if (!refusal.isEmpty()) {
        // Goes to the console alone: the manifest that would list this failure is the file not
        // being written.
        console.error(refusal);
        return ExitFailure;
    }
    QString error;
    if (!saveFileAtomically(manifest.json(), fileName, &error)) {
        console.error(tr("Could not write %1: %2").arg(QDir::toNativeSeparators(fileName), error));
        return ExitFailure;
    }
    return status;
}

QString Command::requiredValue(const QCommandLineParser& parser, const QString& option)
{
    // The parser returns an empty string both for an option left out and for one given an empty
    // value, so both are refused.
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

// Returns fallback as it is, without a range check, when the option is absent. With low 1 and high
// 16, the values 0, 17, an empty one and "x" all throw UsageError.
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

// Reports the failure itself, so a caller only has to stop on false. Missing parent folders are
// created too.
bool Command::prepareOutputFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        fail(folder, tr("%1: not a folder.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!info.exists() && !QDir().mkpath(folder)) {
        fail(folder, tr("%1: the folder could not be created.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

void Command::reportFileError(const FileError& error)
{
    fail(error.fileName(),
         error.detail().isEmpty() ? error.text() : QStringLiteral("%1 %2").arg(error.text(), error.detail()));
}

// Use this for failures that belong to a file: a message sent straight to console.error() does not
// reach the manifest.
void Command::fail(const QString& file, const QString& message)
{
    console.error(message);
    manifest.addFailed(file, message);
}

// Turns a FileError into a report and false. The caller must check the result before using the
// palette.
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

// Goes on after a failed file, so one run reports the problems of all of them. work may return
// false after reporting a failure itself, or throw FileError and leave the report to this loop.
bool Command::eachInputFile(const QString& what, const QStringList& files,
                            const std::function<bool(int index, const QString& file)>& work)
{
    bool allDone = true;
    console.beginProgress(what, files.size());
    for (int i = 0; i < files.size(); ++i) {
        console.advanceProgress();
        try {
            // work() stands left of && so that it runs even after an earlier failure. If the
            // second of three files fails, the third is still processed and the result is false.
            allDone = work(i, files[i]) && allDone;
        } catch (const FileError& error) {
            reportFileError(error);
            allDone = false;
        }
    }
    console.endProgress();
    return allDone;
}

// variantName may be null when the caller has no use for the name; otherwise it is set only after
// the recipes have been read.
bool Command::loadRecipes(Palette& palette, const QString& recolorFile, QString* variantName)
{
    try {
        const QImage image = PaletteImageFile::read(recolorFile);
        PaletteImageFile::readRecipes(palette, image, recolorFile);
        if (variantName) {
            const QString carried = VariantNameChunk::carried(image);
            // A name no variant could be given (blanks alone) names nothing.
            const bool usable = !carried.isNull() && VariantNames::problem(carried, {}).isEmpty();
            *variantName = usable ? carried : RecolorSetNames::defaultVariantName();
        }
        return true;
    } catch (const FileError& error) {
        // The reader can only count recipes against groups; the names say which grouping each
        // palette belongs to.
        const RecolorSetFileName name = RecolorSetFileName::parse(recolorFile);
        // Needed only once reading has failed, to find a clearer message: a file whose name marks
        // it as a recolor palette with a different hash gets the explanation about groupings, any
        // other the reader's own error.
        const QString hash = palette.GetPaletteStructureMD5(true);
        if (name.kind == RecolorSetFileName::Kind::RecolorPalette && name.hash != hash) {
            fail(recolorFile,
                 tr("The recolor palette %1 belongs to another grouping: its name carries the palette "
                    "hash %2, while the groups it is given to have the hash %3.")
                     .arg(QDir::toNativeSeparators(recolorFile), name.hash, hash));
            return false;
        }
        reportFileError(error);
        return false;
    }
}

// Fills variants with the palette's current recipes first, under firstName, then the given files
// in their order. After false the list may lack some variants and should not be written out.
bool Command::readVariants(const VariantArguments& arguments, const Palette& palette,
                           const QString& firstName, std::vector<VariantRecipes>& variants)
{
    variants.assign(1, VariantRecipes{firstName, palette.recipes()});
    QString refusedFile;
    // Names are checked before any recipe file is read.
    const QString problem = arguments.nameProblem(firstName, &refusedFile);
    if (!problem.isEmpty()) {
        fail(refusedFile, tr("The variants cannot be written: %1").arg(problem));
        return false;
    }
    bool allRead = true;
    for (const VariantArguments::Given& given : arguments.given()) {
        try {
            variants.push_back(
                VariantRecipes{given.name, VariantArguments::readRecipes(palette, given.file)});
        } catch (const FileError& error) {
            reportFileError(error);
            // The loop carries on, so each unreadable file gets its own report.
            allRead = false;
        }
    }
    return allRead;
}

// Leaves out the outputs that would overwrite an input. allWritable is only ever lowered, so the
// caller must start it at true; sources is added to, not cleared, and can serve several calls.
ImageSet Command::writableImages(const ImageOutputs& outputs, QHash<QString, QString>& sources,
                                 bool& allWritable)
{
    QStringList refused;
    for (auto it = outputs.files().cbegin(); it != outputs.files().cend(); ++it) {
        // Turns the mapping round, from output path to key, so that reportWrites() can trace a
        // failed path back to its source.
        sources.insert(it.value(), it.key());
        const QString input = guard.inputAt(it.value());
        if (!input.isNull()) {
            fail(it.key(), OutputGuard::refusal(it.value(), input));
            refused << it.key();
        }
    }
    QStringList renamed;
    // Leaving files out can change the names of those that stay; renamed receives their keys, and
    // each is reported as not written.
    const ImageSet kept = outputs.without(refused, &renamed);
    for (const QString& key : renamed)
        fail(key, tr("Did not write %1: with the files refused above left out, it would be named "
                     "differently from the rest of the set.")
                      .arg(QDir::toNativeSeparators(outputs.files().value(key))));
    allWritable = allWritable && refused.isEmpty() && renamed.isEmpty();
    return kept;
}

bool Command::reportWrites(const WriteReport& report, const QHash<QString, QString>& sources)
{
    // Recorded even when other writes failed, so the manifest lists what is on disk after a
    // partial success.
    manifest.addWritten(report.written());
    for (const QString& failure : report.failures()) {
        // Each failure reads "path: reason", the path as it was given to the report.
        QString file = failure.left(failure.indexOf(QLatin1String(": ")));
        // Matches the whole output path, since a path may itself contain ": ". With out/a.png
        // mapped to sheet.png, the failure "out/a.png: disk full" is listed under sheet.png.
        // Without a match, the text before the first ": " stands.
        for (auto it = sources.cbegin(); it != sources.cend(); ++it)
            if (failure.startsWith(QDir::toNativeSeparators(it.key()) + QLatin1String(": ")))
                file = it.value();
        fail(file, tr("Could not write %1").arg(failure));
    }
    return report.ok();
}
