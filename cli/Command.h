#pragma once

#include "cli/Manifest.h"
#include "cli/OutputGuard.h"

#include "recolorset/ImageSet.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class Console;
class FileError;
class ImageOutputs;
class Palette;
class QCommandLineParser;
class VariantArguments;
class WriteReport;
struct VariantRecipes;

/// Exit statuses of every subcommand.
enum ExitStatus : int {
    ExitSuccess = 0,      ///< Everything was done.
    ExitFailure = 1,      ///< At least one file could not be read, used or written.
    ExitUsageFailure = 2, ///< The command line itself was wrong; nothing was done.
};

/// Wrong use of the command line: an unknown option, a missing file argument, a value out of
/// range. Reported with a pointer to --help and exit status 2.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

/// One subcommand: its options, its help and its work. Parsing, --help, -q and the translation
/// of usage errors into exit status 2 are done here, so that a subcommand only declares options
/// and does its job.
class Command
{
    Q_DECLARE_TR_FUNCTIONS(Command)

public:
    /// What the help says about a subcommand.
    struct Help
    {
        /// The word that selects the subcommand, such as "export".
        QString name;
        /// One line for the overview of every subcommand.
        QString summary;
        /// What follows the name in the usage line, such as "[options] -o DIR SPRITE.png...".
        QString synopsis;
        /// A paragraph or two under the usage line.
        QString description;
    };

    Command(Console& console, Help help);
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const QString& name() const { return help.name; }
    const QString& summary() const { return help.summary; }

    /// Runs the subcommand on its arguments (the words after its name) and returns the exit status.
    int execute(const QStringList& arguments);

    /// The whole help of the subcommand.
    QString helpText();

protected:
    /// Declares the subcommand's own options; --help and -q are common to all.
    virtual void addOptions(QCommandLineParser& parser) = 0;
    /// The work, once the command line parsed. Throws UsageError for wrong use.
    virtual int run(const QCommandLineParser& parser) = 0;

    /// "-o DIR": the output folder.
    static QCommandLineOption outputFolderOption();
    /// "--palette FILE" with the given description.
    static QCommandLineOption paletteOption(const QString& description);
    /// "--recolor FILE" with the given description.
    static QCommandLineOption recolorOption(const QString& description);
    /// Offers "--manifest FILE": once the work is done, the files written and the files that
    /// failed are written there as JSON (see Manifest), also when some failed.
    void addManifestOption(QCommandLineParser& parser);

    /// The option's value; a UsageError when it is missing.
    static QString requiredValue(const QCommandLineParser& parser, const QString& option);
    /// The file arguments; a UsageError when there are none.
    static QStringList requiredFiles(const QCommandLineParser& parser, const QString& what);
    /// The option's value as an integer within [low, high], or `fallback` when not given.
    static int intValue(const QCommandLineParser& parser, const QString& option, int low, int high,
                        int fallback);

    /// Creates the output folder when it does not exist. False, with the error shown, when it
    /// cannot be made or is not a folder.
    bool prepareOutputFolder(const QString& folder);

    /// Shows a file's error: its text, which names the file, then why; the file is listed as
    /// failed in the manifest.
    void reportFileError(const FileError& error);

    /// Shows an error that names `file` and lists the file as failed in the manifest.
    void fail(const QString& file, const QString& message);

    /// Reads the palette image into the palette in one of PaletteImageFile's ways, such as
    /// PaletteImageFile::readRecipes. False, with the error shown and the palette unchanged,
    /// when the file cannot be read or used.
    bool loadPalette(void (*read)(Palette&, const QString&), Palette& palette, const QString& fileName);

    /// Does `work` for each of the files in turn, counted in a progress line named `what`. A
    /// FileError that it throws is shown and the file counted as failed, as is a file for which it
    /// returns false after showing why through fail(); the files after a failed one are still
    /// done. True when every file was done.
    bool eachInputFile(const QString& what, const QStringList& files,
                       const std::function<bool(int index, const QString& file)>& work);

    /// Reads the recipes of a recolor palette into the palette, as loadPalette() does. A recolor
    /// palette whose name carries another hash than the palette's groups give is refused as one of
    /// another grouping, naming both hashes, instead of with the reader's count of recipes. When
    /// `variantName` is given, it receives the name the file carries for its variant
    /// (VariantNameChunk) when a variant can be given it, else
    /// RecolorSetNames::defaultVariantName().
    bool loadRecipes(Palette& palette, const QString& recolorFile, QString* variantName = nullptr);

    /// The set's variants: the first, named firstName with the palette's recipes, then those of
    /// --variant (VariantArguments) in order. False, with every error shown, when a name cannot
    /// be given or a file cannot be read or does not fit the palette's groups.
    bool readVariants(const VariantArguments& arguments, const Palette& palette, const QString& firstName,
                      std::vector<VariantRecipes>& variants);

    /// The images whose file replaces no input of the command; each other one is refused through
    /// fail(), under the image's own file, and `allWritable` made false. Each planned file is
    /// added to `sources` with its image's file, for reportWrites().
    ImageSet writableImages(const ImageOutputs& outputs, QHash<QString, QString>& sources, bool& allWritable);

    /// Lists the report's written files in the manifest and shows each failure, listed under the
    /// file that `sources` gives for the output (the input it was made from), or under the output
    /// itself. True when none failed.
    bool reportWrites(const WriteReport& report, const QHash<QString, QString>& sources = {});

    Console& console;
    /// The files the command reads, which it must never write over. Each command adds its inputs;
    /// the manifest is checked against them too.
    OutputGuard guard;
    /// What the run wrote and what failed, for --manifest.
    Manifest manifest;

private:
    // Writes the manifest once the work is done; the exit status, made a failure when the
    // manifest could not be written.
    int writeManifest(const QString& fileName, int status);

    Help help;
    bool manifestOffered = false;
};
