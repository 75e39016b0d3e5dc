// Recolor variants on the command line: --variant NAME=FILE of export and recolor gives what
// separate runs with --recolor give, under each variant's names; the recipes JSON of info gives a
// recolor palette back; names that clash and files that do not fit are refused.

#include "CliRunner.h"
#include "CliSprites.h"
#include "common/Recipes.h"
#include "model/Palette.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using CliSprites::spriteA;
using CliSprites::spriteB;

// Exports two sprites once as a base set, writes two recolor palettes for it, and then checks runs
// with several variants against runs that apply one recolor palette each. initTestCase() fills the
// base folder, the hash in its file names and the two palettes, and the other slots only read
// these. Most tests go through exported(), which starts from a removed folder, so files of an
// earlier run can't make a comparison pass. Files are compared byte for byte where they should be
// identical, and as images where a stored variant name may differ.
class TestCliVariants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void exportVariantsAreSeparateRuns();
    void recolorVariantsAreSeparateRuns();
    void recipesJsonGivesThePaletteBack_data();
    void recipesJsonGivesThePaletteBack();
    void firstVariantKeepsItsName();
    void unfitFilesAreRefused_data();
    void unfitFilesAreRefused();
    void namesThatClashAreRefused_data();
    void namesThatClashAreRefused();
    void variantFilesAreTheToolsOwn();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // The first file of the base set whose name contains the pattern. Without a match the name is
    // empty and the result is no file's path, so the caller's read or run fails.
    QString inBase(const QString& pattern) const
    {
        return QDir(base).filePath(filesIn(base).filter(pattern).value(0));
    }
    QStringList indexImages() const
    {
        QStringList files;
        for (const QString& name : filesIn(base).filter("_indexed_p"))
            files << QDir(base).filePath(name);
        return files;
    }
    // Exports the sprites into a fresh folder with these options; the folder.
    QString exported(const QString& name, const QStringList& options);

    QTemporaryDir dir;
    // Exported without any variant or recipes, but with recolored images; it is the reference for
    // every untouched first variant.
    QString base;
    // The part of the file names that the set's palettes and index images share; expected names
    // are built from it.
    QString hash;
    // Recolor palettes of the base set, each the recipes of one variant.
    QString night;
    QString ghost;
};

QString TestCliVariants::exported(const QString& name, const QStringList& options)
{
    const QString folder = path(name);
    // The folder is removed whole, so what it holds afterwards comes from this run alone. Data
    // rows that reuse a name depend on that.
    QDir(folder).removeRecursively();
    const CliResult result = runCli(QStringList{"export", "--groups", "3", "-o", folder} + options +
                                    QStringList{path("a.png"), path("b.png")});
    if (result.exitCode != 0)
        qWarning("%s", qPrintable(result.err));
    // Failure gives an empty string, after the tool's own message was printed as a warning;
    // callers check isEmpty() before they use the folder.
    return result.exitCode == 0 ? folder : QString();
}

void TestCliVariants::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(spriteA().save(path("a.png")));
    QVERIFY(spriteB().save(path("b.png")));
    base = exported("base", {"--recolored"});
    QVERIFY(!base.isEmpty());
    // "Palette_p" has 9 characters and the hash 8: "Palette_p0123abcd.png" gives "0123abcd".
    hash = QFileInfo(inBase("Palette_p")).fileName().mid(9, 8);

    // Each as the window writes a recolor palette of the set after editing its recipes.
    Palette palette;
    PaletteImageFile::readOriginalPalette(palette, inBase("Palette_p"));
    QCOMPARE(palette.GetPaletteGroupCount(), 3);
    // Returns the file's path, or an empty string when the report has errors. Each call needs
    // three recipes, one for each group checked above.
    const auto write = [&](const QString& folder, const std::vector<PaletteGroupRemapParams>& recipes) {
        // One palette object serves both calls. Every group is set anew, so nothing of night's
        // recipes is left in ghost.
        for (int g = 0; g < 3; ++g)
            palette.GetPaletteGroup(g)->SetRemapParams(recipes[std::size_t(g)]);
        // Both files get the same name, Recolor_p and the hash, and therefore need a folder each.
        QDir().mkpath(path(folder));
        const QString file = QDir(path(folder)).filePath(QStringLiteral("Recolor_p%1.png").arg(hash));
        WriteReport report;
        RecolorSetWriter(palette, ExportSettings()).writePalette(true, file, report);
        return report.ok() ? file : QString();
    };
    night = write("night", {recipe(0.5f, 0.8f), recipe(0.25f), recipe(-0.1f, 0.0f, 0.3f, 1.0f, 1.2f, 1.0f)});
    ghost = write("ghost", {recipe(0.0f), recipe(0.1f, 1.0f, true), recipe(0.3f, 0.6f)});
    QVERIFY(!night.isEmpty() && !ghost.isEmpty());
}

