/*
 * Asks a command-line program for its own help text and picks the names out of it, so that callers
 * can hold other things against what the program says. Both functions start the program anew on
 * each call, and both return an empty list when the expected heading is not in the output.
 */
#pragma once

#include "common/ProgramRun.h"

#include <QStringList>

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
        // A line indented deeper, such as a wrapped description, is skipped here.
        if (!line.startsWith(QLatin1String("  -")))
            continue;
        const QString spec = line.trimmed().section(QStringLiteral("  "), 0, 0);
        for (const QString& name : spec.split(QStringLiteral(", ")))
            names << name.section(QLatin1Char(' '), 0, 0);
    }
    return names;
}
