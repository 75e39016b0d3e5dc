// tintwerk-cli: the recolor set's files from the command line, without a display.

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/LibraryMessages.h"
#include "translations/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// The contact sheet's labels are drawn with fonts, which Qt offers only to a GUI application;
// it runs on the offscreen platform, so that no command ever needs a display.
bool drawsText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sheet") == 0 || std::strncmp(argv[i], "--sheet=", 8) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (drawsText(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session the platform complains that it has no runtime folder, which
        // the command never uses; every other message goes on as usual.
        static QtMessageHandler usual = nullptr;
        usual = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
                    usual(type, context, text);
            });
        application = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(usual);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tintwerk-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTWERK_VERSION));
    Translations::install(*application);
    Console console;
    const LibraryMessages libraryMessages(console);
    CommandLine commandLine(console);
    return commandLine.run(QCoreApplication::arguments());
}
