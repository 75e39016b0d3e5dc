// Run inside a small file system of its own: writes a good file, fills the disk, then tries to
// replace the good file and to write a new one, and prints what it saw, one fact a line, for
// tst_imagefiles to judge.

#include "recolorset/ImageFiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    QString error;

    const QByteArray good(8 * 1024, 'g');
    const QString target = dir.filePath(QStringLiteral("sprite_idx_p0A1B2C3D.png"));
    out << "good written: " << saveFileAtomically(good, target, &error) << '\n';

    // Leave a little room, less than the next file needs.
    QFile filler(dir.filePath(QStringLiteral("filler")));
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.resize(filler.size() - 4 * 1024);
    filler.close();

    const bool replaced = saveFileAtomically(QByteArray(12 * 1024, 'n'), target, &error);
    QFile kept(target);
    kept.open(QIODevice::ReadOnly);
    out << "replace succeeded: " << replaced << '\n';
    out << "replace error: " << error << '\n';
    out << "target unchanged: " << (kept.readAll() == good) << '\n';

    error.clear();
    // Noise does not compress, so its PNG needs more room than is left.
    QImage noise(64, 64, QImage::Format_ARGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state | 0xff000000u);
        }
    }
    const QString fresh = dir.filePath(QStringLiteral("Palette_p0A1B2C3D.png"));
    out << "new file succeeded: " << saveImageFile(noise, fresh, &error) << '\n';
    out << "new file error: " << error << '\n';
    out << "new file exists: " << QFile::exists(fresh) << '\n';
    out << "files left: " << dir.entryList(QDir::Files, QDir::Name).join(QLatin1Char(',')) << '\n';
    return 0;
}
