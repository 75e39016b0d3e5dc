/*
 * Owns one object per subcommand and hands the program's arguments to the one whose name matches.
 * run() looks at the word after the program's name: requests for help and the version are answered
 * first, then the subcommands are searched, and a word that matches nothing ends in
 * ExitUsageFailure. The list built in the constructor serves both that search and the overview
 * from helpText(), so a subcommand added there is found and listed alike.
 */
#include "cli/CommandLine.h"

#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/DecodeCommand.h"
#include "cli/ExportCommand.h"
#include "cli/IndexCommand.h"
#include "cli/InfoCommand.h"
#include "cli/PaletteFileCommand.h"
#include "cli/RecolorCommand.h"

CommandLine::CommandLine(Console& console) : console(console)
{
    // The help lists the subcommands in this order.
    commands.push_back(std::make_unique<ExportCommand>(console));
    commands.push_back(std::make_unique<IndexCommand>(console));
    commands.push_back(std::make_unique<RecolorCommand>(console));
    commands.push_back(std::make_unique<DecodeCommand>(console));
    commands.push_back(std::make_unique<InfoCommand>(console));
    commands.push_back(std::make_unique<PaletteFileCommand>(console));
}

// Defined here, where Command is complete: the header only declares it, and destroying the
// unique_ptrs needs the full class.
CommandLine::~CommandLine() = default;

int CommandLine::run(const QStringList& arguments)
{
    // value() gives an empty string past the end of the list, so a call without arguments reaches
    // the error at the bottom.
    const QString first = arguments.value(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        const QString topic = arguments.value(2);
        // "help export" runs as "export --help"; a missing or unknown topic falls through to the
        // general help.
        for (const auto& command : commands)
            if (command->name() == topic)
                return command->execute({QStringLiteral("--help")});
        console.print(helpText());
        return ExitSuccess;
    }
    if (first == QLatin1String("--version")) {
        console.print(QStringLiteral("tintwerk-cli %1").arg(QCoreApplication::applicationVersion()));
        return ExitSuccess;
    }
    for (const auto& command : commands)
        if (command->name() == first)
            return command->execute(arguments.mid(2));
    console.error((first.isEmpty() ? tr("no command given.") : tr("unknown command '%1'.").arg(first)) +
                  QLatin1Char('\n') + tr("Try 'tintwerk-cli --help'."));
    return ExitUsageFailure;
}

QString CommandLine::helpText() const
{
    QString text = tr("Usage: tintwerk-cli COMMAND [options] FILE...\n"
                      "\n"
                      "Turns full-color sprites into index images and palettes and back, as Tintwerk's\n"
                      "window does, without a display. The files are byte for byte those the window\n"
                      "writes for the same sprites, groups, recipes and preferences.\n"
                      "\n"
                      "Commands:\n");
    // The width -14 pads the name on its right to 14 columns, so that the summaries line up.
    for (const auto& command : commands)
        text += QStringLiteral("  %1%2\n").arg(command->name(), -14).arg(command->summary());
    text += tr("\n"
               "Options for every command:\n"
               "  -h, --help     Show the command's help.\n"
               "  -q, --quiet    Print nothing but errors.\n"
               "\n"
               "  --version      Show the version.\n"
               "\n"
               "Exit status: 0 when everything was done, 1 when a file could not be read,\n"
               "used or written, 2 when the command line was wrong.\n"
               "Run 'tintwerk-cli COMMAND --help' for a command's options.");
    return text;
}
