// The recolor variants of a set in its files: each variant's recolor palette under its name, the
// name carried exactly in the file, the recolored images in a folder per variant, and reading the
// variants back from the recolor palettes beside an original palette.

#include "common/Recipes.h"
#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFiles.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/VariantFiles.h"
#include "recolorset/VariantNameChunk.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

using Recipes = std::vector<PaletteGroupRemapParams>;

// The example sprites as the window opens them, in the order of their names.
ImageSet exampleSprites()
{
    // TINTWERK_EXAMPLES has to be a string literal set by the build, since QStringLiteral takes
    // nothing else.
    const QDir examples(QStringLiteral(TINTWERK_EXAMPLES));
    ImageSet images;
    for (const QString& name : examples.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QString file = examples.filePath(name);
        // A file that cannot be read gives a null image here, which stays in the set until
        // initTestCase rejects it.
        images[file] = std::make_shared<QImage>(QImage(file).convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// The example sprites' palette in four groups by clustering, with the reset recipes.
Palette examplePalette(const ImageSet& images)
{
    Palette palette;
    for (const auto& entry : images)
        palette.AddImageColors(*entry.second);
    palette.Reset();
    // The tests build this palette more than once from the same sprites and expect the same hash,
    // so the clustering has to give the same groups every time. Several expected messages also
    // count on there being four.
    palette.CreateGroupsByClustering(4, ColorClustering::Settings());
    return palette;
}

// Gives recipe g to group g. The list needs at least one recipe per group, since the index is not
// checked.
void giveRecipes(Palette& palette, const Recipes& recipes)
{
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        palette.GetPaletteGroup(g)->SetRemapParams(recipes[std::size_t(g)]);
}

// A file that cannot be opened gives an empty array, so a missing file shows up as a difference
// from encoded PNG bytes.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PNG chunk of that type whose data starts with the keyword, or an empty array.
QByteArray textChunk(const QByteArray& png, const char* type, const QString& keyword)
{
    // The zero byte ends a keyword in PNG text chunks. With it in the comparison, a longer keyword
    // that merely starts the same way does not match.
    const QByteArray start = keyword.toLatin1() + '\0';
    // The PNG signature takes 8 bytes. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte checksum, so 12 bytes besides its data. IHDR, with 13 bytes of data, starts at 8, and
    // the next chunk at 8 + 12 + 13 = 33.
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        const QByteArray data = png.mid(at + 8, length);
        if (png.mid(at + 4, 4) == type && data.startsWith(start))
            return data;
        at += 12 + length;
    }
    return QByteArray();
}

// Names without their folder, sorted. Folders are left out, so counts taken from this list ignore
// the variants' image folders.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// One common format for both sides, as QImage takes images of different formats for unequal.
// Comparing the results looks at pixels and not at text stored in the file, such as a variant's
// name.
QImage pixelsOf(const QString& fileName)
{
    return QImage(fileName).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestVariantFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void oneVariantKeepsTheBytes_data();
    void oneVariantKeepsTheBytes();
    void eachVariantAsExportedAlone();
    void namesComeBackExactly_data();
    void namesComeBackExactly();
    void readingBesideTheOriginal();
    void unfitFilesAreRefused_data();
    void unfitFilesAreRefused();
    void writerRefusesWhatItCannotWrite_data();
    void writerRefusesWhatItCannotWrite();

private:
    // Gives an empty folder of that name below the temporary one. Rows of a table-driven test ask
    // for the same name again, so files left by the row before have to go first, or they would
    // spoil file counts and be found by readBeside.
    QString folder(const QString& name) const
    {
        const QString path = QDir(dir.path()).filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

    QTemporaryDir dir;
    // Filled once by initTestCase and only read afterwards, so the tests do not depend on their
    // order.
    ImageSet sprites;
};

// Qt Test runs this before the other slots and skips them if it fails, so they can take the
// sprites as present and readable.
void TestVariantFiles::initTestCase()
{
    QVERIFY(dir.isValid());
    sprites = exampleSprites();
    if (sprites.size() < 2)
        QFAIL(qPrintable(QStringLiteral("The example sprites are missing from %1")
                             .arg(QStringLiteral(TINTWERK_EXAMPLES))));
    for (const auto& entry : sprites)
        QVERIFY2(!entry.second->isNull(), qPrintable(entry.first));
}

void TestVariantFiles::oneVariantKeepsTheBytes_data()
{
    QTest::addColumn<bool>("recolored");
    QTest::addColumn<bool>("liveRecipesDiffer");
    QTest::addColumn<bool>("includeMetadata");
    QTest::newRow("untouched") << false << false << true;
    QTest::newRow("recolored") << true << false << true;
    // The variant's recipes are not the palette's: its files come from a copy of the palette.
    QTest::newRow("recolored, another variant shown") << true << true << true;
    QTest::newRow("recolored, no metadata") << true << false << false;
}

// A set of one variant under the default name is written as before variants existed: each file's
// bytes are those the palette model and the PNG encoder give for the palette with those recipes.
void TestVariantFiles::oneVariantKeepsTheBytes()
{
    QFETCH(bool, recolored);
    QFETCH(bool, liveRecipesDiffer);
    QFETCH(bool, includeMetadata);
    ExportSettings settings;
    settings.includeMetadata = includeMetadata;

    Palette palette = examplePalette(sprites);
    const Recipes variantRecipes =
        recolored ? turnedRecipes(palette.GetPaletteGroupCount(), 0.2f, 1) : palette.recipes();
    // The expected bytes are made from the live palette, so it has to hold the variant's recipes
    // first. That matters for the original palette as well, whose metadata carries recipes.
    giveRecipes(palette, variantRecipes);
    const QString hash = palette.GetPaletteStructureMD5(includeMetadata);
    const QString fingerprint = ColorOrderFingerprint::of(palette, includeMetadata);
    QMap<QString, QByteArray> expected;
    // Takes over the image, stamps it and encodes it. The stamp has to come before the encoding,
    // since it travels inside the PNG and so is part of the bytes compared.
    const auto encoded = [&](std::unique_ptr<QImage> image) {
        ColorOrderFingerprint::stamp(*image, fingerprint);
        QString error;
        return encodePng(*image, &error);
    };
    // The two files differ in the first argument: false gives the original colors, true the
    // recolored ones. The sizes of 16 must be those the writer uses by default, or the bytes could
    // not match.
    expected[RecolorSetNames::originalPaletteName(hash)] =
        encoded(palette.SaveToPaletteImage(false, includeMetadata, true, 16, 16));
    expected[RecolorSetNames::recolorPaletteName(hash)] =
        encoded(palette.SaveToPaletteImage(true, includeMetadata, true, 16, 16));
    // Done after the expected bytes are made and before the writer exists, so the palette now
    // shows other recipes than the variant to be written.
    if (liveRecipesDiffer)
        giveRecipes(palette, turnedRecipes(palette.GetPaletteGroupCount(), -0.3f));

    const QString out = folder(QStringLiteral("one"));
    WriteReport report;
    const RecolorSetWriter writer(palette, settings,
                                  {VariantRecipes{RecolorSetNames::defaultVariantName(), variantRecipes}});
    writer.writeRecolorSet(sprites, out, report);
    QVERIFY2(report.ok(), qPrintable(report.failures().join(QLatin1Char('\n'))));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(fileBytes(QDir(out).filePath(it.key())) == it.value(), qPrintable(it.key() + " differs"));
    // One index image per sprite, plus the original and the recolor palette.
    QCOMPARE(filesIn(out).size(), int(sprites.size()) + 2);
    // The live palette keeps the recipes it had.
    QCOMPARE(palette.recipes() == variantRecipes, !liveRecipesDiffer);
}

// Three variants give three recolor palettes under their names, each with the pixels the variant's
// recipes give on their own, and a folder of recolored images each.
void TestVariantFiles::eachVariantAsExportedAlone()
{
    Palette palette = examplePalette(sprites);
    // The second name has characters that cannot go into a file name as they are. A blank, each
    // accented letter and the slash become one dash apiece, without merging, so it turns into
    // Nacht--t--2.
    const std::vector<VariantRecipes> variants{
        {QStringLiteral("Day"), turnedRecipes(palette.GetPaletteGroupCount(), 0.0f)},
        {QString::fromUtf8("Nacht \xc3\xa9t\xc3\xa9/2"),
         turnedRecipes(palette.GetPaletteGroupCount(), 0.35f)},
        {QStringLiteral("ghost"), turnedRecipes(palette.GetPaletteGroupCount(), -0.1f, 0)},
    };
    // The hash does not depend on recipes, which is why all three recolor palettes share it and
    // need the variant's part to be told apart.
    const QString hash = palette.GetPaletteStructureMD5(true);
    const QString out = folder(QStringLiteral("three"));
    WriteReport report;
    const RecolorSetWriter writer(palette, ExportSettings(), variants);
    writer.writeRecolorSet(sprites, out, report);
    writer.writeVariantRecoloredImages(sprites, out, report);
    QVERIFY2(report.ok(), qPrintable(report.failures().join(QLatin1Char('\n'))));

    // The first variant's palette file carries no name part, so a set of one variant keeps its old
    // file name. Its image folder is still called Day.
    const QStringList paletteFiles{QStringLiteral("Recolor_p%1.png").arg(hash),
                                   QStringLiteral("Recolor_Nacht--t--2_p%1.png").arg(hash),
                                   QStringLiteral("Recolor_ghost_p%1.png").arg(hash)};
    const QStringList folders{QStringLiteral("Day"), QStringLiteral("Nacht--t--2"), QStringLiteral("ghost")};
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const QString alone = folder(QStringLiteral("alone%1").arg(v));
        // A fresh palette given the variant's recipes as its live ones, then exported without a
        // list of variants, makes the reference for this round.
        Palette shown = examplePalette(sprites);
        giveRecipes(shown, variants[v].recipes);
        WriteReport aloneReport;
        const RecolorSetWriter aloneWriter(shown, ExportSettings());
        aloneWriter.writeRecolorSet(sprites, alone, aloneReport);
        aloneWriter.writeRecoloredImages(sprites, alone, aloneReport);
        QVERIFY(aloneReport.ok());

        const QString written = QDir(out).filePath(paletteFiles[int(v)]);
        QVERIFY2(QFileInfo(written).isFile(), qPrintable(written));
        // Pixels are compared here and not bytes, since the file of the set also carries the
        // variant's own name. The recolored images below carry no such difference and have to
        // match byte for byte.
        QCOMPARE(pixelsOf(written),
                 pixelsOf(QDir(alone).filePath(RecolorSetNames::recolorPaletteName(hash))));
        for (const QString& sprite : {QStringLiteral("gem"), QStringLiteral("slime")}) {
            const QString recoloredName = RecolorSetNames::recoloredImageName(sprite);
            QCOMPARE(fileBytes(QDir(out).filePath(folders[int(v)] + QLatin1Char('/') + recoloredName)),
                     fileBytes(QDir(alone).filePath(recoloredName)));
        }
    }
    // The original palette holds the first variant's recipes; no recolored image lies beside it.
    Palette reread;
    PaletteImageFile::readPaletteAndRecipes(reread,
                                            QDir(out).filePath(RecolorSetNames::originalPaletteName(hash)));
    QVERIFY(reread.recipes() == variants[0].recipes);
    // One index image per sprite, the original palette and three recolor palettes.
    QCOMPARE(filesIn(out).size(), int(sprites.size()) + 4);
    // This order is case-sensitive, so the capitals D and N come before the small g.
    QCOMPARE(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Day", "Nacht--t--2", "ghost"}));
}

void TestVariantFiles::namesComeBackExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");
    QTest::newRow("accents, spaces and a slash")
        << QString::fromUtf8("Nacht \xc3\xa9t\xc3\xa9/2") << QStringLiteral("Nacht--t--2");
    // Latin-1 alone, which a PNG writer would keep in a tEXt chunk.
    QTest::newRow("latin-1 accent") << QString::fromUtf8("caf\xc3\xa9") << QStringLiteral("caf-");
    QTest::newRow("blanks around") << QStringLiteral("  dusk  ") << QStringLiteral("--dusk--");
    QTest::newRow("no latin letter") << QString::fromUtf8("\xe5\xa4\x9c") << QStringLiteral("-");
    // The backslash and the blank give one dash each, but the emoji gives two, as it takes two
    // UTF-16 units in a QString: a-b and then three dashes.
    QTest::newRow("emoji and backslash")
        << QString::fromUtf8("a\\b \xf0\x9f\x8c\x99") << QStringLiteral("a-b---");
    // Long enough to be compressed.
    QTest::newRow("long") << QStringLiteral("A very long name of a variant, longer than forty characters")
                          << QStringLiteral("A-very-long-name-of-a-variant--longer-than-forty-characters");
}

void TestVariantFiles::namesComeBackExactly()
{
    QFETCH(QString, name);
    QFETCH(QString, part);
    Palette palette = examplePalette(sprites);
    const Recipes recipes = turnedRecipes(palette.GetPaletteGroupCount(), 0.125f, 2);
    const QString hash = palette.GetPaletteStructureMD5(true);
    const QString out = folder(QStringLiteral("names"));
    WriteReport report;
    // The default variant goes first because the first one's file name has no part; in second
    // place the name under test has to show up in the file name.
    const RecolorSetWriter writer(palette, ExportSettings(),
                                  {VariantRecipes{RecolorSetNames::defaultVariantName(), palette.recipes()},
                                   VariantRecipes{name, recipes}});
    writer.writeRecolorSet(sprites, out, report);
    QVERIFY(report.ok());

    const QString file = QDir(out).filePath(QStringLiteral("Recolor_%1_p%2.png").arg(part, hash));
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(filesIn(out).join(QLatin1Char(' '))));
    const RecolorSetFileName parsed = RecolorSetFileName::parse(file);
    QCOMPARE(int(parsed.kind), int(RecolorSetFileName::Kind::RecolorPalette));
    QCOMPARE(parsed.variantPart, part);
    QCOMPARE(parsed.hash, hash);
    // An iTXt chunk holds UTF-8, so every name fits in it. Its keyword is never compressed, so
    // textChunk finds it for the long name too.
    QVERIFY(!textChunk(fileBytes(file), "iTXt", VariantNameChunk::key()).isEmpty());

    const VariantRecipes read = VariantFiles::read(palette, file);
    // The file name part has lost the accents and blanks by now, so the exact name can only come
    // from inside the file.
    QCOMPARE(read.name, name);
    QVERIFY(read.recipes == recipes);
}

void TestVariantFiles::readingBesideTheOriginal()
{
    Palette palette = examplePalette(sprites);
    // Given out of order on purpose. Beta has a capital, so a case-sensitive sort would put it
    // before alpha and be noticed.
    const std::vector<VariantRecipes> variants{
        {QStringLiteral("Day"), turnedRecipes(palette.GetPaletteGroupCount(), 0.05f)},
        {QStringLiteral("zebra"), turnedRecipes(palette.GetPaletteGroupCount(), 0.4f)},
        {QStringLiteral("Beta"), turnedRecipes(palette.GetPaletteGroupCount(), -0.2f, 3)},
        {QStringLiteral("alpha"), turnedRecipes(palette.GetPaletteGroupCount(), 0.3f)},
    };
    const QString out = folder(QStringLiteral("beside"));
    WriteReport report;
    RecolorSetWriter(palette, ExportSettings(), variants).writeRecolorSet(sprites, out, report);
    QVERIFY(report.ok());
    const QString original =
        QDir(out).filePath(RecolorSetNames::originalPaletteName(palette.GetPaletteStructureMD5(true)));

    Palette opened;
    PaletteImageFile::readOriginalPalette(opened, original);
    // Kept to show that reading variants returns their recipes without giving them to the palette.
    const Recipes before = opened.recipes();
    const std::vector<VariantRecipes> read = VariantFiles::readBeside(opened, original);
    // The first variant first, then the others by name.
    QStringList names;
    for (const VariantRecipes& variant : read)
        names << variant.name;
    QCOMPARE(names, QStringList({"Day", "alpha", "Beta", "zebra"}));
    for (const VariantRecipes& variant : read) {
        // The names were compared just above, so a match is found for each variant read.
        const auto written = std::find_if(variants.cbegin(), variants.cend(),
                                          [&](const VariantRecipes& v) { return v.name == variant.name; });
        QVERIFY(variant.recipes == written->recipes);
    }
    QVERIFY(opened.recipes() == before);

    // Without its name in the file, a variant is named by its file; the first by default.
    const QString bare = folder(QStringLiteral("bare"));
    const QString hash = palette.GetPaletteStructureMD5(true);
    for (const QString& name :
         {RecolorSetNames::originalPaletteName(hash), RecolorSetNames::recolorPaletteName(hash),
          QStringLiteral("Recolor_zebra_p%1.png").arg(hash)}) {
        // The pixels and the color order alone, as files written before variants had names.
        const QImage written = pixelsOf(QDir(out).filePath(name));
        // A new image has no text of its own, so copying the rows alone leaves the variant's name
        // behind. Both images have the same size and format, hence rows of equal length.
        QImage image(written.size(), QImage::Format_ARGB32);
        for (int y = 0; y < written.height(); ++y)
            std::copy_n(written.constScanLine(y), written.bytesPerLine(), image.scanLine(y));
        // The fingerprint was left behind with the other text, so it is put back by hand.
        ColorOrderFingerprint::stamp(image, ColorOrderFingerprint::carried(written));
        QString error;
        QVERIFY2(saveImageFile(image, QDir(bare).filePath(name), &error), qPrintable(error));
    }
    const std::vector<VariantRecipes> unnamed =
        VariantFiles::readBeside(opened, QDir(bare).filePath(RecolorSetNames::originalPaletteName(hash)));
    // Three files were copied, but the original palette is not a variant, which leaves the first
    // one and zebra.
    QCOMPARE(int(unnamed.size()), 2);
    QCOMPARE(unnamed[0].name, RecolorSetNames::defaultVariantName());
    QCOMPARE(unnamed[1].name, QStringLiteral("zebra"));
    QVERIFY(unnamed[1].recipes == variants[1].recipes);
}

void TestVariantFiles::unfitFilesAreRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("expected");
    // A group fewer than the palette has.
    QTest::newRow("other group count") << "groups"
                                       << "recipes for 3 groups, where the palette has 4";
    // The same groups, colors listed in another order: the fingerprint tells them apart.
    QTest::newRow("other color order") << "order"
                                       << "another palette";
    QTest::newRow("another hash in the name") << "hash"
                                              << "another grouping";
    QTest::newRow("no metadata") << "flat"
                                 << "holds no recipes";
    // Two files whose names give one file name part: "Day one" and "Day/one".
    QTest::newRow("names alike") << "clash"
                                 << "same file names";
}

