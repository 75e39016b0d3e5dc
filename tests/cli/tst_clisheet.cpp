// The contact sheet of "recolor --sheet": every sprite in every variant, enlarged, where the sheet's
// layout puts it; the sheet alone without -o; what the option refuses.

#include "CliRunner.h"
#include "common/PixelImages.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Prepares one exported set of two tiny sprites and lets the command line draw sheets from it,
// then reads the resulting images, folders and manifest back. initTestCase() has to succeed first,
// since it fills the palette path, the second variant's recipes and the index images that the
// other slots read. The tests write under names of their own in the shared temporary folder, so
// none relies on another's output. Pictures are searched for in the sheet by their pixels, and
// only their relative places are checked.
class TestCliSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetHoldsEverySpriteInEveryVariant();
    void sheetAloneWritesNothingElse();
    void refusals_data();
    void refusals();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Holds neither -o nor the index images; callers append them. Without --recolor the first
    // variant keeps the palette's own recipes, so the sheet has two columns, Variant-1 and Night.
    QStringList recolorArguments(const QString& name) const
    {
        return {"recolor", "--palette", palette, "--variant", "Night=" + night, "--sheet", path(name)};
    }

    QTemporaryDir dir;
    QString palette;
    QString night;
    // In name order, gem before hero, which the sheet test's list of sprites has to match.
    QStringList indexImages;
};

namespace {

// The top left corner of the first place where the sheet holds exactly the picture, or (-1, -1).
QPoint findIn(const QImage& sheet, const QImage& picture)
{
    // The bounds include the last place that fits: a picture 9 wide in a sheet 20 wide is tried at
    // 0 to 11. A picture larger than the sheet is never compared. Rows come first, so the topmost
    // match wins, then the leftmost.
    for (int top = 0; top + picture.height() <= sheet.height(); ++top)
        for (int left = 0; left + picture.width() <= sheet.width(); ++left)
            if (sheet.copy(left, top, picture.width(), picture.height()) == picture)
                return {left, top};
    return {-1, -1};
}

} // namespace

void TestCliSheet::initTestCase()
{
    QVERIFY(dir.isValid());
    QImage hero(3, 2, QImage::Format_ARGB32);
    const QRgb heroPixels[] = {0xFFC81E1Eu, 0x80C81E1Eu, 0xFF1EB428u, 0x00000000u, 0xFF1428C8u, 0xFFFFFF00u};
    // Row by row: i = 4 lands at column 1, row 1. The same red comes opaque and half transparent,
    // and one pixel is fully transparent, so alpha has to survive the recoloring and the sheet
    // too.
    for (int i = 0; i < 6; ++i)
        hero.setPixel(i % 3, i / 3, heroPixels[i]);
    QImage gem(2, 3, QImage::Format_ARGB32);
    // Both of gem's colors also occur in hero, so the two sprites share palette entries.
    gem.fill(0xFF1EB428u);
    gem.setPixel(1, 2, 0xFF1428C8u);
    QVERIFY(hero.save(path("hero.png")) && gem.save(path("gem.png")));
    QVERIFY(runCli({"export", "--groups", "3", "-q", "-o", path("set"), path("hero.png"), path("gem.png")})
                .exitCode == 0);
    const QDir set(path("set"));
    palette = set.filePath(set.entryList({"Palette_p*.png"}).value(0));
    // Sorting by name makes the order independent of the export's arguments, which name hero
    // first.
    for (const QString& name : set.entryList({"*_indexed_p*.png"}, QDir::Files, QDir::Name))
        indexImages << set.filePath(name);
    QCOMPARE(indexImages.size(), 2);

    // A second variant: the recipes JSON of info with every hue turned a quarter.
    const CliResult info =
        runCli({"info", "--json", set.filePath(set.entryList({"Recolor_p*.png"}).value(0))});
    QCOMPARE(info.exitCode, 0);
    QJsonObject facts = QJsonDocument::fromJson(info.out.toUtf8()).array().at(0).toObject();
    QJsonArray groups = facts.value("groups").toArray();
    // Output that is no JSON ends here as well: parsing gives an empty document, and each lookup
    // after it an empty value.
    QVERIFY(!groups.isEmpty());
    for (int g = 0; g < groups.size(); ++g) {
        // Qt's JSON values are copies, so a change has to be put back level by level: recipe into
        // group, group into groups, groups into facts.
        QJsonObject group = groups[g].toObject();
        QJsonObject recipe = group.value("recipe").toObject();
        // Assigning to a missing key would just add it, and the variant could then look like the
        // first one without an error.
        QVERIFY2(recipe.contains("hueShift"), qPrintable(info.out));
        recipe["hueShift"] = 0.25;
        group["recipe"] = recipe;
        groups[g] = group;
    }
    facts["groups"] = groups;
    night = path("night.json");
    QVERIFY(writeFile(night, QJsonDocument(QJsonArray{facts}).toJson()));
}

