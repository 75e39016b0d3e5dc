// tintwerk-cli's info on what it may be given: sprites that hold transparent white, palettes
// alone, renamed or written without metadata, files that fail; and the program's own voice in
// every message: libpng's words with its prefix and under -q, colors that cannot be misread,
// short options together, and no wording of the window's.

#include "CliRunner.h"
#include "common/PixelImages.h"
#include "common/Recipes.h"
#include "model/Palette.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>

namespace {

// White with alpha 0: invisible, yet its color channels are not zero. Comparing it with 0x00000000
// would miss it, so it tests that transparency is judged by alpha.
constexpr QRgb gap = 0x00FFFFFFu;
constexpr QRgb red = 0xFFFF0000u;
constexpr QRgb green = 0xFF00FF00u;
// The alpha of 0x80 is not premultiplied: blue stays at FF. It is the one color here that is
// neither opaque nor invisible.
constexpr QRgb halfBlue = 0x800000FFu;

// The worked example of docs/file-formats.md: red and green in one group, the half-transparent
// blue alone, its hash 9A9D1E9B with metadata and EB102256 without.
const QString exampleHash = QStringLiteral("9A9D1E9B");
// The same three colors give another hash when the groups are left out, so a flat palette needs
// its own file name. initTestCase checks both constants against the model.
const QString exampleFlatHash = QStringLiteral("EB102256");

QImage hero()
{
    // Eight pixels in rows of 4, so 4 x 2. Two of them have alpha 0 with different color channels,
    // and neither becomes a palette color: three colors remain.
    return imageOf({red, red, green, 0x00000000u, halfBlue, green, red, 0x00FF00FFu}, 4);
}

// The example's palette, the first group's recipe as given.
Palette examplePalette(const PaletteGroupRemapParams& firstRecipe)
{
    Palette palette;
    // The order matters: the colors must be in the palette before GetPaletteColor can look one up,
    // and CreateGroup then takes the blue out of the first group, leaving red and green there.
    palette.AddImageColors(hero());
    palette.Reset();
    palette.CreateGroup({palette.GetPaletteColor(QColor::fromRgba(halfBlue))});
    palette.GetPaletteGroup(0)->SetRemapParams(firstRecipe);
    // Group indices start at 0 here, while info prints them from 1: this recipe is the "group 2"
    // line with shift 0.5 0 -0.25 and scale 1 1 1.
    palette.GetPaletteGroup(1)->SetRemapParams(recipe(0.5f, 0.0f, -0.25f, 1.0f, 1.0f, 1.0f));
    return palette;
}

bool savePalette(const Palette& palette, bool recolored, bool metadata, const QString& fileName)
{
    // QImage does not create missing folders when it saves, and most palettes here go to
    // subfolders such as pair/ and lone/.
    QDir().mkpath(QFileInfo(fileName).path());
    return palette.SaveToPaletteImage(recolored, metadata, true, 0, 0)->save(fileName);
}

// The CRC-32 that PNG uses, computed bit by bit in reflected form: it starts with all ones and is
// complemented at the end. The bytes "123456789" give 0xCBF43926, and empty input gives 0.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The byte goes in as unsigned. A plain char may be negative, and its sign extension would
        // spoil the upper 24 bits.
        crc ^= quint8(byte);
        // Each step shifts out the low bit. 0u - 1u is all ones and 0u - 0u is zero, so the
        // polynomial is mixed in only when that bit was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: length, type, data, checksum. It is 12 bytes longer than its data, and the
// type must be exactly 4 characters.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    // The length counts the data alone, without type and checksum, in big-endian order on every
    // machine.
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    // The checksum covers type and data but not the length. It has to be right, or libpng would
    // object to the checksum instead of the chunk's content.
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + crc;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first and so outlives it. It must
    // be open for writing before the image is saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose color profile is far too short to be one: libpng warns and reads the pixels.
QByteArray pngWithBrokenProfile(const QImage& image)
{
    // qCompress puts the uncompressed size in 4 bytes before the zlib stream. PNG expects the bare
    // stream, so they are dropped.
    const QByteArray profile = qCompress(QByteArray(200, 'x')).mid(4); // the zlib stream alone
    // 8 bytes of signature, then the IHDR chunk with 4 + 4 + 13 + 4 = 25 bytes. Offset 33 is
    // therefore the first place for another chunk, and a color profile has to come before the
    // image data.
    const int afterHeader = 8 + 25;
    // The chunk holds a name, its ending zero, a zero for the compression method and the stream.
    // The explicit length of 5 is needed, as the text would otherwise end at the first zero.
    return pngBytes(image).insert(afterHeader, pngChunk("iCCP", QByteArray("bad\0\0", 5) + profile));
}

// A PNG whose image data fails its checksum: libpng gives up with an error.
QByteArray pngWithBadChecksum(const QImage& image)
{
    QByteArray bytes = pngBytes(image);
    const int data = bytes.indexOf("IDAT");
    // The chunk's length stands in the 4 bytes before its type, so data - 4 is where it starts.
    const int length = int(qFromBigEndian<quint32>(bytes.constData() + data - 4));
    // The checksum follows the type and the data. With "IDAT" at 41 and a length of 20 its first
    // byte is at 41 + 4 + 20 = 65. An XOR with a value other than zero is sure to change that
    // byte, whatever it was.
    bytes[data + 4 + length] = char(bytes[data + 4 + length] ^ 0x5A);
    return bytes;
}

// Every line on standard error is the program's own.
bool allPrefixed(const QString& err)
{
    // Empty pieces are skipped, as the final newline leaves one. Text without lines passes, so the
    // callers check separately whether standard error should be empty.
    const QStringList lines = err.split('\n', Qt::SkipEmptyParts);
    return std::all_of(lines.begin(), lines.end(),
                       [](const QString& line) { return line.startsWith("tintwerk-cli: "); });
}

} // namespace

