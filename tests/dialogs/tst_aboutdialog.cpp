/*
 * Checks the about dialog and the resources it is built with. The dialog tests each create a fresh
 * AboutDialog, find its child widgets by object name and compare layout, text, closing behavior
 * and the drawn logo. The resource tests read the embedded images, icon and license directly; the
 * icon is checked both as decoded by Qt and byte by byte through the small little-endian helpers.
 * Qt Test runs initTestCase first, which the resource lookups depend on, and calls a test once per
 * row of its matching _data slot.
 */
#include "dialogs/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QResource>
#include <QtEndian>
#include <QtTest>

namespace {

const QSize DialogSize(400, 354);

// ICO fields are little-endian on every platform. Reading through a byte pointer also works at
// unaligned offsets; the caller must keep the offset inside the data.
quint16 u16At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

quint32 u32At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Whether pixel (x, y) of the icon image whose DIB starts at `dib` is masked out by
// its AND mask. The mask follows the color rows and, like them, runs bottom-up.
bool andMaskBit(const QByteArray& ico, int dib, int x, int y)
{
    const int width = static_cast<int>(u32At(ico, dib + 4));
    // The height stored in an icon's DIB counts the color rows and the mask rows together, so half
    // of it is the image's height.
    const int height = static_cast<int>(u32At(ico, dib + 8)) / 2;
    const int bits = u16At(ico, dib + 14);
    // Images of up to 8 bits per pixel have a color table of 4 bytes per entry before the pixels:
    // 64 bytes at 4 bits, none at 24.
    const int paletteBytes = bits <= 8 ? 4 * (1 << bits) : 0;
    // Rows are padded to whole 32-bit units. A 16-pixel row at 4 bits takes 8 bytes of color, and
    // its mask row, at one bit per pixel, takes 4 bytes although 2 would hold it.
    const int colorStride = ((width * bits + 31) / 32) * 4;
    const int maskStride = ((width + 31) / 32) * 4;
    // The 40 is the header size, which iconImages checks before calling this. For the 16x16 image,
    // row 0 is the last one stored: dib + 40 + 64 + 8 * 16 + 15 * 4 = dib + 292.
    const int maskRow = dib + 40 + paletteBytes + colorStride * height + (height - 1 - y) * maskStride;
    // The leftmost pixel of each byte is its highest bit, so x = 0 shifts by 7 and x = 7 by 0.
    return (static_cast<uchar>(ico.at(maskRow + x / 8)) >> (7 - x % 8)) & 1;
}

} // namespace

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hasFixedSize();
    void texts_data();
    void texts();
    void licenseNoteFitsItsLabel();
    void buttonBoxOffersCenteredClose();
    void closes_data();
    void closes();
    void logoIsScaledIntoItsLabel();

    void embeddedImages_data();
    void embeddedImages();
    void iconImages_data();
    void iconImages();
    void iconIsStoredCompressed();
    void licenseTextIsEmbedded();
};

void TestAboutDialog::initTestCase()
{
    // The collection lives in a static library, so nothing registers it unless asked.
    Q_INIT_RESOURCE(Resources);
}

void TestAboutDialog::hasFixedSize()
{
    AboutDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Tintwerk"));
    QCOMPARE(dialog.minimumSize(), DialogSize);
    QCOMPARE(dialog.maximumSize(), DialogSize);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), DialogSize);
    // Equal minimum and maximum sizes clamp a resize, so both a larger and a smaller request must
    // leave the size as it was.
    dialog.resize(640, 480);
    QCOMPARE(dialog.size(), DialogSize);
    dialog.resize(200, 100);
    QCOMPARE(dialog.size(), DialogSize);
}

void TestAboutDialog::texts_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QStringList>("phrases");
    // An exact row must equal its joined phrases; the others only have to contain each phrase,
    // which leaves the rest of a long text free to change.
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("pointSize"); // 0: the dialog's own font
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");

    const int center = Qt::AlignCenter;
    QTest::newRow("label_2 heading") << "label_2" << QRect(16, 190, 361, 20)
                                     << QStringList{QStringLiteral("Marrowfen Presents...")} << true << 0
                                     << center << false;
    QTest::newRow("label_3 name and version")
        << "label_3" << QRect(10, 210, 381, 20) << QStringList{QStringLiteral("Tintwerk v1.0")} << true << 14
        << center << false;
    QTest::newRow("label_4 license note")
        << "label_4" << QRect(10, 250, 381, 81)
        << QStringList{QStringLiteral("MIT License"), QStringLiteral("Copyright (c) 2026 Marrowfen"),
                       QStringLiteral("color-science library"), QStringLiteral("no warranty")}
        << false << 8 << int(Qt::AlignLeft | Qt::AlignTop) << true;
}

