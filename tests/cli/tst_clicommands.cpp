// tintwerk-cli as its users meet it: round trips through its own files, its answers to bad
// input and wrong usage (message, exit status, nothing written or replaced), its help, info and
// palette files.

#include "CliRunner.h"
#include "CliSprites.h"
#include "app/HeaderOnlyPng.h"
#include "model/Palette.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using CliSprites::spriteA;
using CliSprites::spriteB;

namespace {

// A sprite with two colors that the palette of A and B lacks.
QImage spriteWithForeignColors()
{
    // Red is in sprite A, so only the other two pixels are foreign. A does hold 0x00123456, but a
    // fully transparent pixel adds no color to the palette, so the opaque 0xFF123456 still counts
    // as missing. The failures() row for missing colors expects these exact values and positions.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000u);
    image.setPixel(1, 0, 0xFF123456u);
    image.setPixel(2, 0, 0x80ABCDEFu);
    return image;
}

// 300 colors: more than a fixed 8 x 8 palette image or a color table holds.
QImage manyColors()
{
    // 20 x 15 is 300 pixels, each with a color of its own: red counts up to 255, then green takes
    // the carry. Pixel 255 is (255, 0, 7), pixel 256 is (0, 1, 7) and the last, 299, is (43, 1, 7)
    // at column 19, row 14.
    QImage image(20, 15, QImage::Format_ARGB32);
    for (int i = 0; i < 300; ++i)
        image.setPixel(i % 20, i / 20, qRgb(i % 256, i / 256, 7));
    return image;
}

// Two sprites of the same two colors, met in the other order: exported apart, their sets have the
// same palette hash.
QImage spriteS1()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFFFF0000u);
    image.setPixel(1, 0, 0xFF00FF00u);
    return image;
}

// Green comes first here and red second, the reverse of spriteS1(). An index image of one set read
// with the other's palette would therefore swap the two colors, although the hash in the file
// names is the same.
QImage spriteT()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF00FF00u);
    image.setPixel(1, 0, 0xFFFF0000u);
    return image;
}

// The sprite of the worked example in docs/file-formats.md and its palette: red and green, then
// the translucent blue alone, recolored.
QImage heroSprite()
{
    // Three visible colors and two fully transparent pixels. The last pixel keeps red and blue
    // under its zero alpha, which an index image drops, so comparisons go through normalized().
    // The pixels feed the palette whose hash filesWrittenBeforeTheColorOrder() spells out; other
    // colors here would call for other file names there.
    QImage image(4, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0x00000000u,
                           0x800000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x00FF00FFu};
    for (int i = 0; i < 8; ++i)
        image.setPixel(i % 4, i / 4, pixels[i]);
    return image;
}

// Gives the same palette on every call, so the data function can compute the expected recolored
// image while the test function writes the files from a palette of its own.
Palette heroPalette()
{
    Palette palette;
    palette.AddImageColors(heroSprite());
    palette.Reset();
    // The blue is looked up among the colors that AddImageColors() took from the sprite, so that
    // call has to come first. fromRgba() keeps the alpha of 0x80; the QColor constructor that
    // takes a QRgb would make the color opaque, and it would no longer be the sprite's blue.
    const auto group = palette.CreateGroup({palette.GetPaletteColor(QColor::fromRgba(0x800000FFu))});
    PaletteGroupRemapParams recipe;
    // Both shifts are nonzero, so the recolored image differs from the original and a decode that
    // ignored the recipe would not pass for a recolor.
    recipe.hueShift = 0.5f;
    recipe.valueShift = -0.25f;
    group->SetRemapParams(recipe);
    return palette;
}

} // namespace

// The tests share one temporary folder and the recolor set that initTestCase() exports into it.
// They only read that set and write into folders and copies of their own, which they clear before
// use, so none relies on files that another test left behind.
class TestCliCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and skips them all if it fails, so they can
    // count on its files.
    void initTestCase();

    void exportThenDecodeGivesTheSprites_data();
    void exportThenDecodeGivesTheSprites();
    void indexGivesTheIndexImagesOfExport();
    void indexImagesGoByTheirSpritesNames();
    void failures_data();
    void failures();
    void failedWriteKeepsTheOldFile();
    void helpAndVersion();
    void info();
    void paletteFiles();
    void quietAndNoProgressOffTerminal();
    void colorOrderTellsSetsOfOneHashApart_data();
    void colorOrderTellsSetsOfOneHashApart();
    void flatPaletteDecodesItsIndexImages_data();
    void flatPaletteDecodesItsIndexImages();
    void filesWrittenBeforeTheColorOrder_data();
    void filesWrittenBeforeTheColorOrder();

private:
    // Only builds the name; nothing is created, which lets rows name files that must not exist,
    // such as missing.png.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Exports A and B once; the folder with their recolor set.
    QString exportedSet();
    QString exportedFile(const QString& pattern);

    // Removed with all its contents when the test object is destroyed.
    QTemporaryDir dir;
    // Set once in initTestCase(); empty before that, so exportedFile() gives nothing useful any
    // earlier.
    QString setFolder;
};