// initTestCase writes every sprite, palette and damaged PNG once, and the tests then run the
// program on them. These files are shared and only read; runs that write something do so in fresh
// subfolders. A new case usually needs a file there and a row in a table.
class TestCliInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void describes_data();
    void describes();
    void jsonHasAnObjectPerInput();
    void loneRecolorPaletteInJson();
    void libraryMessages_data();
    void libraryMessages();
    void shortOptionsCombine();
    void commandLineWording();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

void TestCliInfo::initTestCase()
{
    QVERIFY(dir.isValid());
    // Red, a transparent pixel, green: it begins like a palette image, a run of colors and a gap,
    // but one pixel follows where six recipe values would have to.
    QVERIFY(row({red, gap, green}).save(path("dot.png")));
    QVERIFY(imageOf({red, red, gap, green, red, halfBlue, green, green}, 4).save(path("repeats.png")));
    QVERIFY(hero().save(path("hero.png")));
    // Both pixels have alpha 0, one black and one white, so nothing in this sprite is visible.
    QVERIFY(row({0x00000000u, gap}).save(path("clear.png")));
    // The last pixel is in no palette of this test. Its position, (2, 0), is what the message in
    // commandLineWording must name.
    QVERIFY(row({red, gap, 0x80123456u}).save(path("foreign.png")));

    const Palette palette = examplePalette(PaletteGroupRemapParams());
    // The file names below are made from these constants. If the hashing changes, the test stops
    // here and not in rows that would report misleading mismatches.
    QCOMPARE(palette.GetPaletteStructureMD5(true), exampleHash);
    QCOMPARE(palette.GetPaletteStructureMD5(false), exampleFlatHash);
    const Palette withTransparent = examplePalette(recipe(0.0f, 1.0f, true));
    const QString original = "Palette_p" + exampleHash + ".png";
    const QString recolor = "Recolor_p" + exampleHash + ".png";

    // The folders decide what info can find: a recolor palette here has no original beside it,
    // whereas in pair/ the file with the same hash lies next to it.
    QVERIFY(savePalette(withTransparent, true, true, path("lone/" + recolor)));
    QVERIFY(savePalette(palette, false, true, path("pair/" + original)));
    QVERIFY(savePalette(withTransparent, true, true, path("pair/" + recolor)));
    // A sound palette whose name claims another hash than its groups give.
    QVERIFY(savePalette(palette, false, true, path("renamed/Palette_p0BADC0DE.png")));
    QVERIFY(savePalette(palette, false, false, path("flat/Palette_p" + exampleFlatHash + ".png")));
    QVERIFY(savePalette(palette, false, true, path("other/colors.png")));
    // A recolor palette under an original's name: its transparent group repeats a color.
    QVERIFY(savePalette(withTransparent, true, true, path("asoriginal/" + original)));
    // A recolor palette beside an original of another grouping.
    Palette threeGroups = examplePalette(PaletteGroupRemapParams());
    // Taking green out of the first group leaves red alone, so this palette has three groups. It
    // is saved under the two-group hash on purpose: the recolor palette finds it by name and then
    // does not match it.
    threeGroups.CreateGroup({threeGroups.GetPaletteColor(QColor::fromRgba(green))});
    QVERIFY(savePalette(threeGroups, false, true, path("misfit/" + original)));
    QVERIFY(savePalette(withTransparent, true, true, path("misfit/" + recolor)));
    QVERIFY(QDir().mkpath(path("named")));
    QVERIFY(row({red, gap, green}).save(path("named/" + original)));

    QVERIFY(writeFile(path("profile.png"), pngWithBrokenProfile(row({red, gap, green}))));
    QVERIFY(writeFile(path("checksum.png"), pngWithBadChecksum(row({red, gap, green}))));
}