void TestVariantFiles::unfitFilesAreRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, expected);
    Palette palette = examplePalette(sprites);
    const QString hash = palette.GetPaletteStructureMD5(true);
    const QString out = folder(QStringLiteral("unfit"));
    WriteReport report;
    // Starts from a sound set whose single variant takes the file name without a part, so that the
    // file added later is the one thing wrong.
    RecolorSetWriter(
        palette, ExportSettings(),
        {VariantRecipes{QStringLiteral("Day one"), turnedRecipes(palette.GetPaletteGroupCount(), 0.1f)}})
        .writeRecolorSet(sprites, out, report);
    QVERIFY(report.ok());
    const QString original = QDir(out).filePath(RecolorSetNames::originalPaletteName(hash));
    // A variant called Night, under the hash of the real palette: the name alone gives no reason
    // to refuse it, so the content has to.
    const QString variantFile = QDir(out).filePath(QStringLiteral("Recolor_Night_p%1.png").arg(hash));

    Palette other = examplePalette(sprites);
    ExportSettings settings;
    if (fault == QLatin1String("groups")) {
        // Three groups where the set has four, though the file name will still claim the hash of
        // the four.
        other.CreateGroupsByClustering(3, ColorClustering::Settings());
    } else if (fault == QLatin1String("order")) {
        // The last group's colors in reverse: same sizes and key colors, so the same hash.
        const auto group = other.GetPaletteGroup(other.GetPaletteGroupCount() - 1);
        auto members = group->GetAllColors();
        std::reverse(members.begin(), members.end());
        // Grouping the same colors again in reverse changes only their order. The check below
        // makes sure the hash cannot tell the two palettes apart, which leaves the fingerprint to
        // do it.
        other.CreateGroup(members);
        QCOMPARE(other.GetPaletteStructureMD5(true), hash);
    } else if (fault == QLatin1String("flat")) {
        // Without metadata the image holds colors but nothing to read recipes from.
        settings.includeMetadata = false;
    }
    QString error;
    if (fault == QLatin1String("clash")) {
        QImage image = other.SaveToPaletteImage(true, true, true, 0, 0)->copy();
        // Nothing is wrong with this file on its own. Day one and Day/one both become Day-one, so
        // the clash shows only when the set is read as a whole, and read() is not tried here.
        VariantNameChunk::stamp(image, QStringLiteral("Day/one"));
        QVERIFY(saveImageFile(image, variantFile, &error));
    } else {
        QImage image = *RecolorSetWriter(other, settings).paletteImage(true);
        const QString name = fault == QLatin1String("hash") ? QStringLiteral("Recolor_Night_p0A1B2C3D.png")
                                                            : QFileInfo(variantFile).fileName();
        QVERIFY(saveImageFile(image, QDir(out).filePath(name), &error));
        try {
            VariantFiles::read(palette, QDir(out).filePath(name));
            QFAIL("An unfit recolor palette was read.");
        } catch (const FileError& refusal) {
            QCOMPARE(refusal.fileName(), QDir(out).filePath(name));
            // The expected words may stand in the message or in its detail, depending on which
            // check refused the file.
            QVERIFY2(refusal.detail().contains(expected) || refusal.text().contains(expected),
                     qPrintable(refusal.text() + ' ' + refusal.detail()));
        }
        // Here the file was saved under another hash, so variantFile does not exist and the checks
        // below, which expect that name, cannot apply.
        if (fault == QLatin1String("hash"))
            return;
    }
    // A refused set must not leave some of its recipes behind in the palette.
    const Recipes before = palette.recipes();
    try {
        VariantFiles::readBeside(palette, original);
        QFAIL("A set with an unfit recolor palette was read.");
    } catch (const FileError& refusal) {
        QCOMPARE(refusal.fileName(), variantFile);
        QVERIFY2(refusal.text().contains(QDir::toNativeSeparators(variantFile)), qPrintable(refusal.text()));
        QVERIFY2(refusal.detail().contains(expected) || refusal.text().contains(expected),
                 qPrintable(refusal.text() + ' ' + refusal.detail()));
    }
    QVERIFY(palette.recipes() == before);
}

