#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class Console;
class FileError;
class Palette;
class QCommandLineParser;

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

    /// Shows a file's error: its text, which names the file, then why.
    void reportFileError(const FileError& error);

    /// Reads the palette image into the palette in one of PaletteImageFile's ways, such as
    /// PaletteImageFile::readRecipes. False, with the error shown and the palette unchanged,
    /// when the file cannot be read or used.
    bool loadPalette(void (*read)(Palette&, const QString&), Palette& palette, const QString& fileName);

    /// Does `work` for each of the files in turn, counted in a progress line named `what`. A
    /// FileError that it throws is shown and the file counted as failed, as is a file for which it
    /// returns false after showing why; the files after a failed one are still done. True when
    /// every file was done.
    bool eachInputFile(const QString& what, const QStringList& files,
                       const std::function<bool(int index, const QString& file)>& work);

    /// Shows every line of a write report's failures; true when there were none.
    bool reportWrites(const QStringList& failures);

    Console& console;

private:
    Help help;
};