void TestCliInfo::describes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out"); // each must appear on standard output
    QTest::addColumn<QStringList>("err"); // each must appear on standard error; none: it is empty

    const QString original = "Palette_p" + exampleHash + ".png";
    const QString recolor = "Recolor_p" + exampleHash + ".png";
    // No newline at the end, because one row goes on with ", transparent". The blue line below
    // does end with one, which proves that nothing follows its scale.
    const QString groupOfTwo = "  group 1: 2 colors, key ARGB 0xFFFFFF00, shift 0 0 0, scale 1 1 1";
    const QString blue = "  group 2: 1 colors, key ARGB 0xFF0000FF, shift 0.5 0 -0.25, scale 1 1 1\n";

    QTest::newRow("sprite with a transparent white pixel")
        << "dot.png" << 0 << QStringList{"dot.png: image, 3 x 1\n  no palette hash in its name\n"}
        << QStringList();
    QTest::newRow("sprite whose runs repeat a color")
        << "repeats.png" << 0 << QStringList{"repeats.png: image, 4 x 2\n  no palette hash in its name\n"}
        << QStringList();
    // Two groups of 2 and 1 colors, each with a separator and six recipe values, make 9 + 8 = 17
    // entries. That is one more than a row of 16 holds, hence 16 x 2.
    QTest::newRow("original palette")
        << "pair/" + original << 0
        << QStringList{original + ": palette image, 16 x 2\n  hash: 9A9D1E9B (with metadata), EB102256 "
                                  "(without)\n  3 colors in 2 group(s)\n",
                       groupOfTwo + "\n", blue}
        << QStringList();
    // Alone, a recolor palette has only changed colors, so its hash cannot be worked out and no
    // key is shown. The groups and recipes are read from the image itself, and the status stays 0.
    // The expected text is split where the folder's path stands.
    QTest::newRow("lone recolor palette with a transparent group")
        << "lone/" + recolor << 0
        << QStringList{recolor + ": recolor palette image, 16 x 2\n"
                                 "  variant: Variant 1\n"
                                 "  palette hash in its name: 9A9D1E9B (not checked: its colors are "
                                 "recolored ones)\n"
                                 "  groups and recipes of its own: the original palette ",
                       "is not beside it\n  3 colors in 2 group(s)\n"
                       "  group 1: 2 colors, shift 0 0 0, scale 1 1 1, transparent\n"
                       "  group 2: 1 colors, shift 0.5 0 -0.25, scale 1 1 1\n"}
        << QStringList();
    // With the original beside it, hash and keys come from the original, while the recipe is the
    // recolor palette's own: "transparent" is set only there.
    QTest::newRow("recolor palette beside its original")
        << "pair/" + recolor << 0
        << QStringList{recolor + ": recolor palette image, 16 x 2\n  variant: Variant 1\n"
                                 "  hash: 9A9D1E9B (with metadata)",
                       "  groups of the original palette ", groupOfTwo + ", transparent\n", blue}
        << QStringList();
    // A mismatch is an error, but info still describes the file from its own groups. The status is
    // 1 and both streams have text.
    QTest::newRow("recolor palette beside an original of another grouping")
        << "misfit/" + recolor << 1
        << QStringList{"  groups and recipes of its own: the original palette ",
                       "  group 1: 2 colors, shift 0 0 0, scale 1 1 1, transparent\n"}
        << QStringList{"does not fit the original palette", "it has 2 groups where the original has 3."};
    // The hash is computed from the groups and not taken from the name, so both appear and the
    // difference is reported as an error.
    QTest::newRow("renamed palette")
        << "renamed/Palette_p0BADC0DE.png" << 1
        << QStringList{"  hash: 9A9D1E9B (with metadata)",
                       "  palette hash in its name: 0BADC0DE (differs from its hash)"}
        << QStringList{"Palette_p0BADC0DE.png: its groups give the palette hash "
                       "9A9D1E9B, not the 0BADC0DE of its name"};
    // Three colors without separators and recipes fit in one row, so the image is 16 x 1 where the
    // version with groups needs 16 x 2.
    QTest::newRow("flat palette")
        << "flat/Palette_pEB102256.png" << 0
        << QStringList{"Palette_pEB102256.png: flat palette image, 16 x 1\n"
                       "  3 colors, written without metadata: no groups, no recipes\n"
                       "  palette hash in its name: EB102256"}
        << QStringList();
    QTest::newRow("palette under another name")
        << "other/colors.png" << 0
        << QStringList{"colors.png: palette image, 16 x 2\n  hash: 9A9D1E9B (with metadata), EB102256 "
                       "(without)\n  no palette hash in its name\n"}
        << QStringList();
    QTest::newRow("recolor palette under an original's name")
        << "asoriginal/" + original << 1 << QStringList{original + ": palette image, 16 x 2\n"}
        << QStringList{"a color appears more than once in it, as in a recolor palette"};
    // The name alone does not make it a palette: the content decides the kind, and the
    // contradiction gives status 1.
    QTest::newRow("sprite under a palette's name")
        << "named/" + original << 1
        << QStringList{original + ": image, 3 x 1\n  palette hash in its name: 9A9D1E9B\n"}
        << QStringList{original + ": its name is a palette's, but it is no palette image: its 1 run(s) "
                                  "of colors are followed by 1 pixel(s), not by six recipe values"};
}

