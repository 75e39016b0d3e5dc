// The command line and the window program speak the language of the environment they are
// started in.

#include "common/ProgramRun.h"

#include <QtTest>

namespace {

// The environment with LANG alone deciding the language, as on a desktop whose session sets
// nothing more specific.
QProcessEnvironment withLang(const QString& lang)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

} // namespace

class TestGermanCli : public QObject
{
    Q_OBJECT

private slots:
    void usageErrorInTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "tintwerk-cli: kein Befehl angegeben.\nSiehe 'tintwerk-cli --help'.";
        QTest::newRow("Swiss German") << "de_CH.UTF-8"
                                      << "tintwerk-cli: kein Befehl angegeben.";
        QTest::newRow("English") << "en_US.UTF-8"
                                 << "tintwerk-cli: no command given.\nTry 'tintwerk-cli --help'.";
        QTest::newRow("C") << "C"
                           << "tintwerk-cli: no command given.";
    }

    void usageErrorInTheUsersLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        const ProgramRun cli = runProgram(QStringLiteral(TINTWERK_CLI), {}, withLang(lang));
        QCOMPARE(cli.exitCode, 2);
        QVERIFY2(cli.err.startsWith(expected), qPrintable(cli.err));
    }

    void germanHelpOfACommand()
    {
        const ProgramRun cli = runProgram(QStringLiteral(TINTWERK_CLI), {"index", "--palette"},
                                          withLang(QStringLiteral("de_DE.UTF-8")));
        QCOMPARE(cli.exitCode, 2);
        // Option names are the same in every language.
        QVERIFY2(cli.err.contains(QStringLiteral("Siehe 'tintwerk-cli index --help'.")), qPrintable(cli.err));
    }

    // The window program chooses its language the same way, before it makes anything.
    void windowProgramInTheUsersLanguage()
    {
        const ProgramRun program =
            runProgram(QStringLiteral(TINTWERK_PROGRAM), {"--help"}, withLang(QStringLiteral("de_DE.UTF-8")));
        QCOMPARE(program.exitCode, 0);
        const QString& help = program.out;
        QVERIFY2(help.contains(QStringLiteral("Sprites über Paletten aus Farbgruppen umfärben.")),
                 qPrintable(help));
        // Qt's own part of the help comes along.
        QVERIFY2(help.contains(QStringLiteral("Optionen:")), qPrintable(help));
    }
};

QTEST_MAIN(TestGermanCli)
#include "tst_germancli.moc"