void TestAboutDialog::texts()
{
    QFETCH(QString, objectName);
    QFETCH(QRect, geometry);
    QFETCH(QStringList, phrases);
    QFETCH(bool, exact);
    QFETCH(int, pointSize);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);

    AboutDialog dialog;
    const auto* label = dialog.findChild<QLabel*>(objectName);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    if (exact) {
        QCOMPARE(label->text(), phrases.join(QString()));
    }
    for (const QString& phrase : qAsConst(phrases)) {
        QVERIFY2(label->text().contains(phrase), qPrintable(phrase));
    }
    // A row's 0 stands for the dialog's own size, so the comparison follows the platform's default
    // font instead of a fixed number.
    QCOMPARE(label->font().pointSize(), pointSize ? pointSize : dialog.font().pointSize());
    QCOMPARE(int(label->alignment()), alignment);
    QCOMPARE(label->wordWrap(), wordWrap);
}

void TestAboutDialog::licenseNoteFitsItsLabel()
{
    AboutDialog dialog;
    const auto* note = dialog.findChild<QLabel*>(QStringLiteral("label_4"));
    QVERIFY(note);
    // Asks the label how tall its wrapped text becomes at its present width, so the answer depends
    // on the font actually in use.
    QVERIFY2(note->heightForWidth(note->width()) <= note->height(),
             qPrintable(QStringLiteral("needs %1 pixels").arg(note->heightForWidth(note->width()))));
}

void TestAboutDialog::buttonBoxOffersCenteredClose()
{
    AboutDialog dialog;
    const auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    QCOMPARE(box->geometry(), QRect(30, 320, 341, 32));
    QCOMPARE(box->orientation(), Qt::Horizontal);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
    QVERIFY(box->centerButtons());
}

void TestAboutDialog::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    // The Close button has the reject role, so clicking it ends the dialog as Rejected, just as
    // Escape does.
    QTest::newRow("Close button") << "close" << int(QDialog::Rejected);
    QTest::newRow("Escape key") << "escape" << int(QDialog::Rejected);
    QTest::newRow("accepted signal") << "accepted" << int(QDialog::Accepted);
}

void TestAboutDialog::closes()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    AboutDialog dialog;
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A new dialog's result is already 0, which equals Rejected. Starting from -1 makes sure that
    // the value compared below was set by the closing itself.
    dialog.setResult(-1);

    if (how == QLatin1String("close")) {
        QPushButton* close = box->button(QDialogButtonBox::Close);
        QVERIFY(close);
        close->click();
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        // The box has no button with an accept role to click, so the signal is emitted directly to
        // test what is connected to it.
        emit box->accepted();
    }

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void TestAboutDialog::logoIsScaledIntoItsLabel()
{
    AboutDialog dialog;
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(90, 10, 181, 181));
    QVERIFY(label->text().isEmpty());
    QVERIFY(label->hasScaledContents());

    const QImage logo(QStringLiteral(":/images/tintwerk_logo.png"));
    QVERIFY(!logo.isNull());
    // Read through the property because the return type of QLabel::pixmap() differs between Qt
    // versions.
    const QPixmap shown = label->property("pixmap").value<QPixmap>();
    // The label must hold the logo at its full size and leave the scaling to its scaled contents
    // setting.
    QCOMPARE(shown.size(), logo.size());
    // A pixmap keeps translucent pixels premultiplied, and how they round on the way back
    // depends on the CPU's code path. The same file read into a pixmap takes that path too,
    // so the two must agree exactly; against the file's own pixels only those that cannot
    // round are compared: fully opaque ones exactly, fully transparent ones by alpha.
    const QImage shownImage = shown.toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shownImage, QPixmap(QStringLiteral(":/images/tintwerk_logo.png"))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32));
    const QImage file = logo.convertToFormat(QImage::Format_ARGB32);
    int opaquePixels = 0;
    int clearPixels = 0;
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            const QRgb want = file.pixel(x, y);
            const QRgb got = shownImage.pixel(x, y);
            const bool opaque = qAlpha(want) == 255;
            const bool clear = qAlpha(want) == 0;
            if ((opaque && got != want) || (clear && qAlpha(got) != 0))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            // Each bool adds 0 or 1, so translucent pixels count in neither total.
            opaquePixels += opaque;
            clearPixels += clear;
        }
    }
    // Without these minimums, a file with hardly any opaque or clear pixels would pass with almost
    // nothing compared.
    QVERIFY(opaquePixels > 1000);
    QVERIFY(clearPixels > 1000);

    // What is drawn must be the whole logo shrunk to the label, not a corner of it: sample a
    // grid and compare with the logo scaled to 181 by 181 wherever that is fully opaque or
    // fully transparent (edges depend on the filter and are left out).
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A grab is measured in device pixels, so this holds at a device pixel ratio of 1; at 2 it
    // would be 362 by 362.
    QCOMPARE(drawn.size(), QSize(181, 181));
    const QImage expected = logo.scaled(181, 181, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    // Where the logo is fully transparent, the label's background must show through.
    const QRgb background = label->palette().color(label->backgroundRole()).rgb();
    int opaqueSamples = 0;
    int clearSamples = 0;
    // Coordinates 5, 15, ... 175 give 18 steps each way, so 324 samples in all.
    for (int y = 5; y < 181; y += 10) {
        for (int x = 5; x < 181; x += 10) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = drawn.pixel(x, y);
            // Allows 24 levels per channel because the label's scaling and QImage's smooth scaling
            // need not round alike. Alpha is not compared.
            const auto near = [](QRgb a, QRgb b) {
                return qAbs(qRed(a) - qRed(b)) <= 24 && qAbs(qGreen(a) - qGreen(b)) <= 24 &&
                       qAbs(qBlue(a) - qBlue(b)) <= 24;
            };
            const QString where = QStringLiteral("at %1,%2").arg(x).arg(y);
            if (qAlpha(want) == 255) {
                QVERIFY2(near(got, want), qPrintable(where));
                ++opaqueSamples;
            } else if (qAlpha(want) == 0) {
                QVERIFY2(near(got, background), qPrintable(where));
                ++clearSamples;
            }
        }
    }
    // At least 51 samples of each kind must have been compared, or the grid has proved too little
    // about the drawing.
    QVERIFY(opaqueSamples > 50);
    QVERIFY(clearSamples > 50);
}