void TestCliInfo::describes()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);

    const CliResult result = runCli({"info", path(file)});
    QCOMPARE(result.exitCode, status);
    for (const QString& text : out)
        QVERIFY2(result.out.contains(text), qPrintable(result.out));
    for (const QString& text : err)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
    // An empty list is a stricter demand than no check: such a row requires that standard error
    // stays silent.
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    QVERIFY2(allPrefixed(result.err), qPrintable(result.err));
    // A word the program defines nowhere.
    QVERIFY(!result.out.contains("remap", Qt::CaseInsensitive));
    QVERIFY(!result.err.contains("remap", Qt::CaseInsensitive));
    // Colors are written as ARGB 0x values, so no # may appear in the description.
    QVERIFY(!result.out.contains('#'));
}

void TestCliInfo::jsonHasAnObjectPerInput()
{
    // The missing file stands second on purpose: the three after it must still be described, and
    // the exit code is 1 for the whole run.
    const QStringList files{path("pair/Palette_p" + exampleHash + ".png"), path("missing.png"),
                            path("dot.png"), path("renamed/Palette_p0BADC0DE.png"),
                            path("flat/Palette_pEB102256.png")};
    const CliResult result = runCli(QStringList{"info", "--json"} + files);
    QCOMPARE(result.exitCode, 1);
    const QJsonArray all = QJsonDocument::fromJson(result.out.toUtf8()).array();
    QCOMPARE(all.size(), files.size());
    // One object for each input, in the order given and with the file name as it was passed, so
    // that a script can pair them by index.
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(all[i].toObject()["file"].toString(), files[i]);

    // A null string means that no error is expected. The list covers the first four files; the
    // flat palette, the fifth, is checked further down.
    const QStringList errors{QString(), "There is no such file", QString(), "0BADC0DE"};
    for (int i = 0; i < errors.size(); ++i) {
        const QJsonObject facts = all[i].toObject();
        QCOMPARE(facts.contains("error"), !errors[i].isNull());
        if (!errors[i].isNull()) {
            QVERIFY2(facts["error"].toString().contains(errors[i]), qPrintable(facts["error"].toString()));
            // The same sentence must reach both readers, in the JSON and on standard error.
            QVERIFY2(result.err.contains(facts["error"].toString()), qPrintable(result.err));
        }
    }
    QVERIFY(!all[1].toObject().contains("kind"));
    QCOMPARE(all[2].toObject()["kind"].toString(), QStringLiteral("image"));
    // An error does not empty the object: the renamed palette still reports its computed hash
    // beside the one in its name.
    QCOMPARE(all[3].toObject()["hash"].toString(), exampleHash);
    QCOMPARE(all[3].toObject()["hashInName"].toString(), QStringLiteral("0BADC0DE"));

    const QJsonObject flat = all[4].toObject();
    QCOMPARE(flat["kind"].toString(), QStringLiteral("palette"));
    QCOMPARE(flat["layout"].toString(), QStringLiteral("flat"));
    QCOMPARE(flat["hashInName"].toString(), exampleFlatHash);
    QCOMPARE(flat["colors"].toInt(), 3);
    // For a flat palette the key is absent altogether, not an empty array, since its groups are
    // unknown.
    QVERIFY(!flat.contains("groups"));

    const QJsonArray groups = all[0].toObject()["groups"].toArray();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].toObject()["key"].toString(), QStringLiteral("ARGB 0xFFFFFF00"));
    QCOMPARE(groups[1].toObject()["key"].toString(), QStringLiteral("ARGB 0xFF0000FF"));
}