void TestCliSheet::sheetHoldsEverySpriteInEveryVariant()
{
    const CliResult result =
        runCli(recolorArguments("sheet.png") + QStringList{"--zoom", "3", "-o", path("out")} + indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QImage sheet = normalized(QImage(path("sheet.png")));
    QVERIFY(!sheet.isNull());

    // The recolored images of the same run, in the sheet's layout: sprites in the order given.
    const QStringList sprites = {"gem", "hero"};
    const QStringList folders = {"Variant-1", "Night"};
    std::vector<std::vector<QImage>> pictures;
    for (const QString& sprite : sprites) {
        pictures.emplace_back();
        for (const QString& folder : folders)
            pictures.back().push_back(
                normalized(QImage(path("out/" + folder + "/" + sprite + "_Recolored.png"))));
    }
    // If the recipes changed nothing, both columns would look alike and the search would return
    // the same place for both.
    QVERIFY(pictures[0][0] != pictures[0][1]);
    // The labels' size depends on the fonts at hand, so each picture is looked for; the pictures
    // must then stand in a grid: a row per sprite, a column per variant, in the order given.
    std::vector<std::vector<QPoint>> found(2);
    for (int s = 0; s < 2; ++s)
        for (int v = 0; v < 2; ++v) {
            // The factor has to equal the --zoom given above: hero, 3 by 2, is looked for as 9 by
            // 6 pixels.
            const QPoint at = findIn(sheet, enlarged(pictures[std::size_t(s)][std::size_t(v)], 3));
            QVERIFY2(at.x() >= 0,
                     qPrintable(QStringLiteral("%1 in %2 not found").arg(sprites[s], folders[v])));
            found[std::size_t(s)].push_back(at);
        }
    for (int s = 0; s < 2; ++s) {
        const QSize size = pictures[std::size_t(s)][0].size() * 3;
        QCOMPARE(found[std::size_t(s)][0].y(), found[std::size_t(s)][1].y());
        // Columns may not overlap: with hero 9 pixels wide, Night starts at least 9 pixels right
        // of Variant-1.
        QVERIFY(found[std::size_t(s)][0].x() + size.width() <= found[std::size_t(s)][1].x());
    }
    // Gem is 3 high, 9 enlarged, so hero's row starts at least 9 pixels below the top of gem's.
    for (int v = 0; v < 2; ++v)
        QVERIFY(found[0][std::size_t(v)].y() + pictures[0][0].height() * 3 <= found[1][std::size_t(v)].y());
}

void TestCliSheet::sheetAloneWritesNothingElse()
{
    const QString manifest = path("alone.json");
    // Nothing here creates the folder "alone", so the run has to. The manifest lies outside it and
    // does not disturb the listing below.
    const CliResult result =
        runCli(recolorArguments("alone/sheet.png") + QStringList{"--manifest", manifest} + indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Folders are listed too, so a variant's folder of recolored images would show up.
    QCOMPARE(QDir(path("alone")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList({"sheet.png"}));
    const QJsonArray written =
        QJsonDocument::fromJson(fileBytes(manifest)).object().value("written").toArray();
    QCOMPARE(written.size(), 1);
    QCOMPARE(QFileInfo(written[0].toString()).fileName(), QStringLiteral("sheet.png"));
}

void TestCliSheet::refusals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // INDEX, OUT and S.png are placeholders that refusals() replaces by real paths. The zoom rows
    // expect exit code 2, the sheet that would replace an input expects 1; an index image's name
    // contains "indexed", so an error that names the file matches.
    QTest::newRow("zoom without sheet") << QStringList{"--zoom", "2", "-o", "OUT"} << 2 << "--sheet";
    QTest::newRow("zoom out of range") << QStringList{"--sheet", "S.png", "--zoom", "17"} << 2 << "zoom";
    QTest::newRow("sheet over an input") << QStringList{"--sheet", "INDEX"} << 1 << "indexed";
}

void TestCliSheet::refusals()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    options.replaceInStrings(QStringLiteral("INDEX"), indexImages.first());
    options.replaceInStrings(QStringLiteral("OUT"), path("refused"));
    options.replaceInStrings(QStringLiteral("S.png"), path("refused.png"));
    const QByteArray before = fileBytes(indexImages.first());
    // The original palette serves as recolor palette as well, which leaves the row's options as
    // the reason to refuse.
    const CliResult result =
        runCli(QStringList{"recolor", "--palette", palette, "--recolor", palette} + options + indexImages);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(fileBytes(indexImages.first()), before);
    // Counts for the row with zoom 17, the one that names this file.
    QVERIFY(!QFileInfo::exists(path("refused.png")));
}

QTEST_GUILESS_MAIN(TestCliSheet)
#include "tst_clisheet.moc"
