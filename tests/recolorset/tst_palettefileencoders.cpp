// The bytes of each palette file format, against files written by hand from the formats' public
// descriptions, for a palette that has what tends to go wrong: groups of different sizes, a
// transparent recolor group and a color with partial alpha.

#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileEncoders.h"
#include "recolorset/PaletteFileFormat.h"
#include "recolorset/PaletteFileWriter.h"

#include "model/Palette.h"

#include <QImage>
#include <QtTest>

#include <stdexcept>

// Lets the format be a column of the test table, which keeps its values as QVariant.
Q_DECLARE_METATYPE(PaletteFileFormat)

namespace {

// The groups hold 2, 2 and 1 colors. The expected files below depend on that total of five and on
// these names, so a change here changes the counts, block lengths and lines of each of them.
PaletteFileContent smallPalette()
{
    PaletteFileContent content;
    content.name = QStringLiteral("Recolor_p0A1B2C3D");
    content.groups = {
        {QStringLiteral("Group 1"), {0xFFFF0000u, 0x80FF8000u}},
        {QStringLiteral("Group 2 (transparent)"), {0x00000000u, 0x00000000u}},
        {QStringLiteral("Group 3"), {0xFF0080FFu}},
    };
    return content;
}

// Spaces are dropped first, so the hex text can be grouped by the fields of the format.
QByteArray fromHex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A swatch exchange name: code unit count with the terminating zero, the UTF-16BE units, zero.
QByteArray aseName(const char* ascii)
{
    // The count is written as a zero byte and one low byte, which suits names of up to 254 ASCII
    // characters. \"Group 1\" has 7, so its count is 8 and the whole name takes 2 + 8 x 2 = 18
    // bytes.
    const QByteArray text(ascii);
    QByteArray bytes;
    bytes += char(0);
    bytes += char(text.size() + 1);
    // An ASCII character in UTF-16BE is a zero byte followed by the character itself.
    for (char c : text) {
        bytes += char(0);
        bytes += c;
    }
    // This closing zero unit is the one added to the count above.
    bytes += QByteArray(2, '\0');
    return bytes;
}

QByteArray expectedAse()
{
    // Channels are big-endian 32-bit floats from 0 to 1, where 3f800000 is 1.0.
    const QByteArray red = fromHex("3f800000 00000000 00000000");
    const QByteArray orange = fromHex("3f800000 3f008081 00000000"); // 128 / 255 = 0x3f008081
    // Both colors of the transparent group become plain black, since these entries have no place
    // for alpha.
    const QByteArray black = fromHex("00000000 00000000 00000000");
    const QByteArray azure = fromHex("00000000 3f008081 3f800000");
    const QByteArray rgb("RGB ");
    const QByteArray normal = fromHex("0002");
    // A group end has no content, so its length is 0. The header's 0x0b blocks are 3 group starts,
    // 5 colors and 3 group ends. As a check on the lengths, \"Group 1 color 1\" has 15 characters:
    // 2 + 2 x 16 + 18 = 52 = 0x34.
    const QByteArray groupEnd = fromHex("c002 00000000");
    // Block lengths: group start 2 + 2 x (name + 1); color entry that plus 4 + 12 + 2.
    return QByteArray("ASEF") + fromHex("0001 0000 0000000b") + fromHex("c001 00000012") +
           aseName("Group 1") + fromHex("0001 00000034") + aseName("Group 1 color 1") + rgb + red + normal +
           fromHex("0001 00000034") + aseName("Group 1 color 2") + rgb + orange + normal + groupEnd +
           fromHex("c001 0000002e") + aseName("Group 2 (transparent)") + fromHex("0001 00000050") +
           aseName("Group 2 (transparent) color 1") + rgb + black + normal + fromHex("0001 00000050") +
           aseName("Group 2 (transparent) color 2") + rgb + black + normal + groupEnd +
           fromHex("c001 00000012") + aseName("Group 3") + fromHex("0001 00000034") +
           aseName("Group 3 color 1") + rgb + azure + normal + groupEnd;
}

QByteArray expectedColorTable()
{
    // Three bytes per color, in palette order, with the groups and the alpha left out.
    QByteArray bytes = fromHex("ff0000 ff8000 000000 000000 0080ff");
    // The table has a fixed 256 entries, 768 bytes; five colors fill 15 of them and zeros the
    // other 753.
    bytes += QByteArray(768 - bytes.size(), '\0');
    // The count of used colors, big-endian, tells real black entries from the zero filling. With
    // these four bytes the file is 772 bytes long.
    return bytes + fromHex("0005 ffff");
}

} // namespace

