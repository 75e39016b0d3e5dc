// Draws Tintwerk's own artwork: the logo, the maker's logo, the Windows icon file and
// the desktop icons. The results are committed; run this only when the artwork changes:
//
//   cmake --build build --target tintwerk_artwork && build/resources/artwork/tintwerk_artwork
//
// An optional argument names the source tree to write into (default: this checkout).

#include "IcoWriter.h"
#include "MakerLogo.h"
#include "Motif.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

#include <cstdlib>

namespace {

bool savePng(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        QTextStream(stderr) << "cannot write " << path << ": " << writer.errorString() << '\n';
        return false;
    }
    return true;
}

bool saveFile(const QByteArray& data, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        QTextStream(stderr) << "cannot write " << path << ": " << file.errorString() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts need a GUI application, but nothing is ever shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TINTWERK_SOURCE_DIR);
    const QString resources = root + QStringLiteral("/resources");

    bool ok = true;
    ok &= savePng(Motif::inkDrop(383, true), resources + QStringLiteral("/images/tintwerk_logo.png"));
    ok &= savePng(MakerLogo::render(931, 461),
                  resources + QStringLiteral("/images/marrowfen_logo_transparent.png"));

    // The 16-color entries serve displays limited to 16 colors; the true-color 32 pixel
    // entry repeats that size for everything else.
    IcoWriter ico(Motif::iconPalette16());
    ico.addFourBit(Motif::inkDrop(16, false));
    ico.addFourBit(Motif::inkDrop(32, false));
    ico.addTrueColor(Motif::inkDrop(128, false));
    ico.addTrueColor(Motif::inkDrop(256, false));
    ico.addTrueColor(Motif::inkDrop(32, false));
    ok &= saveFile(ico.data(), resources + QStringLiteral("/images/tintwerk.ico"));

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(resources).arg(size);
        ok &= savePng(Motif::inkDrop(size, false), dir + QStringLiteral("/tintwerk.png"));
    }

    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