void TestCliVariants::exportVariantsAreSeparateRuns()
{
    // The second name has a blank and a slash; each becomes a hyphen in names of files and
    // folders, giving Ghost-Town-2.
    const QString both = exported(
        "both", {"--recolored", "--variant", "Night=" + night, "--variant", "Ghost Town/2=" + ghost});
    // With --recolor the recipes go to the first variant. As it is the only one, its recolored
    // images lie directly in the export folder, without a variant folder.
    const QString alone1 = exported("alone1", {"--recolored", "--recolor", night});
    const QString alone2 = exported("alone2", {"--recolored", "--recolor", ghost});
    QVERIFY(!both.isEmpty() && !alone1.isEmpty() && !alone2.isEmpty());

    const QString recolor = QStringLiteral("Recolor_p%1.png").arg(hash);
    // Filtering by the hash keeps the palettes and index images and drops a_Recolored.png and
    // b_Recolored.png, which move into variant folders once there are several variants.
    QStringList expectedFiles = filesIn(base).filter("_p" + hash);
    expectedFiles << QStringLiteral("Recolor_Ghost-Town-2_p%1.png").arg(hash)
                  << QStringLiteral("Recolor_Night_p%1.png").arg(hash);
    // Comparing lists depends on order, and the two names were added at the end.
    expectedFiles.sort();
    QCOMPARE(filesIn(both), expectedFiles);
    // The first variant, untouched, and the index images are the files of a run without variants.
    for (const QString& name : filesIn(base).filter("_p" + hash))
        QVERIFY2(fileBytes(QDir(both).filePath(name)) == fileBytes(QDir(base).filePath(name)),
                 qPrintable(name + " differs"));

    const QStringList recolored{"a_Recolored.png", "b_Recolored.png"};
    const QList<QPair<QString, QString>> variants{
        {"Variant-1", base}, {"Night", alone1}, {"Ghost-Town-2", alone2}};
    // Pairs the variant's folder in the joint run with the folder of the run that had these
    // recipes alone.
    for (const auto& [part, alone] : variants) {
        const QString folder = QDir(both).filePath(part);
        QCOMPARE(filesIn(folder), recolored);
        for (const QString& name : recolored)
            QVERIFY2(fileBytes(QDir(folder).filePath(name)) == fileBytes(QDir(alone).filePath(name)),
                     qPrintable(part + '/' + name + " differs"));
        // The first variant's palette has no variant in its file name, and its bytes were compared
        // with the base above.
        if (part == QLatin1String("Variant-1"))
            continue;
        // Only pixels are compared here: the palette of a named variant carries that name in the
        // file, so the bytes may differ from those of the unnamed run.
        QCOMPARE(QImage(QDir(both).filePath(QStringLiteral("Recolor_%1_p%2.png").arg(part, hash))),
                 QImage(QDir(alone).filePath(recolor)));
    }
}

