// The manual pages as man shows them, and the programs they are made from answering --help and
// --version where there is no display (a server, a build machine).

#include "install/CliHelp.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtTest>

// Two of the checks compare the page's text with fixed words or with the program's own help, and
// go through flattened(); the check for warnings runs man itself and uses rendered() only for the
// line widths. The check without a display does not touch the pages.
class tst_ManPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rendersWithoutWarnings_data();
    void rendersWithoutWarnings();
    void describesItsProgram_data();
    void describesItsProgram();
    void describesEverySubcommand();
    void programsAnswerWithoutDisplay_data();
    void programsAnswerWithoutDisplay();

private:
    // The folder is joined to the pattern as a string literal at compile time, so TINTWERK_MAN_DIR
    // has to be one; "tintwerk" gives "tintwerk.1.gz" in that folder.
    static QString page(const QString& program)
    {
        return QStringLiteral(TINTWERK_MAN_DIR "/%1.1.gz").arg(program);
    }
    /// The page as man shows it in an 80-column terminal, in plain ASCII.
    QString rendered(const QString& program) const;
    /// The rendered page with every run of white space one space, so that words found do not
    /// depend on where lines break.
    QString flattened(const QString& program) const { return rendered(program).simplified(); }

    // Full path of the man program, set once by initTestCase() before any test runs it.
    QString man;
};

void tst_ManPages::initTestCase()
{
    man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty())
        QFAIL("man not found: install the package man-db (scripts/deps.sh test)");
}

// Returns an empty string when man fails, which loses its error text; callers check for empty
// before they look for words.
QString tst_ManPages::rendered(const QString& program) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The C locale keeps dashes and quotes plain, so that a search for "--help" is not defeated by
    // typographic characters.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // With cat as the pager the text goes straight to the output and nothing waits for a key.
    environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    // When this is set, man keeps its formatting codes even if the output is no terminal, and they
    // would sit between the letters searched for.
    environment.remove(QStringLiteral("MAN_KEEP_FORMATTING"));
    const ProgramRun run = runProgram(man, {QStringLiteral("-l"), page(program)}, environment);
    return run.finished && run.exitCode == 0 ? run.out : QString();
}

void tst_ManPages::rendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("tintwerk") << QStringLiteral("tintwerk");
    QTest::newRow("tintwerk-cli") << QStringLiteral("tintwerk-cli");
}

void tst_ManPages::rendersWithoutWarnings()
{
    QFETCH(QString, program);
    // Checked first so that a page that was not built is reported as such and not as an error of
    // man.
    QVERIFY2(QFileInfo::exists(page(program)), qPrintable(page(program) + " was not made"));

    // As Debian's lintian checks a page: groff's warnings on, formatted for an 80-column
    // UTF-8 terminal.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANROFFSEQ"), QString());
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // -l takes the argument as a file instead of looking it up by name. -Z stops before groff's
    // output is turned into terminal text, so the output of this run is not looked at; what counts
    // is the exit code and the error stream.
    const ProgramRun run =
        runProgram(man,
                   {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                    QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), page(program)},
                   environment);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.err));
    // A warning need not change the exit code, so the error stream has to be empty as well.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    const QString text = rendered(program);
    QVERIFY(!text.isEmpty());
    // This text is plain ASCII, so a character is a column: a line of 80 passes, one of 81 fails.
    for (const QString& line : text.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable("wider than the terminal: " + line));
}

void tst_ManPages::describesItsProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("present");
    // Words that must not appear anywhere on the page.
    QTest::addColumn<QStringList>("absent");

    // The words are sought in the flattened page, where a heading and the text below it are joined
    // by one space: "NAME" above "tintwerk - recolor sprites" reads as one phrase.
    QTest::newRow("tintwerk") << QStringLiteral("tintwerk")
                              << QStringList{"TINTWERK(1)",
                                             "NAME tintwerk - recolor sprites",
                                             "--help",
                                             "--version",
                                             "[image.png...]",
                                             "SEE ALSO tintwerk-cli(1)",
                                             "Tintwerk " TINTWERK_VERSION}
                              << QStringList{};
    // The default job count is the building machine's, which a page made once must not show.
    QTest::newRow("tintwerk-cli") << QStringLiteral("tintwerk-cli")
                                  << QStringList{"TINTWERK-CLI(1)",
                                                 "NAME tintwerk-cli - index, recolor and decode",
                                                 "COMMANDS",
                                                 "tintwerk-cli export [options] -o DIR SPRITE.png...",
                                                 "-o, --output DIR",
                                                 "--manifest FILE",
                                                 "--variant NAME=FILE",
                                                 "--jobs N Index N sprites at a time (1 to 1024; default the "
                                                 "number of processor cores).",
                                                 "Exit status:",
                                                 "SEE ALSO tintwerk(1)",
                                                 "tintwerk-cli " TINTWERK_VERSION}
                                  << QStringList{", here "};
}

