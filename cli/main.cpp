// tintwerk-cli: the recolor set's files from the command line, without a display.

#include "cli/CommandLine.h"
#include "cli/Console.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // Images carry their resolution into the PNG files. Without a screen Qt would assume 75 dots
    // per inch; the window writes its screen's, which is 96 on every common desktop at normal
    // scale, so this keeps the files byte for byte those of the window.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tintwerk-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTWERK_VERSION));
    Console console;
    CommandLine commandLine(console);
    return commandLine.run(QCoreApplication::arguments());
}