void TestCliVariants::recolorVariantsAreSeparateRuns()
{
    const QString palette = inBase("Palette_p");
    // Gives the folder on success and the error text otherwise. The isDir() check below then fails
    // for the text and prints it as its message.
    const auto recolorInto = [&](const QString& name, const QStringList& options) {
        const QString folder = path(name);
        QDir(folder).removeRecursively();
        const CliResult result =
            runCli(QStringList{"recolor", "--palette", palette, "-o", folder} + options + indexImages());
        return result.exitCode == 0 ? folder : result.err;
    };
    // Without --recolor the first variant has the untouched recipes.
    const QString both = recolorInto("rboth", {"--variant", "Night=" + night, "--variant", "ghost=" + ghost});
    // The base set's recolor palette holds untouched recipes, so this run shows what Variant-1 has
    // to look like.
    const QString first = recolorInto("rfirst", {"--recolor", inBase("Recolor_p")});
    const QString alone1 = recolorInto("ralone1", {"--recolor", night});
    const QString alone2 = recolorInto("ralone2", {"--recolor", ghost});
    for (const QString& folder : {both, first, alone1, alone2})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));

    // With several variants no file lies at the top, only one folder per variant. The names sort
    // by character code, which puts "ghost" after the capitals.
    QCOMPARE(filesIn(both), QStringList());
    QCOMPARE(QDir(both).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Night", "Variant-1", "ghost"}));
    const QList<QPair<QString, QString>> variants{{"Variant-1", first}, {"Night", alone1}, {"ghost", alone2}};
    for (const auto& [part, alone] : variants) {
        // The lists are compared first because the loop walks only the files of the separate run
        // and would miss a surplus one.
        QCOMPARE(filesIn(QDir(both).filePath(part)), filesIn(alone));
        for (const QString& name : filesIn(alone))
            QVERIFY2(fileBytes(QDir(both).filePath(part + '/' + name)) ==
                         fileBytes(QDir(alone).filePath(name)),
                     qPrintable(part + '/' + name + " differs"));
    }
}

void TestCliVariants::recipesJsonGivesThePaletteBack_data()
{
    QTest::addColumn<bool>("besideItsOriginal");
    QTest::newRow("read with its original palette") << true;
    // Alone, info reads its own groups and recipes from its layout.
    QTest::newRow("read alone") << false;
}

void TestCliVariants::recipesJsonGivesThePaletteBack()
{
    QFETCH(bool, besideItsOriginal);
    const QString variants = exported("json", {"--variant", "Ghost=" + ghost});
    QVERIFY(!variants.isEmpty());
    QString described = QDir(variants).filePath(QStringLiteral("Recolor_Ghost_p%1.png").arg(hash));
    // The copy goes to a folder without the original palette, so info can't find one beside it.
    if (!besideItsOriginal) {
        QDir().mkpath(path("lonely"));
        const QString lonely = QDir(path("lonely")).filePath(QFileInfo(described).fileName());
        // QFile::copy() does not overwrite; an existing file would make it fail.
        QFile::remove(lonely);
        QVERIFY(QFile::copy(described, lonely));
        described = lonely;
    }
    const CliResult info = runCli({"info", "--json", described});
    QVERIFY2(info.exitCode == 0, qPrintable(info.err));
    const QJsonObject facts = QJsonDocument::fromJson(info.out.toUtf8()).array()[0].toObject();
    QCOMPARE(facts["variant"].toString(), QStringLiteral("Ghost"));
    // Proves that the row took the intended way, as both ways should give the same recipes.
    QCOMPARE(facts["originalUsed"].toBool(), besideItsOriginal);
    const QString json = path("ghost.json");
    // The output of info is stored as it is and used as a variant file, with no editing in
    // between.
    QVERIFY(writeFile(json, info.out.toUtf8()));

    // The same variant name as in the first export, so that file names and stored name agree.
    // Equal bytes then mean that no recipe value lost precision on its way through JSON.
    const QString again = exported("jsonagain", {"--variant", "Ghost=" + json});
    QVERIFY(!again.isEmpty());
    for (const QString& name : filesIn(variants))
        QVERIFY2(fileBytes(QDir(again).filePath(name)) == fileBytes(QDir(variants).filePath(name)),
                 qPrintable(name + " differs"));
}

