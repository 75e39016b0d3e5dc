#include "app/MemoryPolicy.h"
#include "app/TintwerkMain.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    useHeapForLargeImages();

    // Has to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);

    // The resources live in a static library, so nothing registers them by itself.
    Q_INIT_RESOURCE(Resources);

    QApplication::setApplicationName(QStringLiteral("Tintwerk"));
    QApplication::setOrganizationName(QStringLiteral("Marrowfen"));
    QApplication::setOrganizationDomain(QStringLiteral("marrowfen.org"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ICON")));

    // The window is declared after the application so that it is destroyed first.
    TintwerkMain window;
    window.show();
    return QApplication::exec();
}