class TestPaletteFileEncoders : public QObject
{
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<PaletteFileFormat>("format");
        QTest::addColumn<QByteArray>("expected");
        // Columns is 2 because no group holds more colors than that. Channels are padded to three
        // characters, a tab comes before the color's name, and 0x80FF8000 is written as 255 128 0
        // without its alpha.
        QTest::newRow("gimp") << PaletteFileFormat::Gimp
                              << QByteArray("GIMP Palette\n"
                                            "Name: Recolor_p0A1B2C3D\n"
                                            "Columns: 2\n"
                                            "#\n"
                                            "# Group 1\n"
                                            "255   0   0\tGroup 1 color 1\n"
                                            "255 128   0\tGroup 1 color 2\n"
                                            "# Group 2 (transparent)\n"
                                            "  0   0   0\tGroup 2 (transparent) color 1\n"
                                            "  0   0   0\tGroup 2 (transparent) color 2\n"
                                            "# Group 3\n"
                                            "  0 128 255\tGroup 3 color 1\n");
        QTest::newRow("swatch exchange") << PaletteFileFormat::Ase << expectedAse();
        // Lines end in CR LF here, unlike in the GIMP and hex files, and the third line is the
        // number of colors.
        QTest::newRow("jasc") << PaletteFileFormat::Jasc
                              << QByteArray(
                                     "JASC-PAL\r\n0100\r\n5\r\n255 0 0\r\n255 128 0\r\n0 0 0\r\n0 0 0\r\n"
                                     "0 128 255\r\n");
        QTest::newRow("color table") << PaletteFileFormat::ColorTable << expectedColorTable();
        // Lower-case digits, one color to a line, with a line feed after the last color as well.
        QTest::newRow("hex") << PaletteFileFormat::Hex
                             << QByteArray("ff0000\nff8000\n000000\n000000\n0080ff\n");
    }
    void encode()
    {
        QFETCH(PaletteFileFormat, format);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = PaletteFileWriter::encode(format, smallPalette());
        // The bytes are printed in full before the comparison, because QCOMPARE leaves the
        // function when it fails.
        if (bytes != expected) {
            qWarning("got      %s", bytes.toHex(' ').constData());
            qWarning("expected %s", expected.toHex(' ').constData());
        }
        QCOMPARE(bytes, expected);
    }

    // One color more than the cap: a group of 17 would ask for 17 columns and gets 16. The check
    // looks at the start of the file, so the color lines play no part.
    void gimpColumnsStopAtSixteen()
    {
        PaletteFileContent content;
        content.name = QStringLiteral("wide");
        content.groups = {{QStringLiteral("Group 1"), std::vector<QRgb>(17, 0xFF000000u)}};
        QVERIFY(PaletteFileWriter::encode(PaletteFileFormat::Gimp, content)
                    .startsWith("GIMP Palette\nName: wide\nColumns: 16\n"));
    }

    void colorTableHoldsExactly256()
    {
        PaletteFileContent content;
        content.groups = {{QStringLiteral("Group 1"), std::vector<QRgb>(256, 0xFF010203u)}};
        const QByteArray bytes = PaletteFileWriter::encode(PaletteFileFormat::ColorTable, content);
        // 256 x 3 color bytes and the four bytes behind them; a full table gets no filling.
        QCOMPARE(bytes.size(), 772);
        // The last color starts at 255 x 3 = 765. Behind it stands the count 0x0100, which is 256
        // and needs both of its bytes.
        QCOMPARE(bytes.mid(765), fromHex("010203 0100 ffff"));

        content.groups.front().colors.push_back(0xFF010203u);
        // Caught by hand because the message is compared as well. QFAIL is reached when nothing
        // was thrown.
        try {
            PaletteFileWriter::encode(PaletteFileFormat::ColorTable, content);
            QFAIL("a color table of 257 colors was written");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("An Adobe Color Table holds at most 256 colors; this palette has 257."));
        }
    }

    void alphaIsReportedOnce()
    {
        // The three are the half-transparent orange and both fully transparent entries: equal
        // colors count one by one, and any alpha below 255 counts.
        QCOMPARE(PaletteFileWriter::alphaNotice(smallPalette()),
                 QStringLiteral("Palette files keep no transparency: 3 color(s) were written opaque."));
        // With opaque colors alone the notice is empty, so a caller can tell that there is nothing
        // to report.
        PaletteFileContent opaque;
        opaque.groups = {{QStringLiteral("Group 1"), {0xFF000000u, 0xFFFFFFFFu}}};
        QVERIFY(PaletteFileWriter::alphaNotice(opaque).isEmpty());
    }

    void formatsFromNamesAndFilters_data()
    {
        // The format is kept as an int so that -1 can stand for a name that gives no format.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("format");
        QTest::newRow("gpl") << "a/Palette_p0A1B2C3D.gpl" << int(PaletteFileFormat::Gimp);
        QTest::newRow("upper case ASE") << "Recolor_p0A1B2C3D.ASE" << int(PaletteFileFormat::Ase);
        QTest::newRow("pal") << "x.pal" << int(PaletteFileFormat::Jasc);
        QTest::newRow("act") << "x.act" << int(PaletteFileFormat::ColorTable);
        QTest::newRow("hex") << "x.hex" << int(PaletteFileFormat::Hex);
        QTest::newRow("png") << "x.png" << -1;
        // The name equals a suffix but has no dot, so it must not be taken for one.
        QTest::newRow("no suffix") << "gpl" << -1;
    }
    void formatsFromNamesAndFilters()
    {
        QFETCH(QString, fileName);
        QFETCH(int, format);
        const auto found = PaletteFileFormats::fromFileName(fileName);
        QCOMPARE(found ? int(*found) : -1, format);
        if (found) {
            // The filter text of a format must lead back to that same format, and the combined
            // list below must contain it word for word.
            QCOMPARE(PaletteFileFormats::fromFilter(PaletteFileFormats::filter(*found)), found);
            QVERIFY(PaletteFileFormats::filters().contains(PaletteFileFormats::filter(*found)));
        }
    }

    // The content of a real palette: groups in order and named by position; the transparent
    // suffix only on a recolor palette's transparent group; recolored or original values.
    void contentOfPalette()
    {
        QImage image(4, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0xFFFF0000u);
        image.setPixel(1, 0, 0x8000FF00u);
        image.setPixel(2, 0, 0xFF0000FFu);
        image.setPixel(3, 0, 0xFF808080u);
        Palette palette;
        palette.AddImageColors(image);
        palette.Reset();
        // The colors come in pixel order: red, green, blue, gray. The indices below rely on it.
        const auto colors = palette.GetAllColors();
        // Putting colors into a new group takes them out of the first one, which in the end keeps
        // green alone. Blue is named before red, and the group must keep that order.
        palette.CreateGroup({colors[2], colors[0]});
        palette.CreateGroup({colors[3]})->GetRemapParams().transparent = true;
        // The flag was set directly on the group's parameters, so the remapped colors are brought
        // up to date before the recolored content is read.
        palette.GetPaletteGroup(2)->UpdateRemaps();

        // With false the original colors are taken: the third group keeps its gray and gets no
        // suffix, although its recipe is set to transparent.
        const PaletteFileContent original =
            PaletteFileContent::fromPalette(palette, false, QStringLiteral("P"));
        QCOMPARE(original.name, QStringLiteral("P"));
        QCOMPARE(int(original.groups.size()), 3);
        QCOMPARE(original.groups[0].name, QStringLiteral("Group 1"));
        QCOMPARE(original.groups[0].colors, std::vector<QRgb>({0x8000FF00u}));
        QCOMPARE(original.groups[1].name, QStringLiteral("Group 2"));
        QCOMPARE(original.groups[1].colors, std::vector<QRgb>({0xFF0000FFu, 0xFFFF0000u}));
        QCOMPARE(original.groups[2].name, QStringLiteral("Group 3"));
        QCOMPARE(original.groups[2].colors, std::vector<QRgb>({0xFF808080u}));

        const PaletteFileContent recolor =
            PaletteFileContent::fromPalette(palette, true, QStringLiteral("R"));
        QCOMPARE(recolor.groups[1].name, QStringLiteral("Group 2"));
        QCOMPARE(recolor.groups[2].name, QStringLiteral("Group 3 (transparent)"));
        // The expected value is read from the palette's own remapped color, which ties the content
        // to what the palette itself reports.
        QCOMPARE(
            recolor.groups[0].colors,
            std::vector<QRgb>({palette.GetPaletteGroup(0)->GetAllColors()[0]->GetRemappedColor().rgba()}));
        QCOMPARE(recolor.groups[0].colors.front(),
                 0x8000FF00u); // the reset recipe keeps the color, alpha too
        // A transparent recolor group gives zero for the whole pixel, not the gray with its alpha
        // removed.
        QCOMPARE(recolor.groups[2].colors, std::vector<QRgb>({0x00000000u}));
    }
};

// Runs without a GUI application; the moc file follows because the test class is declared in this
// source file.
QTEST_GUILESS_MAIN(TestPaletteFileEncoders)
#include "tst_palettefileencoders.moc"