void TestCliCommands::initTestCase()
{
    // Checked first, because every path below is built from this folder.
    QVERIFY(dir.isValid());
    QVERIFY(spriteA().save(path("a.png")));
    QVERIFY(spriteB().save(path("b.png")));
    QVERIFY(spriteWithForeignColors().save(path("foreign.png")));
    QVERIFY(manyColors().save(path("many.png")));
    QVERIFY(writeFile(path("notpng.png"), "this is text, not an image\n"));
    const QByteArray png = fileBytes(path("a.png"));
    // Two thirds of the file keep the signature and the header chunk, 33 bytes together, since
    // even the smallest PNG is longer than 57 bytes. The file thus still passes for a PNG at its
    // start and breaks off further on.
    QVERIFY(writeFile(path("truncated.png"), png.left(png.size() * 2 / 3)));
    // At four bytes a pixel, an image of this size would take 40 GB. The file itself holds little
    // more than the header, so the refusal has to come from the declared size.
    QVERIFY(writeFile(path("huge.png"), pngHeaderOnly(100000, 100000)));

    setFolder = path("set");
    // The three groups matter later: info() and paletteFiles() count them, and
    // failedWriteKeepsTheOldFile() exports with the same options to arrive at the same file names.
    const CliResult result =
        runCli({"export", "--groups", "3", "-o", setFolder, path("a.png"), path("b.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The palette, the recolor palette and one index image for each of the two sprites.
    QCOMPARE(filesIn(setFolder).size(), 4);
}

// Finds a set file by part of its name, because the hash in the name is not known beforehand:
// "a_indexed_p" finds the index image of a.png. The first match by name wins. With no match the
// result is the path of the folder itself, which then fails as a file.
QString TestCliCommands::exportedFile(const QString& pattern)
{
    return QDir(setFolder).filePath(filesIn(setFolder).filter(pattern).value(0));
}

void TestCliCommands::exportThenDecodeGivesTheSprites_data()
{
    // The options go between the output folder and the sprites on the command line of export.
    QTest::addColumn<QStringList>("options");
    QTest::newRow("one group") << QStringList();
    QTest::newRow("clustered") << QStringList{"--groups", "4"};
    // 16 x 8 gives 128 entries, ample for the 12 colors of A and B, so the fixed size changes the
    // layout without being refused.
    QTest::newRow("fixed palette size") << QStringList{"--width", "16", "--height", "8"};
}

void TestCliCommands::exportThenDecodeGivesTheSprites()
{
    QFETCH(QStringList, options);
    // Emptied for each row: the palette is picked by pattern below, and one left over from the row
    // before could be picked instead.
    const QString exported = freshFolder(dir.path(), "exported");
    CliResult result =
        runCli(QStringList{"export", "-o", exported} + options + QStringList{path("a.png"), path("b.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QString palette = QDir(exported).filePath(filesIn(exported).filter("Palette_p").value(0));
    QStringList indexImages;
    for (const QString& name : filesIn(exported).filter("_indexed_p"))
        indexImages << QDir(exported).filePath(name);
    // Without this count, a missing index image would only show later, as a missing decoded file.
    QCOMPARE(indexImages.size(), 2);

    // Deliberately not created here, and removed again at the end of the row, so decode has to
    // make its output folder itself.
    const QString decoded = path("decoded");
    result = runCli(QStringList{"decode", "--palette", palette, "-o", decoded} + indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Decoding takes the "_indexed_p" suffix with its hash off again, so the files have the names
    // of the original sprites.
    QCOMPARE(filesIn(decoded), (QStringList{"a.png", "b.png"}));
    // Both sides are normalized because A and B have transparent pixels with color left in them,
    // such as 0x00123456, which do not survive indexing.
    for (const QString& name : QStringList{"a.png", "b.png"})
        QCOMPARE(normalized(QImage(QDir(decoded).filePath(name))), normalized(QImage(path(name))));
    QDir(decoded).removeRecursively();
}

void TestCliCommands::indexGivesTheIndexImagesOfExport()
{
    const QString indexed = freshFolder(dir.path(), "indexed");
    // One sprite at a time, as a build system runs it.
    for (const QString& sprite : QStringList{"a.png", "b.png"}) {
        // The palette was exported from both sprites at once, yet each is indexed here without the
        // other. The result must depend on the palette and the one sprite alone.
        const CliResult result =
            runCli({"index", "--palette", exportedFile("Palette_p"), "-o", indexed, path(sprite)});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // A successful run is silent on standard error, so a build log shows nothing for it.
        QCOMPARE(result.err, QString());
    }
    QCOMPARE(filesIn(indexed), filesIn(setFolder).filter("_indexed_p"));
    // Compares whole files, not just pixels, so a difference in what the PNG stores besides the
    // image counts as well.
    for (const QString& name : filesIn(indexed))
        QVERIFY2(fileBytes(QDir(indexed).filePath(name)) == fileBytes(QDir(setFolder).filePath(name)),
                 qPrintable(name));
}

void TestCliCommands::indexImagesGoByTheirSpritesNames()
{
    const QString palette = exportedFile("Palette_p");
    // "Palette_p" is nine characters long and the hash after it eight, so mid(9, 8) turns
    // Palette_p9A9D1E9B.png into 9A9D1E9B. The other tests cut the hash out in the same way.
    const QString hash = QFileInfo(palette).fileName().mid(9, 8);
    const QStringList indexImages{exportedFile("a_indexed_p"), exportedFile("b_indexed_p")};

    const QString recolored = freshFolder(dir.path(), "recolored");
    CliResult result = runCli(QStringList{"recolor", "--palette", palette, "--recolor",
                                          exportedFile("Recolor_p"), "-o", recolored} +
                              indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(filesIn(recolored), (QStringList{"a_Recolored.png", "b_Recolored.png"}));

    // Only the last suffix is taken off: what stands before it is the sprite's name.
    const QString twice = path("a_indexed_p11111111_indexed_p" + hash + ".png");
    // QFile::copy() refuses to replace an existing file, so an old copy has to go first.
    QFile::remove(twice);
    QVERIFY(QFile::copy(indexImages[0], twice));
    const QString decoded = freshFolder(dir.path(), "decoded_twice");
    result = runCli({"decode", "--palette", palette, "-o", decoded, twice});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The name ended in two suffixes, and only the one with the real hash is gone. The 11111111
    // left in the sprite's name must not be taken for the palette hash either, or the decode would
    // have been refused.
    QCOMPARE(filesIn(decoded), QStringList{"a_indexed_p11111111.png"});
}

void TestCliCommands::failures_data()
{
    // The placeholders stand for paths that failures() creates for each row and fills in before
    // the run.
    QTest::addColumn<QStringList>("arguments"); // {out} is the output folder, {P} the set's palette
    // 1 when the command line was understood but the work failed, 2 when the command line itself
    // was wrong.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages"); // each must appear on standard error
    QTest::addColumn<QStringList>("written");  // what the output folder holds besides keep.png

    const QString a = path("a.png");
    const QString b = path("b.png");
    // The program prints paths with the separators of the platform, so the expected messages need
    // them too.
    auto shown = [](const QString& file) { return QDir::toNativeSeparators(file); };

    // The good sprite beside the missing one gives no file either: export makes one palette for
    // all its sprites, so it writes everything or nothing.
    QTest::newRow("missing sprite") << QStringList{"export", "-o", "{out}", path("missing.png"), a} << 1
                                    << QStringList{"Could not read " + shown(path("missing.png")) +
                                                       ". There is no such file.",
                                                   "Nothing was written"}
                                    << QStringList();
    QTest::newRow("not a PNG") << QStringList{"export", "-o", "{out}", a, path("notpng.png")} << 1
                               << QStringList{"Could not read " + shown(path("notpng.png"))} << QStringList();
    QTest::newRow("truncated PNG") << QStringList{"export", "-o", "{out}", path("truncated.png")} << 1
                                   << QStringList{"Could not read " + shown(path("truncated.png"))}
                                   << QStringList();
    // The message has to quote the declared size, which shows that the header was read and the
    // file turned down for it.
    QTest::newRow("huge declared size")
        << QStringList{"index", "--palette", "{P}", "-o", "{out}", path("huge.png")} << 1
        << QStringList{"declares 100000 x 100000 pixels"} << QStringList();
    QTest::newRow("sprite given as the palette")
        << QStringList{"index", "--palette", a, "-o", "{out}", b} << 1
        << QStringList{shown(a) + " is not a palette image."} << QStringList();
    QTest::newRow("missing palette") << QStringList{"decode", "--palette", path("nothere.png"),
                                                    "-o",     "{out}",     a}
                                     << 1 << QStringList{shown(path("nothere.png"))} << QStringList();
    // Unlike export, index treats its sprites one by one: the first is refused, the second is
    // still written, and the exit status is 1 all the same. This is the one row that expects a new
    // file in the output folder.
    QTest::newRow("colors missing from the palette")
        << QStringList{"index", "--palette", "{P}", "-o", "{out}", path("foreign.png"), a} << 1
        << QStringList{shown(path("foreign.png")) +
                       ": 2 color(s) missing from the palette, such as ARGB 0xFF123456 at "
                       "(1, 0), ARGB 0x80ABCDEF at (2, 0). Nothing was written for it."}
        << QStringList{"a_indexed_p{hash}.png"};
    // a.png is a file, so no folder can be made below it, whatever permissions the user running
    // the test has.
    QTest::newRow("output folder cannot be made")
        << QStringList{"export", "-o", a + "/sub", a} << 1
        << QStringList{shown(a + "/sub") + ": the folder could not be created."} << QStringList();
    // The sizes offered are the smallest that keep one side at 8: 8 x 38 is 304 entries, short of
    // the 307 needed, and 8 x 39 is 312.
    QTest::newRow("palette image size too small")
        << QStringList{"export", "--width", "8", "--height", "8", "-o", "{out}", path("many.png")} << 1
        << QStringList{"Cannot create palette! Fixed palette size is too small: 8 x 8 holds 64 entries, the "
                       "palette needs 307 entries: 8 x 39 or 39 x 8."}
        << QStringList();
    // The file is made in failures(): a valid index image of the set, with only the hash in its
    // name changed.
    QTest::newRow("index image of another palette")
        << QStringList{"decode", "--palette", "{P}", "-o", "{out}", path("a_indexed_p00000000.png")} << 1
        << QStringList{"does not belong to the palette", "Its name carries the palette hash 00000000"}
        << QStringList();
    // The palette holds 300 colors, 44 more than the format can take.
    QTest::newRow("color table of too many colors")
        << QStringList{"palette-file", "--palette", "{manyP}", "-o", "{out}/many.act"} << 1
        << QStringList{"An Adobe Color Table holds at most 256 colors"} << QStringList();

    QTest::newRow("unknown option") << QStringList{"export", "--colour", "-o", "{out}", a} << 2
                                    << QStringList{"Unknown option 'colour'", "tintwerk-cli export --help"}
                                    << QStringList();
    QTest::newRow("no output folder")
        << QStringList{"export", a} << 2 << QStringList{"--output is required"} << QStringList();
    QTest::newRow("no sprites") << QStringList{"index", "--palette", "{P}", "-o", "{out}"} << 2
                                << QStringList{"no sprites given"} << QStringList();
    QTest::newRow("group count out of range")
        << QStringList{"export", "--groups", "0", "-o", "{out}", a} << 2
        << QStringList{"--groups takes a whole number from 1 to 255"} << QStringList();
    QTest::newRow("weights out of range")
        << QStringList{"export", "--groups", "2", "--weights", "1,2,0", "-o", "{out}", a} << 2
        << QStringList{"--weights takes three numbers"} << QStringList();
    // The weights are within range, so the missing --groups is the only thing left to complain
    // about.
    QTest::newRow("weights without groups")
        << QStringList{"export", "--weights", "1,0.5,0.5", "-o", "{out}", a} << 2
        << QStringList{"--cie and --weights go with --groups"} << QStringList();
    QTest::newRow("autosize and a fixed size")
        << QStringList{"export", "--autosize", "--width", "32", "-o", "{out}", a} << 2
        << QStringList{"--autosize cannot be combined"} << QStringList();
    // Both options decide the groups: one by clustering, the other by taking them from an existing
    // palette.
    QTest::newRow("two ways of grouping")
        << QStringList{"export", "--groups", "2", "--palette", "{P}", "-o", "{out}", a} << 2
        << QStringList{"give one"} << QStringList();
    QTest::newRow("unknown command") << QStringList{"convert", a} << 2
                                     << QStringList{"unknown command 'convert'"} << QStringList();
    // The format follows from the suffix of the output file. An unknown suffix is therefore wrong
    // usage, status 2, and not a failed write.
    QTest::newRow("palette file of unknown format")
        << QStringList{"palette-file", "--palette", "{P}", "-o", "{out}/x.png"} << 2
        << QStringList{"suffix names no palette file format"} << QStringList();
}

void TestCliCommands::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, written);

    const QString palette = exportedFile("Palette_p");
    const QString hash = QFileInfo(palette).fileName().mid(9, 8);
    // An index image of the set under a name that promises another palette.
    QFile::remove(path("a_indexed_p00000000.png"));
    // The pixels and everything else in the file are right, so only the name can be the reason for
    // the refusal.
    QVERIFY(QFile::copy(exportedFile("a_indexed_p"), path("a_indexed_p00000000.png")));
    // A palette of 300 colors, for the color table.
    const QString many = freshFolder(dir.path(), "many");
    // Has to succeed, or the row for the color table would fail for want of a palette and not for
    // its 300 colors.
    QCOMPARE(runCli({"export", "-q", "-o", many, path("many.png")}).exitCode, 0);
    const QString manyPalette = QDir(many).filePath(filesIn(many).filter("Palette_p").value(0));

    const QString out = freshFolder(dir.path(), "out");
    // A file the program has no business with. It must outlast each failure with its name and
    // contents unchanged.
    QVERIFY(writeFile(QDir(out).filePath("keep.png"), "keep"));
    for (QString& argument : arguments)
        argument.replace("{out}", out).replace("{manyP}", manyPalette).replace("{P}", palette);

    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, status);
    for (const QString& message : messages)
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // The program's name comes first, so a message can be traced to its source in the output of a
    // larger build.
    QVERIFY(result.err.startsWith("tintwerk-cli: "));
    QCOMPARE(result.out, QString());

    // keep.png is expected in every row. Files written in spite of the failure are added with the
    // set's hash in place of {hash}, on a copy, as the fetched list is read in a loop over const
    // references.
    QStringList expected{"keep.png"};
    for (const QString& name : written)
        expected << QString(name).replace("{hash}", hash);
    // filesIn() sorts by name, while the names here were appended after keep.png: a_indexed_p...
    // has to move in front of it.
    expected.sort();
    QCOMPARE(filesIn(out), expected);
    QCOMPARE(fileBytes(QDir(out).filePath("keep.png")), QByteArray("keep"));
}

void TestCliCommands::failedWriteKeepsTheOldFile()
{
    const QString out = freshFolder(dir.path(), "no-room");
    // The name carries the set's hash, so the export below must use the same sprites and the same
    // three groups. With other options it would write under other names and never meet the old
    // file.
    const QString old = QDir(out).filePath(QFileInfo(exportedFile("a_indexed_p")).fileName());
    QVERIFY(writeFile(old, "old"));
    const CliResult result =
        runCli({"export", "--groups", "3", "-o", out, path("a.png"), path("b.png")}, Room::None);
    QCOMPARE(result.exitCode, 1);
    // The message has to name the very file that was there before, which shows that the run did
    // try to replace it.
    QVERIFY2(result.err.contains("Could not write " + QDir::toNativeSeparators(old) + ": "),
             qPrintable(result.err));
    // Neither the old file replaced by a part of the new one, nor parts of the others left behind.
    QCOMPARE(filesIn(out), QStringList{QFileInfo(old).fileName()});
    QCOMPARE(fileBytes(old), QByteArray("old"));
}

void TestCliCommands::helpAndVersion()
{
    CliResult result = runCli({"--help"});
    QCOMPARE(result.exitCode, 0);
    const QStringList commands{"export", "index", "recolor", "decode", "info", "palette-file"};
    for (const QString& command : commands) {
        // The line break and two spaces in front and the space behind match a whole entry of the
        // command list, not a mention of the word elsewhere in the help.
        QVERIFY2(result.out.contains("\n  " + command + " "), qPrintable(command));
        const CliResult help = runCli({command, "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.startsWith("Usage: tintwerk-cli " + command + " "), qPrintable(help.out));
        QVERIFY(help.out.contains("--quiet"));
        // Help that was asked for is a normal result: it goes to standard output with status 0.
        QCOMPARE(help.err, QString());
    }
    result = runCli({"--version"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("tintwerk-cli 1.0\n"));
}

void TestCliCommands::info()
{
    const QString palette = exportedFile("Palette_p");
    const QString recolor = exportedFile("Recolor_p");
    const QString indexImage = exportedFile("a_indexed_p");
    const QString hash = QFileInfo(palette).fileName().mid(9, 8);

    // Three readable files and a missing one. The missing one sets the exit status and puts a
    // message on standard error, but the JSON stays complete.
    CliResult result = runCli({"info", "--json", palette, indexImage, path("a.png"), path("missing.png")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QDir::toNativeSeparators(path("missing.png"))), qPrintable(result.err));
    const QJsonArray all = QJsonDocument::fromJson(result.out.toUtf8()).array();
    // One entry for each argument, in the order given. The indexes below rely on that, and all[3]
    // is the missing file.
    QCOMPARE(all.size(), 4);
    QVERIFY(all[3].toObject()["error"].toString().contains("There is no such file"));

    const QJsonObject paletteFacts = all[0].toObject();
    QCOMPARE(paletteFacts["kind"].toString(), QStringLiteral("palette"));
    QCOMPARE(paletteFacts["hash"].toString(), hash);
    // The palette has two hashes, one over its structure with metadata and one without. The file
    // name of a set exported with metadata carries the first.
    QVERIFY(paletteFacts["hashWithoutMetadata"].toString() != hash);
    const QJsonArray groups = paletteFacts["groups"].toArray();
    QCOMPARE(groups.size(), 3);
    // Adding up the group sizes checks that each color is counted in exactly one group: the sum
    // has to equal the total that the palette reports.
    int colors = 0;
    for (const QJsonValue& group : groups) {
        colors += group.toObject()["size"].toInt();
        // The key colors are all opaque, although the palette also has translucent ones.
        QVERIFY(group.toObject()["key"].toString().startsWith("ARGB 0xFF"));
        // Nothing was recolored at export, so each group still has the neutral scale of 1.
        QCOMPARE(group.toObject()["recipe"].toObject()["hueScale"].toDouble(), 1.0);
    }
    // A and B: 12 distinct visible colors.
    QCOMPARE(paletteFacts["colors"].toInt(), 12);
    // A brings nine, its second red and its two clear pixels not counted. B adds cyan, magenta and
    // 0xFF102030; its green and blue are known from A and its clear pixel adds none.
    QCOMPARE(colors, 12);

    const QJsonObject indexFacts = all[1].toObject();
    QCOMPARE(indexFacts["kind"].toString(), QStringLiteral("image"));
    QCOMPARE(indexFacts["width"].toInt(), 4);
    QCOMPARE(indexFacts["height"].toInt(), 3);
    QCOMPARE(indexFacts["hash"].toString(), hash);
    // The palette lies in the same folder as the index image, under the name that the hash leads
    // to.
    QCOMPARE(indexFacts["paletteFound"].toBool(), true);
    // a.png is an ordinary sprite with no palette hash in its name.
    QVERIFY(all[2].toObject()["hash"].isNull());

    // Without --json the same facts come as text. The recolor palette is described with the groups
    // of the original palette, whose path the output names.
    result = runCli({"info", recolor, indexImage});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("  hash: " + hash + " (with metadata)"), qPrintable(result.out));
    QVERIFY2(result.out.contains("  groups of the original palette " + QDir::toNativeSeparators(palette)),
             qPrintable(result.out));
    QVERIFY2(result.out.contains("  12 colors in 3 group(s)\n"), qPrintable(result.out));
    QVERIFY2(result.out.contains("  original palette found: " + QDir::toNativeSeparators(palette)),
             qPrintable(result.out));
}

void TestCliCommands::paletteFiles()
{
    const QString palette = exportedFile("Palette_p");
    const QString recolor = exportedFile("Recolor_p");
    const QString out = freshFolder(dir.path(), "palettes");

    // The original colors include half-transparent ones: said once, unless quiet.
    CliResult result = runCli({"palette-file", "--palette", palette, "-o", out + "/original.gpl"});
    QCOMPARE(result.exitCode, 0);
    // The three are 0x80FF0000, 0x01FFFFFF and 0xC0404040, all from sprite A. Comparing the whole
    // text also shows that the note appears just once.
    QCOMPARE(result.err,
             QStringLiteral(
                 "tintwerk-cli: Palette files keep no transparency: 3 color(s) were written opaque.\n"));
    const QByteArray gimp = fileBytes(out + "/original.gpl");
    // The palette's name in the file is the output file's name without its suffix.
    QVERIFY(gimp.startsWith("GIMP Palette\nName: original\n"));
    // One comment line starts each of the three groups.
    QCOMPARE(gimp.count("\n# Group "), 3);
    // A tab separates the values of a color from its name, so counting tabs counts the 12 colors.
    QCOMPARE(gimp.count("\t"), 12);

    result = runCli(
        {"palette-file", "-q", "--palette", palette, "--recolor", recolor, "-o", out + "/recolor.act"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    // 256 colors of three bytes each make 768 bytes, and four more follow. The table has its full
    // length even though only 12 colors are used.
    QCOMPARE(fileBytes(out + "/recolor.act").size(), 772);
    // The first two of these bytes hold the number of colors in use, high byte first: 000c is 12.
    QCOMPARE(fileBytes(out + "/recolor.act").mid(768), QByteArray::fromHex("000cffff"));
}

void TestCliCommands::quietAndNoProgressOffTerminal()
{
    // Ten sprites would show a progress line on a terminal; a pipe gets none.
    QStringList sprites;
    // Copies of one sprite under ten names give ten index images but no more colors than a single
    // sprite.
    for (int i = 0; i < 10; ++i) {
        sprites << path(QStringLiteral("copy%1.png").arg(i));
        QFile::remove(sprites.last());
        QVERIFY(QFile::copy(path("a.png"), sprites.last()));
    }
    const QString out = freshFolder(dir.path(), "many-sprites");
    CliResult result = runCli(QStringList{"export", "-o", out} + sprites);
    QCOMPARE(result.exitCode, 0);
    // Nothing at all may arrive here, as progress goes to standard error and would clutter a log.
    QCOMPARE(result.err, QString());
    // Ten index images, the palette and the recolor palette.
    QCOMPARE(filesIn(out).size(), 12);
    result = runCli(
        QStringList{"index", "-q", "--palette", exportedFile("Palette_p"), "-o", out, path("foreign.png")});
    // Being quiet covers progress and notes only. The colors missing from the palette still give a
    // message and status 1.
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!result.err.isEmpty());
}

void TestCliCommands::colorOrderTellsSetsOfOneHashApart_data()
{
    // {s1} and {t} are the folders of the two sets and {H} their hash, {abflat} the folder of A and
    // B in three groups without metadata and {F} its hash, {out} the output folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages"); // each must appear on standard error
    QTest::addColumn<QStringList>("written");  // the files in the output folder afterwards

    // The placeholders are filled in by the test function, in the messages as well as in the
    // arguments, because the hash is not known until the sets are exported.
    const QString s1Index = "{s1}/s1_indexed_p{H}.png";
    const QString notOfIt =
        QDir::toNativeSeparators("{s1}/s1_indexed_p{H}.png") + " does not belong to the palette.";
    // The one row that succeeds. It shows that the refusals in the others come from mixing the
    // sets and not from the files themselves.
    QTest::newRow("decoded with its own palette")
        << QStringList{"decode", "--palette", "{s1}/Palette_p{H}.png", "-o", "{out}", s1Index} << 0
        << QStringList() << QStringList{"s1.png"};
    QTest::newRow("decoded with the other set's palette")
        << QStringList{"decode", "--palette", "{t}/Palette_p{H}.png", "-o", "{out}", s1Index} << 1
        << QStringList{notOfIt, "another order"} << QStringList();
    // Both palettes come from the same set and agree with each other, so it is the index image
    // that has to be refused.
    QTest::newRow("recolored with the other set's palettes")
        << QStringList{"recolor",
                       "--palette",
                       "{t}/Palette_p{H}.png",
                       "--recolor",
                       "{t}/Recolor_p{H}.png",
                       "-o",
                       "{out}",
                       s1Index}
        << 1 << QStringList{notOfIt, "another order"} << QStringList();
    // Here the index image and the palette belong together, and the message has to blame the
    // recolor palette instead.
    QTest::newRow("recolored with the other set's recolor palette")
        << QStringList{"recolor",
                       "--palette",
                       "{s1}/Palette_p{H}.png",
                       "--recolor",
                       "{t}/Recolor_p{H}.png",
                       "-o",
                       "{out}",
                       s1Index}
        << 1
        << QStringList{QDir::toNativeSeparators("{t}/Recolor_p{H}.png") + " was written for another palette.",
                       "another order"}
        << QStringList();
    // Export takes the order of colors from the sprite it is given, so a recolor palette from the
    // other set does not fit it.
    QTest::newRow("exported with the other set's recolor palette")
        << QStringList{"export", "--recolor", "{t}/Recolor_p{H}.png", "-o", "{out}", "{s1sprite}"} << 1
        << QStringList{"was written for another palette."} << QStringList();
    // Without the hash in its name, only the color order tells the layouts apart: with three groups
    // the gaps move most indexes of the grouped layout off their colors in the flat one.
    QTest::newRow("renamed index image with the palette without metadata")
        << QStringList{"decode", "--palette", "{abflat}/Palette_p{F}.png", "-o", "{out}", "{arenamed}"} << 1
        << QStringList{"does not belong to the palette.", "another order"} << QStringList();
}

void TestCliCommands::colorOrderTellsSetsOfOneHashApart()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, written);

    QVERIFY(spriteS1().save(path("s1.png")));
    QVERIFY(spriteT().save(path("t.png")));
    const QString s1Set = freshFolder(dir.path(), "s1set");
    const QString tSet = freshFolder(dir.path(), "tset");
    const QString abFlat = freshFolder(dir.path(), "abflat");
    // Both sets are exported with the same options, which leaves the order of the colors as their
    // only difference.
    QCOMPARE(runCli({"export", "-q", "-o", s1Set, path("s1.png")}).exitCode, 0);
    QCOMPARE(runCli({"export", "-q", "-o", tSet, path("t.png")}).exitCode, 0);
    // The set of initTestCase() without metadata.
    QCOMPARE(
        runCli({"export", "-q", "--groups", "3", "--no-metadata", "-o", abFlat, path("a.png"), path("b.png")})
            .exitCode,
        0);
    // The S1 hash is also used to build the names expected in the T set below, so that comparison
    // proves that the two hashes are equal.
    const QString hash = filesIn(s1Set).filter("Palette_p").value(0).mid(9, 8);
    const QString flatHash = filesIn(abFlat).filter("Palette_p").value(0).mid(9, 8);
    // The sets cannot be told apart by their names.
    QCOMPARE(filesIn(tSet), (QStringList{"Palette_p" + hash + ".png", "Recolor_p" + hash + ".png",
                                         "t_indexed_p" + hash + ".png"}));
    // The name has no "_indexed_p" in it, so the program finds no hash there to check against the
    // palette.
    const QString renamed = path("a renamed.png");
    QFile::remove(renamed);
    QVERIFY(QFile::copy(exportedFile("a_indexed_p"), renamed));

    const QString out = freshFolder(dir.path(), "out");
    // Takes the text by value and returns the changed copy, so the fetched messages stay as they
    // are. The closing brace belongs to each placeholder, which keeps {s1} from matching the start
    // of {s1sprite}.
    const auto fill = [&](QString text) {
        return text.replace("{s1sprite}", path("s1.png"))
            .replace("{arenamed}", renamed)
            .replace("{abflat}", abFlat)
            .replace("{s1}", s1Set)
            .replace("{t}", tSet)
            .replace("{H}", hash)
            .replace("{F}", flatHash)
            .replace("{out}", out);
    };
    for (QString& argument : arguments)
        argument = fill(argument);

    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, status);
    for (const QString& message : messages)
        QVERIFY2(result.err.contains(fill(message)), qPrintable(result.err));
    // An exact comparison: the rows that are refused must leave the folder empty, not just without
    // the decoded sprite.
    QCOMPARE(filesIn(out), written);
    // For the row that succeeds, the name of the file is not enough; the two pixels must also have
    // kept their order.
    if (written == QStringList{"s1.png"})
        QCOMPARE(normalized(QImage(QDir(out).filePath("s1.png"))), normalized(spriteS1()));
}

void TestCliCommands::flatPaletteDecodesItsIndexImages_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("renamePalette");
    QTest::newRow("one group") << QStringList() << false;
    QTest::newRow("clustered") << QStringList{"--groups", "3"} << false;
    // The new name carries no hash, so the program cannot compare it with the one in the index
    // images and must go by what the files contain.
    QTest::newRow("palette renamed") << QStringList{"--groups", "3"} << true;
}

void TestCliCommands::flatPaletteDecodesItsIndexImages()
{
    QFETCH(QStringList, options);
    QFETCH(bool, renamePalette);
    // Emptied for each row, because the palette and the index images are picked by pattern.
    const QString flat = freshFolder(dir.path(), "flat");
    CliResult result = runCli(QStringList{"export", "--no-metadata", "-o", flat} + options +
                              QStringList{path("a.png"), path("b.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QString palette = QDir(flat).filePath(filesIn(flat).filter("Palette_p").value(0));
    if (renamePalette) {
        // This name matches neither pattern, so the renamed palette is not taken for an index
        // image below.
        const QString renamed = QDir(flat).filePath("colors.png");
        QVERIFY(QFile::rename(palette, renamed));
        palette = renamed;
    }
    QStringList indexImages;
    for (const QString& name : filesIn(flat).filter("_indexed_p"))
        indexImages << QDir(flat).filePath(name);
    QCOMPARE(indexImages.size(), 2);

    const QString decoded = freshFolder(dir.path(), "decoded_flat");
    result = runCli(QStringList{"decode", "--palette", palette, "-o", decoded} + indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(filesIn(decoded), (QStringList{"a.png", "b.png"}));
    for (const QString& name : QStringList{"a.png", "b.png"})
        QCOMPARE(normalized(QImage(QDir(decoded).filePath(name))), normalized(QImage(path(name))));
}

void TestCliCommands::filesWrittenBeforeTheColorOrder_data()
{
    // {dir} holds the worked example's files as the model makes them, with no text chunk: the
    // files of every earlier version.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QImage>("expected");
    // This suffix is "_idx_p", not the "_indexed_p" that export writes. Decoding to hero.png shows
    // that it is recognized and taken off too.
    const QString grouped = "{dir}/hero_idx_p9A9D1E9B.png";
    QTest::newRow("decoded in the grouped layout")
        << QStringList{"decode", "--palette", "{dir}/Palette_p9A9D1E9B.png", "-o", "{out}", grouped}
        << "hero.png" << normalized(heroSprite());
    // The flat files have a hash of their own, as the hash without metadata differs from the one
    // with it.
    QTest::newRow("decoded in the flat layout")
        << QStringList{"decode", "--palette", "{dir}/Palette_pEB102256.png",
                       "-o",     "{out}",     "{dir}/hero_indexed_pEB102256.png"}
        << "hero.png" << normalized(heroSprite());
    // The expected pixels come from the model, which recolors the sprite directly, while the
    // program has to get there through the index image and the two palette files.
    QTest::newRow("recolored") << QStringList{"recolor",
                                              "--palette",
                                              "{dir}/Palette_p9A9D1E9B.png",
                                              "--recolor",
                                              "{dir}/Recolor_p9A9D1E9B.png",
                                              "-o",
                                              "{out}",
                                              grouped}
                               << "hero_Recolored.png"
                               << normalized(*heroPalette().RecolorImage(heroSprite()));
}

void TestCliCommands::filesWrittenBeforeTheColorOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, result);
    QFETCH(QImage, expected);
    const QString before = freshFolder(dir.path(), "before");
    const QDir folder(before);
    const Palette palette = heroPalette();
    // The names below have this hash written into them. If the palette or the way of hashing
    // changes, the test stops here and not with an unclear refusal from the program.
    QCOMPARE(palette.GetPaletteStructureMD5(true), QStringLiteral("9A9D1E9B"));
    // The second argument chooses the layout: true for the grouped one, whose palette files
    // follow, and false for the flat one further down. An index image only fits a palette image
    // saved in the same layout.
    QVERIFY(palette.CreateIndexImage(heroSprite(), true)->save(folder.filePath("hero_idx_p9A9D1E9B.png")));
    QVERIFY(
        palette.SaveToPaletteImage(false, true, true, 0, 0)->save(folder.filePath("Palette_p9A9D1E9B.png")));
    // The first argument is what sets the recolored palette apart from the original above; the
    // rest has to be the same, so that each entry has its counterpart at the same place.
    QVERIFY(
        palette.SaveToPaletteImage(true, true, true, 0, 0)->save(folder.filePath("Recolor_p9A9D1E9B.png")));
    QVERIFY(
        palette.CreateIndexImage(heroSprite(), false)->save(folder.filePath("hero_indexed_pEB102256.png")));
    QVERIFY(
        palette.SaveToPaletteImage(false, false, true, 0, 0)->save(folder.filePath("Palette_pEB102256.png")));
    // With a text chunk the files would no longer stand for those without a color order, and the
    // rows would pass without testing what they are for.
    for (const QString& name : filesIn(before))
        QVERIFY2(QImage(folder.filePath(name)).textKeys().isEmpty(), qPrintable(name));

    const QString out = freshFolder(dir.path(), "out");
    for (QString& argument : arguments)
        argument.replace("{dir}", before).replace("{out}", out);
    const CliResult run = runCli(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The one expected file and nothing else, under the sprite's name without the suffix.
    QCOMPARE(filesIn(out), QStringList{result});
    // The expected image was normalized in the data function, so only the file read back still
    // needs it.
    QCOMPARE(normalized(QImage(QDir(out).filePath(result))), expected);
}

// The program under test runs as a process of its own and QImage needs no window system, so a core
// application is enough here.
QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