void TestCliInfo::loneRecolorPaletteInJson()
{
    const CliResult result = runCli({"info", "--json", path("lone/Recolor_p" + exampleHash + ".png")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    const QJsonObject facts = QJsonDocument::fromJson(result.out.toUtf8()).array()[0].toObject();
    QCOMPARE(facts["kind"].toString(), QStringLiteral("palette"));
    QCOMPARE(facts["recolor"].toBool(), true);
    QCOMPARE(facts["hashInName"].toString(), exampleHash);
    // isNull is true for a JSON null but false for a missing key, so the key has to be there and
    // say that the hash is unknown.
    QVERIFY(facts["hash"].isNull());
    QCOMPARE(facts["originalFound"].toBool(), false);
    const QJsonArray groups = facts["groups"].toArray();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].toObject()["size"].toInt(), 2);
    QCOMPARE(groups[0].toObject()["recipe"].toObject()["transparent"].toBool(), true);
    QCOMPARE(groups[1].toObject()["recipe"].toObject()["transparent"].toBool(), false);
    // 0.5 has an exact binary form, so the value survives the way through the recipe pixel and the
    // JSON text.
    QCOMPARE(groups[1].toObject()["recipe"].toObject()["hueShift"].toDouble(), 0.5);
}

void TestCliInfo::libraryMessages_data()
{
    QTest::addColumn<QStringList>("arguments"); // {out}: an empty folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("err"); // each must appear on standard error; none: it is empty

    // The messages show paths with the platform's own separators, backslashes on Windows, so the
    // expected text is converted in the same way.
    const QString profile = QDir::toNativeSeparators(path("profile.png"));
    const QString checksum = QDir::toNativeSeparators(path("checksum.png"));
    QTest::newRow("warning") << QStringList{"info", path("profile.png")} << 0
                             << QStringList{"tintwerk-cli: " + profile + ": libpng warning: iCCP: "};
    QTest::newRow("warning, quiet") << QStringList{"info", "-q", path("profile.png")} << 0 << QStringList();
    // -q silences libpng's warnings but not its errors: the two checksum rows expect the same two
    // lines with and without it.
    QTest::newRow("warning while exporting, quiet")
        << QStringList{"export", "-q", "-o", "{out}", path("profile.png")} << 0 << QStringList();
    QTest::newRow("error") << QStringList{"info", path("checksum.png")} << 1
                           << QStringList{"tintwerk-cli: " + checksum + ": libpng error: ",
                                          "tintwerk-cli: Could not read " + checksum};
    QTest::newRow("error, quiet") << QStringList{"export", "-q", "-o", "{out}", path("checksum.png")} << 1
                                  << QStringList{"tintwerk-cli: " + checksum + ": libpng error: ",
                                                 "tintwerk-cli: Could not read " + checksum};
}

