#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <memory>
#include <vector>

class Command;
class Console;

/// The program's front door: picks the subcommand named by the first argument and runs it, and
/// answers --help and --version itself.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    explicit CommandLine(Console& console);
    ~CommandLine();

    /// Runs the command line (the program's name first) and returns the exit status.
    int run(const QStringList& arguments);

    /// The overview of every subcommand.
    QString helpText() const;

private:
    Console& console;
    std::vector<std::unique_ptr<Command>> commands;
};
