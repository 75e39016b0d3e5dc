// The command line and the window program speak the language of the environment they are
// started in.

#include <QProcess>
#include <QtTest>

namespace {

// Starts the program with LANG alone deciding its language, as on a desktop whose session sets
// nothing more specific.
void startWithLang(QProcess& process, const QString& lang, const char* program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program), arguments);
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
        QProcess cli;
        startWithLang(cli, lang, TINTWERK_CLI, {});
        QVERIFY2(cli.waitForFinished(60000), qPrintable(cli.errorString()));
        QCOMPARE(cli.exitCode(), 2);
        const QString errors = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(errors.startsWith(expected), qPrintable(errors));
    }

    void germanHelpOfACommand()
    {
        QProcess cli;
        startWithLang(cli, QStringLiteral("de_DE.UTF-8"), TINTWERK_CLI,
                      {QStringLiteral("index"), QStringLiteral("--palette")});
        QVERIFY2(cli.waitForFinished(60000), qPrintable(cli.errorString()));
        QCOMPARE(cli.exitCode(), 2);
        // Option names are the same in every language.
        const QString errors = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Siehe 'tintwerk-cli index --help'.")), qPrintable(errors));
    }

    // The window program chooses its language the same way, before it makes anything.
    void windowProgramInTheUsersLanguage()
    {
        QProcess program;
        startWithLang(program, QStringLiteral("de_DE.UTF-8"), TINTWERK_PROGRAM, {QStringLiteral("--help")});
        QVERIFY2(program.waitForFinished(60000), qPrintable(program.errorString()));
        QCOMPARE(program.exitCode(), 0);
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(help.contains(QStringLiteral("Sprites über Paletten aus Farbgruppen umfärben.")),
                 qPrintable(help));
        // Qt's own part of the help comes along.
        QVERIFY2(help.contains(QStringLiteral("Optionen:")), qPrintable(help));
    }
};

QTEST_MAIN(TestGermanCli)
#include "tst_germancli.moc"