void TestCliInfo::libraryMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, err);

    const QString out = freshFolder(dir.path(), "library-messages");
    // Only the export rows contain the placeholder. The folder is emptied for each row, so one
    // export does not meet the files of another.
    arguments.replaceInStrings("{out}", out);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, status);
    for (const QString& text : err)
        QVERIFY2(result.err.contains(text), qPrintable(result.err));
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    QVERIFY2(allPrefixed(result.err), qPrintable(result.err));
}

void TestCliInfo::shortOptionsCombine()
{
    const QString out = freshFolder(dir.path(), "short-options");
    // The letters share one dash, and the last one, o, takes the next argument as its value. The
    // three files expected are the palette, the recolor palette and the indexed sprite.
    CliResult result = runCli({"export", "-qo", out, path("hero.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(filesIn(out).size(), 3);

    // The half-transparent blue would be noticed, were -q not taken.
    const QString palette = QDir(out).filePath(filesIn(out).filter("Palette_p").value(0));
    // A .gpl palette stores no alpha, so the half-transparent blue causes a notice. Silence here,
    // and text from the same command without -q below, show that q took effect inside -qo.
    result = runCli({"palette-file", "-qo", QDir(out).filePath("hero.gpl"), "--palette", palette});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.err, QString());
    QVERIFY(QFileInfo(QDir(out).filePath("hero.gpl")).isFile());
    QVERIFY(
        !runCli({"palette-file", "--palette", palette, "-o", QDir(out).filePath("again.gpl")}).err.isEmpty());

    // An unknown letter after a known one is refused as a usage error, and the message names that
    // letter alone.
    result = runCli({"export", "-qx", out, path("hero.png")});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains("Unknown option 'x'"), qPrintable(result.err));
}

void TestCliInfo::commandLineWording()
{
    // Colors as ARGB values, never a bare #AARRGGBB that reads as CSS's #RRGGBBAA.
    const QString palette = path("pair/Palette_p" + exampleHash + ".png");
    const QString out = freshFolder(dir.path(), "wording");
    // The palette has the red pixel, and the transparent one needs no entry, so exactly one color
    // is missing.
    CliResult result = runCli({"index", "--palette", palette, "-o", out, path("foreign.png")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("1 color(s) missing from the palette, such as ARGB 0x80123456 at (2, 0)"),
             qPrintable(result.err));
    QVERIFY(!result.err.contains('#'));

    // A sprite of nothing visible: the command line's words, not the window's.
    result = runCli({"export", "-o", out, path("clear.png")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("none of the sprites has a color that could be read"),
             qPrintable(result.err));
    QVERIFY(!result.err.contains("open images"));
    // Both runs above used this folder, so the check also shows that the failed index run wrote
    // nothing.
    QCOMPARE(filesIn(out), QStringList());
}

QTEST_GUILESS_MAIN(TestCliInfo)
#include "tst_cliinfo.moc"
