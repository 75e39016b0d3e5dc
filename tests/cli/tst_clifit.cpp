// The sizes of the palette images that "export" writes (--width, --height, --autosize,
// --max-texture), the warning for textures over the limit, and the atlas and the preview page
// (--atlas, --preview) beside the set, listed in the manifest.

#include "CliRunner.h"
#include "CliSprites.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using CliSprites::spriteA;
using CliSprites::spriteB;

namespace {

// 300 distinct colors, one group with its separator and recipe: 307 palette entries.
QImage threeHundredColors()
{
    // 20 x 15 makes 300 pixels, exactly one for each color, so the loop fills the whole image and
    // leaves no pixel uninitialized.
    QImage image(20, 15, QImage::Format_ARGB32);
    // Red and green together hold i, which keeps the colors distinct past 255: i = 255 gives (255,
    // 0, 7), i = 256 gives (0, 1, 7). qRgb makes each of them opaque.
    for (int i = 0; i < 300; ++i)
        image.setPixel(i % 20, i / 20, qRgb(i % 256, i / 256, 7));
    return image;
}

// Shared by both size tests: paletteSizes builds the expected line with it, and refusedSizes
// checks that it is absent.
const QString warningStart = QStringLiteral("Warning: ");

} // namespace

// Runs the command line program on sprites that initTestCase saves once into a temporary folder.
// The tests share those inputs, and each sends its output to a subfolder of its own from
// freshFolder, so that the checks on whole folder listings see one run's files.
class TestCliFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // QtTest calls a _data slot first to fill the table and then runs the slot of the same name
    // once per row. The pair is matched by name alone, so both must be renamed together.
    void paletteSizes_data();
    void paletteSizes();
    void refusedSizes_data();
    void refusedSizes();
    void atlasAndPreviewPage_data();
    void atlasAndPreviewPage();
    void oversizeAtlasIsWarnedOf();
    void helpSaysWhatIsAccepted();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // The one image in the folder whose name starts so, else an empty string.
    static QString fileStarting(const QString& folder, const QString& start)
    {
        // The start is escaped and anchored, so it is matched as plain text at the beginning of
        // the name, and only .png files count.
        const QStringList names =
            filesIn(folder).filter(QRegularExpression("^" + QRegularExpression::escape(start) + ".*\\.png$"));
        // Two matches are treated like none: a leftover second palette gives an empty path, the
        // image loaded from it is null, and the caller's size check fails instead of picking one
        // at random.
        return names.size() == 1 ? QDir(folder).filePath(names[0]) : QString();
    }

    // Deletes the folder with everything in it when the test object is destroyed.
    QTemporaryDir dir;
};

void TestCliFit::initTestCase()
{
    // Checked before anything is saved, as each path is built from this folder. A failure in
    // initTestCase makes QtTest skip the tests that need the sprites.
    QVERIFY(dir.isValid());
    QVERIFY(spriteA().save(path("a.png")));
    QVERIFY(spriteB().save(path("b.png")));
    QVERIFY(threeHundredColors().save(path("many.png")));
}

void TestCliFit::paletteSizes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("warning"); // empty when none is expected

    // 16 x 16 holds 256 entries, too few for 307, so the height doubles to 32, which gives 512
    // places.
    QTest::newRow("automatic") << QStringList() << QSize(16, 32) << QString();
    // 307 entries are more than 16 x 16: no layout fits, and the automatic one is told.
    QTest::newRow("automatic past the square of the limit")
        << QStringList{"--max-texture", "16"} << QSize(16, 32)
        << "Palette images are 16 x 32, larger than the fit-within size 16: some GPUs cannot load them "
           "(OpenGL ES 3.0 and WebGL 2 guarantee 2048).";
    // The side left out is the smallest that holds all entries: 4 rows of 64 are 256, 5 rows are
    // 320, hence 64 x 5.
    QTest::newRow("width alone") << QStringList{"--width", "64"} << QSize(64, 5) << QString();
    // The same rounding up the other way round: 38 columns of 8 hold 304 entries, three too few,
    // and 39 hold 312.
    QTest::newRow("height alone") << QStringList{"--height", "8"} << QSize(39, 8) << QString();
    QTest::newRow("one row") << QStringList{"--height", "1"} << QSize(307, 1) << QString();
    // 20 x 20 has 400 places for 307 entries. With both sides given the image keeps the spare ones
    // and is not cut down to 20 x 16.
    QTest::newRow("both given") << QStringList{"--width", "20", "--height", "20"} << QSize(20, 20)
                                << QString();
    // No --max-texture here, so the default limit of 4096 applies. The limit does not shrink a
    // requested size, it only adds the warning, and the exit code stays 0.
    QTest::newRow("wider than the limit")
        << QStringList{"--width", "8192", "--height", "1"} << QSize(8192, 1)
        << "Palette images are 8192 x 1, larger than the fit-within size 4096: some GPUs cannot load them "
           "(OpenGL ES 3.0 and WebGL 2 guarantee 2048).";
    // One row needs a width of 307, which exceeds 256. The requested height wins over the limit
    // here too.
    QTest::newRow("worked-out side over the limit")
        << QStringList{"--height", "1", "--max-texture", "256"} << QSize(307, 1)
        << "Palette images are 307 x 1, larger than the fit-within size 256: some GPUs cannot load them "
           "(OpenGL ES 3.0 and WebGL 2 guarantee 2048).";
}