void TestCliVariants::firstVariantKeepsItsName()
{
    // The escapes are the two UTF-8 bytes of one letter, a with two dots. Decoded it is a single
    // character, so file names show a single hyphen for it: D-mmerung.
    const QString variants = exported("named", {"--variant", QString::fromUtf8("D\xc3\xa4mmerung=") + night});
    QVERIFY(!variants.isEmpty());
    const QString named = QDir(variants).filePath(QStringLiteral("Recolor_D-mmerung_p%1.png").arg(hash));

    // Given as --recolor, its name goes with it: the first variant's palette carries it and its
    // recolored images' folder is named by it.
    const QString again =
        exported("namedfirst", {"--recolor", named, "--recolored", "--variant", "Ghost=" + ghost});
    QVERIFY(!again.isEmpty());
    QCOMPARE(QDir(again).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"D-mmerung", "Ghost"}));
    // The file is called Recolor_p and the hash only, so the name with its special letter has to
    // come from inside the file, not from the file name.
    CliResult info = runCli({"info", QDir(again).filePath(QStringLiteral("Recolor_p%1.png").arg(hash))});
    QVERIFY2(info.out.contains(QString::fromUtf8("  variant: D\xc3\xa4mmerung\n")), qPrintable(info.out));
    // Compared as images, since this file carries a name and night was written without one.
    QCOMPARE(QImage(QDir(again).filePath(QStringLiteral("Recolor_p%1.png").arg(hash))), QImage(night));

    // Unnamed, the first variant is shown by its default name.
    info = runCli({"info", inBase("Recolor_p")});
    QVERIFY2(info.out.contains("  variant: Variant 1\n"), qPrintable(info.out));
    // An original palette belongs to no variant, so info prints no such line for it.
    info = runCli({"info", inBase("Palette_p")});
    QVERIFY2(!info.out.contains("variant:"), qPrintable(info.out));
}

void TestCliVariants::unfitFilesAreRefused_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // The first two rows export with 2 groups against recipes for 3. The last two use the fitting
    // number, so that only the file's content is wrong.
    QTest::newRow("recipes JSON of three groups") << 2 << "json"
                                                  << "It describes 3 groups, where the palette has 2.";
    QTest::newRow("recolor palette of three groups")
        << 2 << "palette"
        << "It holds recipes for 3 groups, where the palette has 2.";
    // The file is called notes.png, yet the message speaks of JSON: the kind is told by the
    // content, not by the ending.
    QTest::newRow("neither PNG nor JSON") << 3 << "text"
                                          << "It is not JSON";
    QTest::newRow("a sprite") << 3 << "sprite"
                              << "It holds no recipes";
}

void TestCliVariants::unfitFilesAreRefused()
{
    QFETCH(int, groups);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    // Stays as it is for the "palette" row; the others replace it.
    QString given = night;
    if (file == QLatin1String("json")) {
        const CliResult info = runCli({"info", "--json", night});
        // The recipes as info describes them, three groups like the palette they come from.
        given = path("night.json");
        QVERIFY(writeFile(given, info.out.toUtf8()));
    } else if (file == QLatin1String("text")) {
        given = path("notes.png");
        QVERIFY(writeFile(given, "not a palette\n"));
    } else if (file == QLatin1String("sprite")) {
        given = path("a.png");
    }
    const QString out = path("unfit");
    // Without this a folder from an earlier row could make the last check fail.
    QDir(out).removeRecursively();
    const CliResult result = runCli({"export", "--groups", QString::number(groups), "-o", out, "--variant",
                                     "Night=" + given, path("a.png"), path("b.png")});
    QCOMPARE(result.exitCode, 1);
    // Messages show paths with the platform's separators, backslashes on Windows, while Qt's own
    // paths use slashes.
    QVERIFY2(result.err.contains(QDir::toNativeSeparators(given)), qPrintable(result.err));
    QVERIFY2(result.err.contains(expected), qPrintable(result.err));
    // The variant file is checked before anything is written: not even the output folder may
    // appear.
    QVERIFY(!QFileInfo::exists(out));
}

void TestCliVariants::namesThatClashAreRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    // The first variant is not named in the options, but its default name "Variant 1" is taken all
    // the same. @night and @ghost stand for the two recolor palettes and are filled in by the
    // test.
    QTest::newRow("the first variant's name in other case")
        << "export" << QStringList{"--variant", "variant 1=@night"}
        << "The name \"variant 1\" is taken by the variant \"Variant 1\"";
    QTest::newRow("two alike ignoring case")
        << "export" << QStringList{"--variant", "Night=@night", "--variant", "NIGHT=@ghost"}
        << "The name \"NIGHT\" is taken by the variant \"Night\"";
    // The names differ, so the check for equal names lets them pass; but blank and slash both
    // become a hyphen, and the two variants would write to the same files.
    QTest::newRow("alike in file names")
        << "export" << QStringList{"--variant", "a b=@night", "--variant", "a/b=@ghost"}
        << "The names \"a/b\" and \"a b\" would give the same file names (\"a-b\")";
    // A name of blanks counts as none.
    QTest::newRow("blanks") << "export" << QStringList{"--variant", "  =@night"} << "A variant needs a name.";
    QTest::newRow("recolor, two alike")
        << "recolor" << QStringList{"--recolor", "@night", "--variant", "x=@night", "--variant", "X=@ghost"}
        << "The name \"X\" is taken by the variant \"x\"";
}

