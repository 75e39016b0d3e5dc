// tintwerk-cli: the recolor set's files from the command line, without a display.

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/LibraryMessages.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tintwerk-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTWERK_VERSION));
    Console console;
    const LibraryMessages libraryMessages(console);
    CommandLine commandLine(console);
    return commandLine.run(QCoreApplication::arguments());
}