void TestCliFit::paletteSizes()
{
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    QFETCH(QString, warning);

    const QString out = freshFolder(dir.path(), "sizes");
    CliResult result = runCli(QStringList{"export", "-o", out} + options + QStringList{path("many.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Without a warning standard error must be entirely empty. With one, the whole text is
    // compared, so a second message would fail the row.
    if (warning.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QCOMPARE(result.err.trimmed(), QStringLiteral("tintwerk-cli: ") + warningStart + warning);
    const QString palette = fileStarting(out, "Palette_p");
    QCOMPARE(QImage(palette).size(), size);
    // The recolor palette must have the shape of the original, whichever options chose it.
    QCOMPARE(QImage(fileStarting(out, "Recolor_p")).size(), size);

    // Whatever its shape, the palette decodes the sprite again.
    const QString decoded = freshFolder(dir.path(), "sizes-decoded");
    result = runCli({"decode", "--palette", palette, "-o", decoded, fileStarting(out, "many_indexed_p")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The decoded file gets back the sprite's own name, without the _indexed_p part and the hash.
    QCOMPARE(filesIn(decoded), QStringList{"many.png"});
    QCOMPARE(normalized(QImage(QDir(decoded).filePath("many.png"))), normalized(QImage(path("many.png"))));
}

// Status 2 stands for options refused by themselves. Status 1 is the size that is valid as an
// option but too small for this sprite: 8 x 8 = 64 places against 307 entries. The out-of-range
// numbers lie just outside their limits: 0, 65537 and 15.
void TestCliFit::refusedSizes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("too small, with sizes that fit") << QStringList{"--width", "8", "--height", "8"} << 1
                                                    << "Cannot create palette! Fixed palette size is too "
                                                       "small: 8 x 8 holds 64 entries, the palette needs "
                                                       "307 entries: 8 x 39 or 39 x 8.";
    QTest::newRow("width 0") << QStringList{"--width", "0"} << 2
                             << "--width takes a whole number from 1 to 65536, not '0'.";
    QTest::newRow("height past the range") << QStringList{"--height", "65537"} << 2
                                           << "--height takes a whole number from 1 to 65536, not '65537'.";
    QTest::newRow("limit below 16") << QStringList{"--max-texture", "15"} << 2
                                    << "--max-texture takes a whole number from 16 to 65536, not '15'.";
    QTest::newRow("limit no number") << QStringList{"--max-texture", "big"} << 2
                                     << "--max-texture takes a whole number from 16 to 65536, not 'big'.";
    QTest::newRow("autosize and a height") << QStringList{"--autosize", "--height", "4"} << 2
                                           << "--autosize cannot be combined with --width or --height.";
}

void TestCliFit::refusedSizes()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);

    const QString out = freshFolder(dir.path(), "refused");
    const CliResult result =
        runCli(QStringList{"export", "-o", out} + options + QStringList{path("many.png")});
    QCOMPARE(result.exitCode, status);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY2(!result.err.contains(warningStart), qPrintable(result.err));
    // A refused export leaves the folder empty, with no partial set behind.
    QCOMPARE(filesIn(out), QStringList());
}

void TestCliFit::atlasAndPreviewPage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("extras"); // the files beside the set, {hash} for the palette hash

    QTest::newRow("neither") << QStringList() << QStringList();
    QTest::newRow("atlas") << QStringList{"--atlas"}
                           << QStringList{"Variants_p{hash}.json", "Variants_p{hash}.png"};
    QTest::newRow("preview page") << QStringList{"--preview"} << QStringList{"Preview_p{hash}.html"};
    // The set written without metadata may carry another hash, which is why the rows hold a
    // placeholder and the test fills in the hash it finds.
    QTest::newRow("both, without metadata")
        << QStringList{"--atlas", "--preview", "--no-metadata"}
        << QStringList{"Preview_p{hash}.html", "Variants_p{hash}.json", "Variants_p{hash}.png"};
}

void TestCliFit::atlasAndPreviewPage()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, extras);

    const QString out = freshFolder(dir.path(), "extras");
    // The manifest lies outside the output folder, otherwise it would show up in the listing
    // compared below.
    const QString manifestFile = path("extras-manifest.json");
    // The rows share this path. Removing the old file keeps a run that writes no manifest from
    // passing with the previous row's.
    QFile::remove(manifestFile);
    const CliResult result =
        runCli(QStringList{"export", "--groups", "3", "-o", out, "--manifest", manifestFile} + options +
               QStringList{path("a.png"), path("b.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.err, QString());

    // "Palette_p" has 9 characters, so what follows them in the base name is the hash. If no
    // single palette was found, the result is empty and the length check stops the test.
    const QString hash = QFileInfo(fileStarting(out, "Palette_p")).completeBaseName().mid(9);
    QCOMPARE(hash.size(), 8);
    QStringList expected{"Palette_p" + hash + ".png", "Recolor_p" + hash + ".png",
                         "a_indexed_p" + hash + ".png", "b_indexed_p" + hash + ".png"};
    // Each extra is copied first, because replace changes the string in place and the row's list
    // is const here.
    for (const QString& extra : extras)
        expected << QString(extra).replace("{hash}", hash);
    // The extras were appended at the end. Sorting by character code puts capitals before a_ and
    // b_, the order in which the folder listing is compared.
    expected.sort();
    QCOMPARE(filesIn(out), expected);
    for (const QString& name : expected)
        QVERIFY2(QFileInfo(QDir(out).filePath(name)).size() > 0, qPrintable(name));

    // The manifest lists every file, the new ones too.
    const QJsonObject manifest = QJsonDocument::fromJson(fileBytes(manifestFile)).object();
    QStringList listed;
    // Entries are reduced to their file names, so the comparison does not depend on how the
    // manifest writes folders. A file listed twice would still fail it.
    for (const QJsonValue& file : manifest["written"].toArray())
        listed << QFileInfo(file.toString()).fileName();
    listed.sort();
    QCOMPARE(listed, expected);
    QCOMPARE(manifest["failed"].toArray().size(), 0);
}

void TestCliFit::oversizeAtlasIsWarnedOf()
{
    // A block 32 wide is wider than a limit of 16: a row holds it all the same.
    const QString out = freshFolder(dir.path(), "oversize");
    const CliResult result =
        runCli({"export", "--width", "32", "--max-texture", "16", "--atlas", "-o", out, path("a.png")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QSize atlas = QImage(fileStarting(out, "Variants_p")).size();
    QCOMPARE(atlas.width(), 32);
    // One line for each warning, in a fixed order: the palette images first, then the atlas.
    const QStringList lines = result.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(
        lines[0].startsWith("tintwerk-cli: Warning: Palette images are 32 x 1, larger than the fit-within "
                            "size 16"),
        qPrintable(result.err));
    // The height is read from the written atlas, as only its width of 32 follows from the options.
    // The warning must name the real size.
    QCOMPARE(
        lines[1],
        QStringLiteral(
            "tintwerk-cli: Warning: The palette atlas is 32 x %1, larger than the fit-within size 16: some "
            "GPUs cannot load it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).")
            .arg(atlas.height()));

    // Quiet runs leave warnings out, as every notice.
    const QString quiet = freshFolder(dir.path(), "oversize-quiet");
    const CliResult quietResult = runCli(
        {"export", "-q", "--width", "32", "--max-texture", "16", "--atlas", "-o", quiet, path("a.png")});
    QCOMPARE(quietResult.exitCode, 0);
    QCOMPARE(quietResult.err, QString());
}

void TestCliFit::helpSaysWhatIsAccepted()
{
    const CliResult help = runCli({"export", "--help"});
    QCOMPARE(help.exitCode, 0);
    // Help text is wrapped and indented in columns. Collapsing each run of white space to one
    // space lets the phrases match wherever the lines break.
    const QString text = QString(help.out).simplified();
    for (const char* expected :
         {"--width <W> Palette images of this fixed width, 1 to 65536",
          "--height <H> Palette images of this fixed height, 1 to 65536", "--max-texture <N>",
          "16 to 65536 (default 4096)", "--atlas", "Variants_pHASH.png", "--preview", "Preview_pHASH.html"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// No window is needed, so the test runs with a QCoreApplication. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCliFit)
#include "tst_clifit.moc"