void TestCliVariants::namesThatClashAreRefused()
{
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    for (QString& option : options)
        option.replace("@night", night).replace("@ghost", ghost);
    const QString out = path("clash");
    QDir(out).removeRecursively();
    // Each command gets the inputs it needs to succeed, so that the names are the only reason to
    // refuse: export the sprites, recolor the palette with its index images.
    const QStringList inputs = command == QLatin1String("export")
                                   ? QStringList{"--groups", "3", path("a.png"), path("b.png")}
                                   : QStringList{"--palette", inBase("Palette_p")} + indexImages();
    const CliResult result = runCli(QStringList{command, "-o", out} + options + inputs);
    // The same code as for files that do not fit, although the clash can be seen from the options
    // alone.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(expected), qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(out));
}

void TestCliVariants::variantFilesAreTheToolsOwn()
{
    const QString out = exported("own", {"--recolored", "--variant", "Night=" + night});
    QVERIFY(!out.isEmpty());
    const QString variantPalette = QDir(out).filePath(QStringLiteral("Recolor_Night_p%1.png").arg(hash));
    // Kept to show later that the second run left the file alone.
    const QByteArray before = fileBytes(variantPalette);

    // Its own outputs, the variant's recolor palette and recolored images among them, are no
    // sprites; and the variant's palette, read again, is not written over.
    QStringList everything{path("a.png"), path("b.png")};
    // Takes the palettes and index images at the top of the folder. The listing does not reach
    // into the variant folders, so one image from each is added by hand.
    for (const QString& name : filesIn(out))
        everything << QDir(out).filePath(name);
    everything << QDir(out).filePath("Night/a_Recolored.png")
               << QDir(out).filePath("Variant-1/b_Recolored.png");
    const QString manifest = path("own.json");
    // Writes into the same folder again while Night's recipes are read from the very file that
    // Night's palette would be written to.
    const CliResult result =
        runCli(QStringList{"export", "--groups", "3", "--recolored", "-o", out, "--manifest", manifest,
                           "--variant", "Night=" + variantPalette} +
               everything);
    // One file not written is enough for exit code 1, even though the others are.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains("Left out"), qPrintable(result.err));
    // The comma after the path finds it within a list of several files.
    QVERIFY2(result.err.contains(QDir::toNativeSeparators(variantPalette) + ", "), qPrintable(result.err));
    QVERIFY2(result.err.contains("Did not write " + QDir::toNativeSeparators(variantPalette)),
             qPrintable(result.err));
    QCOMPARE(fileBytes(variantPalette), before);

    // Everything else was written, as the manifest lists.
    const QJsonObject written = QJsonDocument::fromJson(fileBytes(manifest)).object();
    QStringList listed;
    for (const QJsonValue& file : written["written"].toArray())
        listed << QFileInfo(file.toString()).fileName();
    listed.sort();
    QStringList expected = filesIn(out);
    // The palette still lies in the folder from the first run, but the second did not write it.
    expected.removeOne(QFileInfo(variantPalette).fileName());
    // The manifest's entries are reduced to file names, so each recolored image appears twice,
    // once from Variant-1 and once from Night.
    expected << "a_Recolored.png"
             << "a_Recolored.png"
             << "b_Recolored.png"
             << "b_Recolored.png";
    expected.sort();
    QCOMPARE(listed, expected);
    const QJsonArray failed = written["failed"].toArray();
    QCOMPARE(failed.size(), 1);
    // The manifest keeps the path with slashes, unlike the messages above.
    QCOMPARE(failed[0].toObject()["file"].toString(), variantPalette);
}

QTEST_GUILESS_MAIN(TestCliVariants)
#include "tst_clivariants.moc"