void TestAboutDialog::embeddedImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("logo") << ":/images/tintwerk_logo.png" << QSize(383, 383);
    QTest::newRow("maker's logo") << ":/images/marrowfen_logo_transparent.png" << QSize(931, 461);
}

void TestAboutDialog::embeddedImages()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    // 8 bits per channel with alpha; 16-bit or paletted files would report another format.
    QCOMPARE(reader.imageFormat(), QImage::Format_ARGB32);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    // Two opposite corners are clear, so the image has real transparency and not just an unused
    // alpha channel.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

void TestAboutDialog::iconImages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("colorCount");

    // The rows follow the order of the images in the file, since index selects both the reader's
    // image and the directory entry. The color count is 0 for 24-bit images, which have no color
    // table.
    QTest::newRow("16x16, 16 colors") << 0 << 16 << 4 << 16;
    QTest::newRow("32x32, 16 colors") << 1 << 32 << 4 << 16;
    QTest::newRow("128x128, 24-bit") << 2 << 128 << 24 << 0;
    QTest::newRow("256x256, 24-bit") << 3 << 256 << 24 << 0;
    QTest::newRow("32x32, 24-bit") << 4 << 32 << 24 << 0;
}

void TestAboutDialog::iconImages()
{
    QFETCH(int, index);
    QFETCH(int, side);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, colorCount);

    // Read the way the program reads it: by content, the resource name has no extension.
    QImageReader reader(QStringLiteral(":/ICON"));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 5);
    QVERIFY(reader.jumpToImage(index));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(side, side));

    // The decoded image no longer shows the directory fields or the separate mask, so these are
    // read from the raw bytes.
    QFile file(QStringLiteral(":/ICON"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QCOMPARE(u16At(ico, 4), quint16(5));
    // A 6-byte header, with the image count at offset 4, is followed by entries of 16 bytes; the
    // entry of index 2 starts at 38.
    const int entry = 6 + 16 * index;
    // Width and height are single bytes in which 256 is stored as 0, hence the remainder.
    QCOMPARE(int(uchar(ico.at(entry))), side % 256);
    QCOMPARE(int(uchar(ico.at(entry + 1))), side % 256);
    QCOMPARE(int(uchar(ico.at(entry + 2))), colorCount);
    QCOMPARE(int(u16At(ico, entry + 6)), bitsPerPixel);
    const int dib = static_cast<int>(u32At(ico, entry + 12));
    // The entry gives the image's length at offset 8 and its start at offset 12. Checking that the
    // image ends within the file comes before the header reads below.
    QVERIFY(dib + static_cast<int>(u32At(ico, entry + 8)) <= ico.size());
    // A header size of 40 means a plain bitmap; an image stored as PNG would fail here. andMaskBit
    // counts on this size.
    QCOMPARE(u32At(ico, dib), quint32(40));
    QCOMPARE(int(u32At(ico, dib + 4)), side);
    // Twice the side, because the mask's rows are counted along with the color rows.
    QCOMPARE(int(u32At(ico, dib + 8)), 2 * side);
    QCOMPARE(int(u16At(ico, dib + 14)), bitsPerPixel);

    // The drop stands on a transparent background: the corner is masked, the middle is not.
    QVERIFY(andMaskBit(ico, dib, 0, 0));
    QVERIFY(!andMaskBit(ico, dib, side / 2, side / 2));
}

void TestAboutDialog::iconIsStoredCompressed()
{
    const QResource icon(QStringLiteral(":/ICON"));
    QVERIFY(icon.isValid());
#if QT_VERSION >= QT_VERSION_CHECK(5, 13, 0)
    // Only the resource object tells how the data is stored; reading the icon through QFile, as
    // iconImages does, yields it already uncompressed.
    QVERIFY(icon.compressionAlgorithm() != QResource::NoCompression);
#else
    QVERIFY(icon.isCompressed());
#endif
}

void TestAboutDialog::licenseTextIsEmbedded()
{
    QFile license(QStringLiteral(":/LICENSE"));
    QVERIFY(license.open(QIODevice::ReadOnly));
    QVERIFY(license.readAll().startsWith("MIT License"));
}

// The dialogs need the application object that this main function creates. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
