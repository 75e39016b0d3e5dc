/*
 * Runs a child process to its end and hands back how it ended and what it printed; two helpers use
 * this to read names out of a program's help. The call blocks, for up to 30 seconds until the
 * start and 240 more until the end. A failure is reported in the returned value alone, so callers
 * have to look at it.
 */
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What a run of a program did.
struct ProgramRun
{
    bool finished = false; ///< It ended by itself, neither crashed nor killed.
    // Stays -1 when the program could not be started, and means something only when finished is
    // true.
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program to its end in the given environment and folder.
inline ProgramRun
runProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QString& folder = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForStarted(30000)) {
        run.err = QStringLiteral("%1 could not be started: %2").arg(program, process.errorString());
        return run;
    }
    if (!process.waitForFinished(240000))
        process.kill();
    // The killed process is not waited for, so its exit status can still read as normal; the
    // Timedout error is what marks that run as unfinished.
    run.finished = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::Timedout;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

/// The subcommands that "tintwerk-cli --help" lists.
inline QStringList cliSubcommands(const QString& cli)
{
    const ProgramRun help = runProgram(cli, {QStringLiteral("--help")});
    const QString listing =
        help.out.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QStringList names;
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.simplified().section(QLatin1Char(' '), 0, 0);
    return names;
}

/// The option names ("-o", "--output", ...) that "tintwerk-cli COMMAND --help" lists.
inline QStringList cliOptions(const QString& cli, const QString& command)
{
    const ProgramRun help = runProgram(cli, {command, QStringLiteral("--help")});
    QStringList names;
    for (const QString& line : help.out.section(QStringLiteral("Options:\n"), 1).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("  -")))
            continue;
        // Two spaces end the names: "-o, --output DIR  Some text" is cut to "-o, --output DIR",
        // which gives "-o" and "--output".
        const QString spec = line.trimmed().section(QStringLiteral("  "), 0, 0);
        for (const QString& name : spec.split(QStringLiteral(", ")))
            names << name.section(QLatin1Char(' '), 0, 0);
    }
    return names;
}