void TestVariantFiles::writerRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("recipeCountChange");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one recipe short") << QStringList{"Day", "Night"} << -1 << "3 recipes for the 4 groups";
    QTest::newRow("names alike ignoring case") << QStringList{"Night", "NIGHT"} << 0 << "differ only in case";
    // a b and a/b both become a-b, so the two variants would write to the same files. Night in
    // front shows that the clash is found between later variants too.
    QTest::newRow("names alike in files") << QStringList{"Night", "a b", "a/b"} << 0 << "same file names";
    // A name of blanks alone counts as none, whereas blanks around other text are kept, as the row
    // with dusk shows.
    QTest::newRow("no name") << QStringList{"Day", " "} << 0 << "needs a name";
}

void TestVariantFiles::writerRefusesWhatItCannotWrite()
{
    QFETCH(QStringList, names);
    QFETCH(int, recipeCountChange);
    QFETCH(QString, expected);
    const Palette palette = examplePalette(sprites);
    std::vector<VariantRecipes> variants;
    for (const QString& name : names)
        variants.push_back(VariantRecipes{name, palette.recipes()});
    // Only the last variant is changed: with -1 it keeps 3 recipes for 4 groups, and with 0
    // nothing happens. A check of the first variant alone would miss it.
    variants.back().recipes.resize(std::size_t(palette.GetPaletteGroupCount() + recipeCountChange));
    try {
        // The constructor itself has to throw, so variants that do not fit are refused before any
        // file is written.
        const RecolorSetWriter writer(palette, ExportSettings(), variants);
        QFAIL("The writer took variants it cannot write.");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(expected), error.what());
    }
}

QTEST_GUILESS_MAIN(TestVariantFiles)
#include "tst_variantfiles.moc"
