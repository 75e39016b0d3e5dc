// The bash completion of tintwerk-cli as a user gets it: installed, found by bash-completion's
// loader when tintwerk-cli is first completed in an interactive bash, and asked for the words
// of a command line as bash asks.

#include "install/CliHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Bash's own helper: COMP_LINE, COMP_POINT, COMP_WORDS and COMP_CWORD as readline sets them for
// the line typed so far ("=" is a word of its own), the completion function that "complete"
// names for tintwerk-cli called as bash calls it, and its words one a line.
const char* const completeLine = R"(
complete_line()
{
    _completion_loader tintwerk-cli
    local spec
    spec=$(complete -p tintwerk-cli) || { echo "no completion loaded for tintwerk-cli" >&2; return 3; }
    local function=${spec#*-F }
    function=${function%% *}
    COMP_LINE=$1
    COMP_POINT=${#1}
    local line=${1//=/ = }
    read -ra COMP_WORDS <<<"$line"
    [[ $1 == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function" tintwerk-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
}
)";

} // namespace

// initTestCase() runs first and fills the members; the tests then only read them. Both tests ask
// through completions(), which starts a fresh bash for each line, so no completion loaded for one
// line is left over for the next.
class tst_BashCompletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void completes_data();
    void completes();
    void offersEveryOptionOfTheHelp();

private:
    /// The words that the completion offers at the end of the line, sorted.
    QStringList completions(const QString& line) const;

    // Holds the installed tree, the bashrc and the fixture files, and removes them when the test
    // object goes.
    QTemporaryDir work;
    QString bash;
    QString rcFile;
    // The one folder given to bash as XDG_DATA_DIRS: the installed completions folder without its
    // "/bash-completion/completions" end.
    QString xdgDataDir;
    // The folder bash runs in, so that file names are completed relative to it.
    QString fixtures;
};

void tst_BashCompletion::initTestCase()
{
    QVERIFY(work.isValid());
    bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty())
        QFAIL("bash not found: install the package bash");
    // When both places exist, the later one in the list is taken.
    QString loader;
    for (const char* candidate :
         {"/usr/share/bash-completion/bash_completion", "/usr/local/share/bash-completion/bash_completion"})
        if (QFileInfo::exists(QString::fromLatin1(candidate)))
            loader = QString::fromLatin1(candidate);
    if (loader.isEmpty())
        QFAIL("bash-completion not found: install the package bash-completion (scripts/deps.sh test)");

    // Installed as the package would be, under a DESTDIR of our own.
    const QString destdir = work.filePath(QStringLiteral("destdir"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destdir);
    // CMake puts DESTDIR in front of absolute install paths, so nothing is written to the real
    // system folders. Only the component "cli" is installed, so the completion has to belong to
    // it.
    const ProgramRun install = runProgram(QStringLiteral(TINTWERK_CMAKE),
                                          {QStringLiteral("--install"), QStringLiteral(TINTWERK_BUILD_DIR),
                                           QStringLiteral("--component"), QStringLiteral("cli")},
                                          environment);
    QVERIFY2(install.finished && install.exitCode == 0, qPrintable(install.out + install.err));
    // Plain joining, so the configured folder has to begin with a slash:
    // "/usr/share/bash-completion/completions" would become that path below destdir.
    const QString completionsDir = destdir + QStringLiteral(TINTWERK_COMPLETIONS_DIR);
    QVERIFY2(QFileInfo::exists(completionsDir + QStringLiteral("/tintwerk-cli")),
             qPrintable("the install put no tintwerk-cli into " + completionsDir));
    // bash-completion looks in DATA/bash-completion/completions for each folder DATA of
    // XDG_DATA_DIRS.
    const QString suffix = QStringLiteral("/bash-completion/completions");
    QVERIFY2(completionsDir.endsWith(suffix),
             qPrintable(completionsDir + " is not where bash-completion looks"));
    // The check above makes this cut exact: "D/usr/share/bash-completion/completions" would leave
    // "D/usr/share".
    xdgDataDir = completionsDir.chopped(suffix.size());

    rcFile = work.filePath(QStringLiteral("bashrc"));
    QFile rc(rcFile);
    QVERIFY(rc.open(QIODevice::WriteOnly));
    // The loader comes first because complete_line calls _completion_loader, which it defines. The
    // path stands in single quotes, which holds as long as no candidate contains one.
    rc.write("source '" + QFile::encodeName(loader) + "'\n" + completeLine);
    // Closing writes out the buffered text before any bash reads the file.
    rc.close();

    fixtures = work.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(fixtures + QStringLiteral("/sprites")));
    // Empty files are enough, as the completion is asked about names. SLIME.PNG covers an ending
    // in capitals, and no row expects notes.txt, so it shows that unsuitable files are left out.
    for (const char* name :
         {"hero.png", "SLIME.PNG", "notes.txt", "recipes.json", "colors.gpl", "sprites/bat.png"}) {
        QFile file(fixtures + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QStringList tst_BashCompletion::completions(const QString& line) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces the whole list instead of adding to it, so that a tintwerk-cli completion in the
    // system's data folders cannot stand in for the one just installed.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), xdgDataDir);
    // Nothing of the user's own completions, wherever the test runs.
    environment.insert(QStringLiteral("BASH_COMPLETION_USER_DIR"), work.filePath(QStringLiteral("none")));
    // Bash reads the --rcfile only when interactive, hence -i, and wants long options before the
    // short ones. After the -c command, "bash" becomes $0 and the line $1, so the line reaches
    // complete_line unsplit, with its trailing space and without any quoting here.
    const ProgramRun run =
        runProgram(bash,
                   {QStringLiteral("--rcfile"), rcFile, QStringLiteral("-i"), QStringLiteral("-c"),
                    QStringLiteral("complete_line \"$1\""), QStringLiteral("bash"), line},
                   environment, fixtures);
    // A failure comes back as one made-up word, not as an empty list, because several rows expect
    // no words at all and would otherwise pass. This includes status 3, which complete_line
    // returns when no completion was loaded.
    if (!run.finished || run.exitCode != 0)
        return {QStringLiteral("(bash failed: %1)").arg(run.err)};
    // With nothing to offer, printf still prints one empty line; skipping empty parts turns that
    // into an empty list.
    QStringList words = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // QString compares by character code, whatever the locale: "--help" comes before "decode", and
    // "SLIME.PNG" before "hero.png".
    std::sort(words.begin(), words.end());
    return words;
}

// The expected words have to be written in the order that completions() sorts them. A space at the
// end of a line matters: with it a new, empty word is completed, without it the last word typed.
void tst_BashCompletion::completes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("subcommands") << "tintwerk-cli "
                                 << QStringList{"--help", "--version", "decode",       "export",
                                                "index",  "info",      "palette-file", "recolor"};
    QTest::newRow("subcommand begun") << "tintwerk-cli pa" << QStringList{"palette-file"};
    QTest::newRow("help topic") << "tintwerk-cli help re" << QStringList{"recolor"};
    QTest::newRow("long options begun")
        << "tintwerk-cli export --ma" << QStringList{"--manifest", "--max-texture"};
    QTest::newRow("option of one subcommand") << "tintwerk-cli index --j" << QStringList{"--jobs"};
    QTest::newRow("option of another subcommand") << "tintwerk-cli decode --j" << QStringList{};
    QTest::newRow("sprites and folders")
        << "tintwerk-cli export " << QStringList{"SLIME.PNG", "hero.png", "sprites"};
    QTest::newRow("sprites in a folder") << "tintwerk-cli info sprites/" << QStringList{"sprites/bat.png"};
    QTest::newRow("output folder") << "tintwerk-cli export -o " << QStringList{"sprites"};
    // complete_line splits this into "tintwerk-cli", "decode", "--output" and "=", so the
    // completion gets "=" as the current word and "--output" as the one before. The offered words
    // are therefore the bare values, without the option.
    QTest::newRow("output folder after =") << "tintwerk-cli decode --output=" << QStringList{"sprites"};
    QTest::newRow("palette image") << "tintwerk-cli index --palette "
                                   << QStringList{"SLIME.PNG", "hero.png", "sprites"};
    QTest::newRow("manifest") << "tintwerk-cli recolor --manifest " << QStringList{"recipes.json", "sprites"};
    QTest::newRow("variant name") << "tintwerk-cli export --variant go" << QStringList{};
    // Here the words end in "gold" and "=", so the word before "=" is the variant's name, and the
    // option stands one further back.
    QTest::newRow("variant file") << "tintwerk-cli export --variant gold="
                                  << QStringList{"SLIME.PNG", "hero.png", "recipes.json", "sprites"};
    QTest::newRow("palette file") << "tintwerk-cli palette-file -o " << QStringList{"colors.gpl", "sprites"};
    QTest::newRow("number") << "tintwerk-cli export --groups " << QStringList{};
    QTest::newRow("no file arguments") << "tintwerk-cli palette-file " << QStringList{};
}

void tst_BashCompletion::completes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // Compares whole lists, so a word too many fails as surely as a missing one.
    QCOMPARE(completions(line), expected);
}

void tst_BashCompletion::offersEveryOptionOfTheHelp()
{
    const QString cli = QStringLiteral(TINTWERK_CLI);
    const QStringList commands = cliSubcommands(cli);
    // Without this, a help text that could not be read would give no commands and the loop would
    // pass without checking anything.
    QVERIFY(commands.size() >= 6);
    for (const QString& command : commands) {
        QStringList options = cliOptions(cli, command);
        // Catches an empty or misread option list before it is compared.
        QVERIFY2(options.contains(QStringLiteral("--help")), qPrintable(command));
        std::sort(options.begin(), options.end());
        // A single dash begins short and long options alike, so all of them have to be offered,
        // and nothing that the help does not list.
        QCOMPARE(completions(QStringLiteral("tintwerk-cli %1 -").arg(command)), options);
    }
}

QTEST_GUILESS_MAIN(tst_BashCompletion)
#include "tst_bashcompletion.moc"