// An empty page is refused first, since it would satisfy any list of absent words.
void tst_ManPages::describesItsProgram()
{
    QFETCH(QString, program);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString text = flattened(program);
    QVERIFY(!text.isEmpty());
    for (const QString& words : present)
        QVERIFY2(text.contains(words), qPrintable("missing: " + words));
    for (const QString& words : absent)
        QVERIFY2(!text.contains(words), qPrintable("present: " + words));
}

// Takes the subcommands and their options from the program's help and looks for each in its own
// part of the page, so an option described only under an earlier subcommand does not count for a
// later one.
void tst_ManPages::describesEverySubcommand()
{
    const QString cli = QStringLiteral(TINTWERK_CLI);
    const QStringList commands = cliSubcommands(cli);
    // Two known names show that the help was read at all; an empty list would skip the loop below.
    QVERIFY(commands.contains(QStringLiteral("export")));
    QVERIFY(commands.contains(QStringLiteral("palette-file")));

    // Each subcommand's part is its usage line up to the next one's.
    const QString text = flattened(QStringLiteral("tintwerk-cli"));
    // The spaces around the word keep it from matching inside another, and everything after its
    // first occurrence is kept, later headings included.
    const QString section = text.section(QStringLiteral(" COMMANDS "), 1);
    QVERIFY(!section.isEmpty());
    for (int i = 0; i < commands.size(); ++i) {
        // The space at the end keeps a name from matching a longer one that begins with it.
        const QString usage = QStringLiteral("tintwerk-cli %1 ").arg(commands[i]);
        const int start = section.indexOf(usage);
        QVERIFY2(start >= 0, qPrintable("no usage line for " + commands[i]));
        // The search for the next usage line starts at this one, so the page has to describe the
        // subcommands in the order of the help. The last part has no successor and runs to the end
        // of the page.
        const int end = i + 1 < commands.size()
                            ? section.indexOf(QStringLiteral("tintwerk-cli %1 ").arg(commands[i + 1]), start)
                            : section.size();
        // A next usage line that is not found gives -1 and fails here too. value() is used because
        // it returns an empty string past the end of the list, where the index operator must not
        // be used.
        QVERIFY2(end > start, qPrintable(commands[i] + " is not followed by " + commands.value(i + 1)));
        const QString part = section.mid(start, end - start);
        const QStringList options = cliOptions(cli, commands[i]);
        QVERIFY(!options.isEmpty());
        // The character after the name has to be a space or a comma, as in "-o, --output DIR";
        // otherwise "--max-texture" would pass for an option "--max".
        for (const QString& option : options)
            QVERIFY2(part.contains(option + QLatin1Char(' ')) || part.contains(option + QLatin1Char(',')),
                     qPrintable(commands[i] + " lacks " + option));
    }
}

void tst_ManPages::programsAnswerWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const QString gui = QStringLiteral(TINTWERK_PROGRAM);
    const QString cli = QStringLiteral(TINTWERK_CLI);
    QTest::newRow("tintwerk --help") << gui << QStringList{"--help"} << QStringLiteral("Usage:");
    QTest::newRow("tintwerk -h") << gui << QStringList{"-h"} << QStringLiteral("Usage:");
    // A file name ahead of the option must not keep the program from answering with its help.
    QTest::newRow("tintwerk file --help")
        << gui << QStringList{"sprite.png", "--help"} << QStringLiteral("Usage:");
    QTest::newRow("tintwerk --version")
        << gui << QStringList{"--version"} << QStringLiteral("Tintwerk " TINTWERK_VERSION);
    QTest::newRow("tintwerk-cli --help") << cli << QStringList{"--help"} << QStringLiteral("Usage:");
    // Expects an option's name instead of "Usage:", to see that the subcommand's options are
    // listed.
    QTest::newRow("tintwerk-cli recolor --help")
        << cli << QStringList{"recolor", "--help"} << QStringLiteral("--sheet");
}

void tst_ManPages::programsAnswerWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // No display of any kind, and no platform chosen for the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform such as "offscreen" set by the calling environment would let the program start
    // without a display and hide the very failure sought here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const ProgramRun run = runProgram(program, arguments, environment);
    // Comes before the exit code, which says nothing about a run that did not finish; for a
    // program that could not be started, the text shown is the reason.
    QVERIFY2(run.finished, qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    // Only standard output counts, so an answer printed to the error stream fails.
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
}

// Makes a QCoreApplication without a GUI, so the test itself can also run where there is no
// display.
QTEST_GUILESS_MAIN(tst_ManPages)
#include "tst_manpages.moc"
