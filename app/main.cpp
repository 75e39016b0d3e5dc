#include "app/LaunchFiles.h"
#include "app/MemoryPolicy.h"
#include "app/TintwerkMain.h"
#include "translations/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>

#include <cstring>

namespace {

// --help and --version only print, so they must answer where there is no display: over ssh, or
// when the manual page is made at build time.
bool onlyPrints(int argc, char* argv[])
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    useHeapForLargeImages();
    if (onlyPrints(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Has to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);

    // The resources live in a static library, so nothing registers them by itself.
    Q_INIT_RESOURCE(Resources);

    QApplication::setApplicationName(QStringLiteral("Tintwerk"));
    QApplication::setApplicationVersion(QStringLiteral(TINTWERK_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Marrowfen"));
    QApplication::setOrganizationDomain(QStringLiteral("marrowfen.org"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ICON")));
    // Before anything is made, so that the parser's help and the window speak the user's language.
    Translations::install(app);

    // Files come from a terminal or from the desktop ("Open With", a drop on the launcher).
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("main", "Recolor sprites through palettes of color groups."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QApplication::translate("main",
                                "Color images to open as a set, or the index images or a palette of an "
                                "exported recolor set."),
        QStringLiteral("[image.png...]"));
    parser.process(app);

    // The window is declared after the application so that it is destroyed first.
    TintwerkMain window;
    window.show();
    QStringList files;
    for (const QString& argument : parser.positionalArguments())
        files << QFileInfo(argument).absoluteFilePath();
    window.openLaunchFiles(LaunchFiles::sort(files));
    return QApplication::exec();
}
