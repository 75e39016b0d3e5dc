#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/// What a run of a program did.
struct ProgramRun
{
    bool finished = false; ///< It ended by itself, neither crashed nor killed.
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
    run.finished = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::Timedout;
    // A crashed or killed program has no exit code, and must not pass for one that succeeded.
    run.exitCode = run.finished ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (!run.finished)
        run.err.prepend(QStringLiteral("%1 did not finish normally.\n").arg(program));
    return run;
}
