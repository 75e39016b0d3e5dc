// tintwerk-cli as a build trusts it: it never writes over a file it reads nor replaces one
// unasked, takes none of its own outputs for sprites, tells what it wrote (--manifest), checks
// without writing (index --check), indexes in parallel exactly as one at a time, and says when a
// palette given to it changes the set's hash or belongs to another grouping.

#include "CliRunner.h"
#include "common/PixelImages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

namespace {

// Five visible colors in a 3 by 2 image, plus a fourth pixel with alpha 0. That pixel's color
// bits, 123456, must not count as a palette color; spriteWithForeignColors() relies on this.
QImage spriteA()
{
    return imageOf({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00123456u, 0xFFFFFF00u, 0xFF000000u}, 3);
}

// Green is the one color shared with spriteA(), so the two together have eight visible colors:
// five from A and three that only B has. The expected counts in the palette tests follow from
// this.
QImage spriteB()
{
    return imageOf({0xFF00FFFFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFF102030u}, 2);
}

// Red is in A; the other two visible colors are in neither A nor B.
QImage spriteWithForeignColors()
{
    // 123456 is opaque here but fully transparent in A, so it still counts as foreign. ABCDEF is
    // half transparent and counts too, which gives the "2 color(s)" that the messages are expected
    // to name.
    return imageOf({0xFFFF0000u, 0xFF123456u, 0x80ABCDEFu});
}

// What a file holds and when it was last changed, for telling that nothing touched it.
struct FileState
{
    QByteArray bytes;
    QDateTime modified;
    // Both parts must agree. A file rewritten with identical bytes passes the first comparison,
    // and only its modification time can give the write away.
    bool operator==(const FileState& other) const
    {
        return bytes == other.bytes && modified == other.modified;
    }
};

// The map is keyed by bare file name, so two folders or two moments can be compared with ==, and a
// file added or removed shows up as well as a changed one. keys() comes out sorted by name.
QMap<QString, FileState> statesIn(const QString& folder)
{
    QMap<QString, FileState> states;
    for (const QString& name : filesIn(folder)) {
        const QString file = QDir(folder).filePath(name);
        states.insert(name, {fileBytes(file), QFileInfo(file).lastModified()});
    }
    return states;
}

// The hash in the name of the folder's original palette.
QString hashIn(const QString& folder)
{
    // "Palette_p" is 9 characters long, so for Palette_p1a2b3c4d.png the 8 characters from index 9
    // are 1a2b3c4d. With no such file, value(0) gives an empty string and so does this function;
    // callers can test for that.
    return filesIn(folder).filter(QStringLiteral("Palette_p")).value(0).mid(9, 8);
}

// Fills the placeholders of a table row: {name} by its value; {all} stands for every file of
// {dir}, each an argument of its own.
QStringList filled(const QStringList& arguments, const QMap<QString, QString>& values)
{
    QStringList result;
    for (const QString& argument : arguments) {
        // Only an argument that is exactly {all} is expanded, and the folder is listed at the time
        // of the call. A command filled again after a run therefore also gets the files that run
        // wrote.
        if (argument == QLatin1String("{all}")) {
            for (const QString& name : filesIn(values.value(QStringLiteral("dir"))))
                result << QDir(values.value(QStringLiteral("dir"))).filePath(name);
            continue;
        }
        QString text = argument;
        // The braces are part of what is replaced, so the key R leaves {R2} alone. A placeholder
        // with no value in the map stays in the text as it is, which makes a forgotten insert show
        // up in the arguments or the expected message.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
        result << text;
    }
    return result;
}

} // namespace

// Qt Test runs initTestCase() first, then each test slot once per row of the _data slot that
// shares its name. All tests share one temporary folder: the sprites at its top are only read
// after initTestCase(), while each test works in subfolders under names of its own, made anew for
// every row. A new test should keep to that, or the rows begin to depend on each other.
class TestCliSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void neverWritesOverAnInput_data();
    void neverWritesOverAnInput();
    void manifestListsTheRun_data();
    void manifestListsTheRun();
    void checkWritesNothing_data();
    void checkWritesNothing();
    void jobsGiveWhatOneAtATimeGives();
    void spritesOfOneNameAreRefused_data();
    void spritesOfOneNameAreRefused();
    void paletteThatChangesTheHashIsTold_data();
    void paletteThatChangesTheHashIsTold();
    void recolorPaletteOfAnotherGrouping_data();
    void recolorPaletteOfAnotherGrouping();

private:
    // Only joins the name to the temporary folder; the file need not exist. Several tests use
    // path("missing.png") as a sprite that is never made.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // A fresh folder holding a.png and b.png, exported into itself in three groups.
    QString exportedSprites(const QString& name);
    // The placeholders of a folder made by exportedSprites().
    static QMap<QString, QString> valuesOf(const QString& folder);

    // QTemporaryDir removes the folder and everything in it when the test object is destroyed, so
    // nothing needs cleaning up by hand.
    QTemporaryDir dir;
};

void TestCliSafety::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip all the test functions, so they can
    // count on the folder and the three sprites being there.
    QVERIFY(dir.isValid());
    QVERIFY(spriteA().save(path("a.png")));
    QVERIFY(spriteB().save(path("b.png")));
    QVERIFY(spriteWithForeignColors().save(path("foreign.png")));
}

QString TestCliSafety::exportedSprites(const QString& name)
{
    // The sprites are copied rather than used in place, so that a command which did write over its
    // input would spoil only this folder. The copies in the shared folder stay good for comparing.
    const QString folder = freshFolder(dir.path(), name);
    for (const QString& sprite : {QStringLiteral("a.png"), QStringLiteral("b.png")})
        QFile::copy(path(sprite), QDir(folder).filePath(sprite));
    // Afterwards the folder holds six files: the two sprites, Palette_p and Recolor_p with the
    // hash, and one index image for each sprite. The "Left out 4 file(s)" of later rows is these
    // six less the two sprites.
    const CliResult result = runCli({"export", "-q", "--groups", "3", "-o", folder,
                                     QDir(folder).filePath("a.png"), QDir(folder).filePath("b.png")});
    // QVERIFY and QCOMPARE return without a value on failure, so they cannot be used in a function
    // that returns a QString. A failed export is only warned about here; the caller notices it by
    // an empty hash or by its own checks.
    if (result.exitCode != 0)
        qWarning("%s", qPrintable(result.err));
    return folder;
}

QMap<QString, QString> TestCliSafety::valuesOf(const QString& folder)
{
    // After a failed export the hash is empty, and P and R then name files that don't exist.
    const QString hash = hashIn(folder);
    return {{QStringLiteral("dir"), folder},
            {QStringLiteral("hash"), hash},
            {QStringLiteral("P"), QDir(folder).filePath("Palette_p" + hash + ".png")},
            {QStringLiteral("R"), QDir(folder).filePath("Recolor_p" + hash + ".png")}};
}

void TestCliSafety::neverWritesOverAnInput_data()
{
    // "a.png>c.png" copies and "a.png>" removes. The changes are made after the export and before
    // the state to compare with is taken, so they are not mistaken for the command's doing.
    QTest::addColumn<QStringList>("changes");   // first: "from>to" copies, "name>" removes a file
    QTest::addColumn<QStringList>("arguments"); // {dir}: the exported folder; {all}: its files
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages"); // each must appear on standard error
    QTest::addColumn<QStringList>("added");    // files it holds afterwards besides those before the run
    QTest::addColumn<QStringList>("replaced"); // sprites that may change, to their own pixels

    // These are still templates: {dir} and {hash} are filled in by the test function, since the
    // export that decides the hash has not run when the rows are built.
    const QString indexA = "{dir}/a_indexed_p{hash}.png";
    const QString indexB = "{dir}/b_indexed_p{hash}.png";
    QTest::newRow("export into its own folder again")
        << QStringList() << QStringList{"export", "--groups", "3", "-o", "{dir}", "{all}"} << 1 << 0
        << QStringList{"Left out 4 file(s) named as tintwerk-cli's own output, not taken for sprites: "
                       "{dir}/Palette_p{hash}.png, {dir}/Recolor_p{hash}.png, " +
                       indexA + ", " + indexB + "."}
        << QStringList() << QStringList();
    // The contact sheet is a plain copy of sprite A, so nothing but its name can have it left out.
    // It raises the count from four to five.
    QTest::newRow("export beside a contact sheet")
        << QStringList{"a.png>ContactSheet_p{hash}.png"}
        << QStringList{"export", "--groups", "3", "-o", "{dir}", "{all}"} << 1 << 0
        << QStringList{"Left out 5 file(s)", "{dir}/ContactSheet_p{hash}.png"} << QStringList()
        << QStringList();
    // The first run creates the two recolored images and the second, given {all} anew, finds them
    // among its arguments: four files of the export plus these two make six. Only the last run's
    // status and messages are checked.
    QTest::newRow("export with recolored images twice")
        << QStringList() << QStringList{"export", "--groups", "3", "--recolored", "-o", "{dir}", "{all}"} << 2
        << 0 << QStringList{"Left out 6 file(s)", "{dir}/a_Recolored.png", "{dir}/b_Recolored.png"}
        << QStringList{"a_Recolored.png", "b_Recolored.png"} << QStringList();
    QTest::newRow("index its own folder")
        << QStringList() << QStringList{"index", "--palette", "{P}", "-o", "{dir}", "{all}"} << 1 << 0
        << QStringList{"Left out 4 file(s)"} << QStringList() << QStringList();
    // c_indexed stands between the two whose sprites already exist. c.png must be written although
    // a.png was refused before it, and b.png must still be reported after it: one refusal fails
    // the command but does not end it.
    QTest::newRow("decode into the sprites' folder")
        << QStringList{"a_indexed_p{hash}.png>c_indexed_p{hash}.png"}
        << QStringList{"decode", "--palette", "{P}", "-o", "{dir}", indexA, "{dir}/c_indexed_p{hash}.png",
                       indexB}
        << 1 << 1
        << QStringList{"Did not write {dir}/a.png: the file exists; --force replaces it.",
                       "Did not write {dir}/b.png: the file exists; --force replaces it."}
        << QStringList{"c.png"} << QStringList();
    // Here a.png and b.png are outputs that exist but are not read by the command, so --force may
    // replace them. They are listed under "replaced" because a newly encoded PNG may have other
    // bytes for the same pixels.
    QTest::newRow("decode into the sprites' folder with --force")
        << QStringList()
        << QStringList{"decode", "--force", "--palette", "{P}", "-o", "{dir}", indexA, indexB} << 1 << 0
        << QStringList() << QStringList() << QStringList{"a.png", "b.png"};
    // The output folder is spelled "{dir}/.", so the output path and the input path differ as text
    // but mean one file. The row passes only if the command tells that they are the same file, and
    // --force must not lift the refusal.
    QTest::newRow("decode over one of its inputs, even with --force")
        << QStringList()
        << QStringList{"decode", "--force", "--palette", "{P}", "-o", "{dir}/.", indexA, "{dir}/a.png"} << 1
        << 1
        << QStringList{"Did not write {dir}/./a.png: it would replace {dir}/a.png, which this command reads."}
        << QStringList() << QStringList();
    // The index images are still written, as before.
    QTest::newRow("export over its own palettes")
        << QStringList{"a_indexed_p{hash}.png>", "b_indexed_p{hash}.png>"}
        << QStringList{"export", "--palette", "{P}",         "--recolor",  "{R}",
                       "-o",     "{dir}",     "{dir}/a.png", "{dir}/b.png"}
        << 1 << 1
        << QStringList{"Did not write {dir}/Palette_p{hash}.png: it is one of the files this command reads.",
                       "Did not write {dir}/Recolor_p{hash}.png: it is one of the files this command reads."}
        << QStringList{"a_indexed_p{hash}.png", "b_indexed_p{hash}.png"} << QStringList();
    // Both arguments are left out by name, and with no sprite remaining the command must fail
    // instead of writing a palette of nothing.
    QTest::newRow("export of nothing but its own output")
        << QStringList() << QStringList{"export", "-o", "{dir}", "{P}", "{R}"} << 1 << 1
        << QStringList{"Left out 2 file(s)", "no sprites are left"} << QStringList() << QStringList();
    // The index image named a_Recolored.png is both an input and the output that a_indexed would
    // give. That output is refused, while the input itself is still recolored, into
    // a_Recolored_Recolored.png.
    QTest::newRow("recolor over one of its index images")
        << QStringList{"a_indexed_p{hash}.png>a_Recolored.png"}
        << QStringList{"recolor",   "--palette", "{P}",
                       "--recolor", "{R}",       "-o",
                       "{dir}",     indexA,      "{dir}/a_Recolored.png"}
        << 1 << 1
        << QStringList{"Did not write {dir}/a_Recolored.png: it is one of the files this command reads."}
        << QStringList{"a_Recolored_Recolored.png"} << QStringList();
    // The manifest path is held to the same rule as the images: b.png is read as a sprite, so it
    // must keep its bytes.
    QTest::newRow("manifest over one of its sprites")
        << QStringList()
        << QStringList{"index", "--palette", "{P}", "-o", "{dir}", "--manifest", "{dir}/b.png", "{dir}/b.png"}
        << 1 << 1 << QStringList{"Did not write {dir}/b.png: it is one of the files this command reads."}
        << QStringList() << QStringList();
}

void TestCliSafety::neverWritesOverAnInput()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, arguments);
    QFETCH(int, runs);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, added);
    QFETCH(QStringList, replaced);

    const QString folder = exportedSprites("own");
    const QMap<QString, QString> values = valuesOf(folder);
    QVERIFY(!values.value("hash").isEmpty());
    // Two states are kept. This one is the folder as exported, and tells what a removed index
    // image should look like when it comes back; the one taken after the changes is what the
    // command must preserve.
    const QMap<QString, FileState> exported = statesIn(folder);
    for (const QString& change : filled(changes, values)) {
        // "name>" splits into the name and an empty string, so names[1] exists in both forms and
        // decides between removing and copying.
        const QStringList names = change.split('>');
        if (names[1].isEmpty())
            QVERIFY(QFile::remove(QDir(folder).filePath(names[0])));
        else
            QVERIFY(QFile::copy(QDir(folder).filePath(names[0]), QDir(folder).filePath(names[1])));
    }
    const QMap<QString, FileState> before = statesIn(folder);

    CliResult result;
    for (int run = 0; run < runs; ++run)
        result = runCli(filled(arguments, values));
    QCOMPARE(result.exitCode, status);
    for (const QString& message : filled(messages, values))
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // However many files are left out, they belong in a single notice.
    QVERIFY2(result.err.count("Left out") <= 1, qPrintable(result.err));

    // keys() is sorted but the added names are appended after it, so the whole list is sorted
    // again to match the order of filesIn(). Any file not listed, such as a leftover temporary
    // one, makes the comparison fail.
    QStringList expected = before.keys() + filled(added, values);
    expected.sort();
    QCOMPARE(filesIn(folder), expected);
    // The same hash and the same bytes as before, but for the sprites decoded anew on purpose;
    // files of the export that were removed come back as they were.
    QCOMPARE(hashIn(folder), values.value("hash"));
    // Only names that the export had made can be compared with earlier bytes. For the others, such
    // as c.png, this test checks just that the file is there.
    for (const QString& name : filled(added, values))
        if (exported.contains(name))
            QVERIFY2(fileBytes(QDir(folder).filePath(name)) == exported.value(name).bytes, qPrintable(name));
    // Bytes are compared here, not modification times, because an export into its own folder may
    // write its palettes and index images again as long as they come out the same.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString file = QDir(folder).filePath(it.key());
        if (replaced.contains(it.key()))
            QCOMPARE(normalized(QImage(file)), normalized(QImage(path(it.key()))));
        else
            QVERIFY2(fileBytes(file) == it.value().bytes, qPrintable(it.key() + " changed"));
    }
}

void TestCliSafety::manifestListsTheRun_data()
{
    // {out} is filled in by the test function; a and b are full paths already. Status 1 with files
    // written means that the command went on after a failure.
    QTest::addColumn<QStringList>("arguments"); // {out}: the output folder; {dir}, {P}, {R}, {hash}
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("written");         // how many files the output folder gets
    QTest::addColumn<QStringList>("failed");  // the files listed as failed, in order
    QTest::addColumn<QStringList>("reasons"); // a key phrase of each one's reason

    const QString a = path("a.png");
    const QString b = path("b.png");
    // Six files: the original palette, the recolor palette, two index images and two recolored
    // images.
    QTest::newRow("export") << QStringList{"export", "--groups", "3", "--recolored", "-o", "{out}", a, b} << 0
                            << 6 << QStringList() << QStringList();
    // Zero files are written although a.png is fine. An export needs all its sprites to form the
    // palette, unlike index, recolor and decode below, which go on with the rest.
    QTest::newRow("export of a missing sprite")
        << QStringList{"export", "-o", "{out}", a, path("missing.png")} << 1 << 0
        << QStringList{path("missing.png")} << QStringList{"There is no such file."};
    // The failing sprite is placed between two good ones, so the count of 2 shows that b is still
    // indexed after it.
    QTest::newRow("index") << QStringList{"index", "--palette",         "{P}", "-o", "{out}",
                                          a,       path("foreign.png"), b}
                           << 1 << 2 << QStringList{path("foreign.png")}
                           << QStringList{"2 color(s) missing from the palette"};
    // The second input is a true index image of this set under another hash. Its refusal therefore
    // comes from the name, not from the pixels.
    QTest::newRow("recolor") << QStringList{"recolor",
                                            "--palette",
                                            "{P}",
                                            "--recolor",
                                            "{R}",
                                            "-o",
                                            "{out}",
                                            "{dir}/a_indexed_p{hash}.png",
                                            "{dir}/b_indexed_p00000000.png"}
                             << 1 << 1 << QStringList{"{dir}/b_indexed_p00000000.png"}
                             << QStringList{"does not belong to the palette"};
    QTest::newRow("decode") << QStringList{"decode",
                                           "--palette",
                                           "{P}",
                                           "-o",
                                           "{out}",
                                           "{dir}/a_indexed_p{hash}.png",
                                           path("missing.png"),
                                           "{dir}/b_indexed_p{hash}.png"}
                            << 1 << 2 << QStringList{path("missing.png")}
                            << QStringList{"There is no such file."};
}

void TestCliSafety::manifestListsTheRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(int, written);
    QFETCH(QStringList, failed);
    QFETCH(QStringList, reasons);

    const QString set = exportedSprites("manifest-set");
    QMap<QString, QString> values = valuesOf(set);
    // Makes the wrongly named index image that the recolor row uses. The other rows don't mention
    // it.
    QVERIFY(
        QFile::copy(filled({"{dir}/b_indexed_p{hash}.png"}, values)[0], set + "/b_indexed_p00000000.png"));
    const QString out = freshFolder(dir.path(), "manifest-out");
    values.insert("out", out);
    const QString manifestFile = path("manifest.json");
    // The same manifest path serves every row. Without this, a run that wrote no manifest could be
    // judged by the one left from the row before.
    QFile::remove(manifestFile);

    const CliResult result = runCli(filled(arguments, values) + QStringList{"--manifest", manifestFile});
    QCOMPARE(result.exitCode, status);
    QJsonParseError error;
    // A file that is absent or empty does not parse, and the check of the error below reports that
    // before the empty object could pass for a run with nothing in it.
    const QJsonObject manifest = QJsonDocument::fromJson(fileBytes(manifestFile), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

    // Every file of the output folder, each as its path was formed from -o, and nothing else.
    QStringList listed;
    for (const QJsonValue& file : manifest["written"].toArray()) {
        QCOMPARE(QFileInfo(file.toString()).path(), out);
        listed << QFileInfo(file.toString()).fileName();
    }
    listed.sort();
    QCOMPARE(listed, filesIn(out));
    // The listing and the manifest could agree on too few files, so the number is checked as well.
    // The manifest lies outside the output folder and is not counted.
    QCOMPARE(listed.size(), written);

    const QJsonArray failures = manifest["failed"].toArray();
    // Must come before the loop: it returns from the test when the sizes differ, so that failed[i]
    // and reasons[i] stay in range.
    QCOMPARE(failures.size(), failed.size());
    failed = filled(failed, values);
    for (int i = 0; i < failures.size(); ++i) {
        QCOMPARE(failures[i].toObject()["file"].toString(), failed[i]);
        const QString reason = failures[i].toObject()["reason"].toString();
        QVERIFY2(reason.contains(reasons[i]), qPrintable(reason));
        // The manifest must give the very reason that was printed on standard error, not another
        // wording of it.
        QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    }
}

void TestCliSafety::checkWritesNothing_data()
{
    // The change is a keyword that the test function acts on: "stale", "missing", "no folder", or
    // empty for leaving the index images as written.
    QTest::addColumn<QString>("change"); // what happens to the index images after they are written
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("current") << "" << 0 << QStringList();
    QTest::newRow("stale") << "stale" << 1
                           << QStringList{"{out}/a_indexed_p{hash}.png is out of date: 'index' would write "
                                          "other bytes for {dir}/a.png."};
    QTest::newRow("missing") << "missing" << 1
                             << QStringList{"{out}/b_indexed_p{hash}.png is missing: 'index' would write it "
                                            "for {dir}/b.png."};
    QTest::newRow("no output folder")
        << "no folder" << 1
        << QStringList{"a_indexed_p{hash}.png is missing", "b_indexed_p{hash}.png is missing"};
}

void TestCliSafety::checkWritesNothing()
{
    QFETCH(QString, change);
    QFETCH(int, status);
    QFETCH(QStringList, messages);

    const QString set = exportedSprites("check-set");
    QMap<QString, QString> values = valuesOf(set);
    const QString out = freshFolder(dir.path(), "check-out");
    values.insert("out", out);
    // Shared by the run that writes and the runs that check, so the check is asked about exactly
    // the command that made the files.
    const QStringList indexing =
        filled({"--palette", "{P}", "-o", "{out}", "{dir}/a.png", "{dir}/b.png"}, values);
    QCOMPARE(runCli(QStringList{"index"} + indexing).exitCode, 0);
    const QString indexA = filled({"{out}/a_indexed_p{hash}.png"}, values)[0];
    const QString indexB = filled({"{out}/b_indexed_p{hash}.png"}, values)[0];
    // Shows that index gives the same bytes as export did, before anything is changed. The
    // "current" row would mean little otherwise.
    QCOMPARE(fileBytes(indexA), fileBytes(QDir(set).filePath(QFileInfo(indexA).fileName())));
    if (change == "stale") {
        // Another sprite's index image: an index image, only not this sprite's.
        QFile::remove(indexA);
        // QFile::copy does not replace an existing file, which is why the old image is removed
        // first.
        QVERIFY(QFile::copy(indexB, indexA));
    } else if (change == "missing") {
        QVERIFY(QFile::remove(indexB));
    } else if (change == "no folder") {
        QVERIFY(QDir(out).removeRecursively());
    }
    // Taken after the change, so a check that restored a missing or stale image would be caught as
    // surely as one that touched a good one.
    const QMap<QString, FileState> outBefore = statesIn(out);
    const QMap<QString, FileState> setBefore = statesIn(set);

    for (const QString& jobs : {QStringLiteral("1"), QStringLiteral("4")}) {
        const CliResult result = runCli(QStringList{"index", "--check", "--jobs", jobs} + indexing);
        QCOMPARE(result.exitCode, status);
        for (const QString& message : filled(messages, values))
            QVERIFY2(result.err.contains(message), qPrintable(result.err));
        // When all is current the check must be silent; an unexpected message would otherwise
        // pass, as the loop above has nothing to look for.
        if (messages.isEmpty())
            QCOMPARE(result.err, QString());
        QCOMPARE(result.out, QString());
        // The states include modification times, so even writing the same bytes again counts as a
        // write, as far as the file system's clock can tell the two apart.
        QVERIFY(statesIn(out) == outBefore);
        QVERIFY(statesIn(set) == setBefore);
        // The states list files only, so the folder itself is asked about here: a check must not
        // create an output folder that is absent.
        QCOMPARE(QFileInfo::exists(out), change != "no folder");
    }
}

void TestCliSafety::jobsGiveWhatOneAtATimeGives()
{
    const QDir examples(QStringLiteral(TINTWERK_EXAMPLES));
    const QStringList originals = examples.entryList({"*.png"}, QDir::Files, QDir::Name);
    if (originals.size() < 4)
        QFAIL(qPrintable("The example sprites are missing from " + examples.path()));
    QStringList originalPaths;
    for (const QString& name : originals)
        originalPaths << examples.filePath(name);
    const QString set = freshFolder(dir.path(), "jobs-set");
    CliResult result = runCli(QStringList{"export", "--groups", "5", "-o", set} + originalPaths);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QString palette = QDir(set).filePath("Palette_p" + hashIn(set) + ".png");

    // Many sprites, so that several jobs run at once and finish out of order; among them a large
    // one with colors the palette lacks and, right after it, one that is missing, whose message
    // is ready long before the large one's: the messages must keep the order of their sprites.
    const QString sprites = freshFolder(dir.path(), "jobs-sprites");
    // Each of the 1024 x 1024 pixels has a color of its own. Red and green repeat every 256 pixels
    // and blue, 0 to 15, numbers the 16 tiles: at x = 300, y = 700 red is 44, green is 188 and
    // blue is 1 * 4 + 2 = 6.
    QImage large(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 4 + y / 256));
    const QString foreign = QDir(sprites).filePath("foreign.png");
    QVERIFY(large.save(foreign));
    QStringList inputs;
    for (int copy = 0; copy < 6; ++copy) {
        for (const QString& name : originals) {
            // The copy's number goes in front of the name, as in "0-name.png", so that the six
            // copies of an example don't clash as sprites of one name.
            inputs << QDir(sprites).filePath(QStringLiteral("%1-%2").arg(copy).arg(name));
            QVERIFY(QFile::copy(examples.filePath(name), inputs.last()));
        }
        // Placed after the third of six rounds, so there are good sprites both before and after
        // the two failures.
        if (copy == 2)
            inputs << foreign << path("missing.png");
    }

    const QString one = freshFolder(dir.path(), "jobs-1");
    const CliResult oneAtATime =
        runCli(QStringList{"index", "--jobs", "1", "--palette", palette, "-o", one} + inputs);
    QCOMPARE(oneAtATime.exitCode, 1);
    const QStringList lines = oneAtATime.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The messages give paths with the platform's own separators, so the expected path is
    // converted before the search.
    QVERIFY(lines[0].contains(QDir::toNativeSeparators(foreign)));
    QVERIFY(lines[1].contains(QDir::toNativeSeparators(path("missing.png"))));
    // Just the two failures have no index image: four examples would make 26 inputs and 24 files.
    QCOMPARE(filesIn(one).size(), inputs.size() - 2);
    // The same bytes as the export's own index images.
    for (const QString& name : originals) {
        // replace() edits its string in place, hence the copy of the name. The first round's "0-"
        // files are enough for comparing with the export's index images, since that round holds
        // every example once.
        const QString indexName = QString(name).replace(".png", "_indexed_p" + hashIn(set) + ".png");
        QVERIFY2(fileBytes(QDir(one).filePath("0-" + indexName)) == fileBytes(QDir(set).filePath(indexName)),
                 qPrintable(indexName));
    }

    // The second, empty list leaves the number of jobs to the command's default, which must give
    // the same result as a number named outright.
    for (const QStringList& jobs : {QStringList{"--jobs", "4"}, QStringList()}) {
        const QString parallel = freshFolder(dir.path(), "jobs-n");
        result = runCli(QStringList{"index", "--palette", palette, "-o", parallel} + jobs + inputs);
        QCOMPARE(result.exitCode, 1);
        // The text must match to the letter, order included. The output folders have different
        // names, so this also requires that these messages don't mention the output folder.
        QCOMPARE(result.err, oneAtATime.err);
        COMPARE_FOLDERS(parallel, one);
    }
}

void TestCliSafety::spritesOfOneNameAreRefused_data()
{
    QTest::addColumn<QStringList>("sprites"); // copies of A, then B as c.png
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("written");

    // Both sprites would be written as hero_indexed_p{hash}.png. Neither is taken, so the result
    // does not depend on their order, and the unrelated c.png is still indexed.
    QTest::newRow("one name in two folders")
        << QStringList{"x/hero.png", "y/hero.png"} << 1 << QStringList{"c_indexed_p{hash}.png"};
    // Refused on every platform, even where the file system would keep the two output names apart,
    // so that a set behaves the same everywhere.
    QTest::newRow("names differing in case")
        << QStringList{"x/hero.png", "y/HERO.png"} << 1 << QStringList{"c_indexed_p{hash}.png"};
    // Two spellings of one file are no conflict: the sprite is indexed once and the command
    // succeeds.
    QTest::newRow("one sprite named twice")
        << QStringList{"x/hero.png", "y/../x/hero.png"} << 0
        << QStringList{"c_indexed_p{hash}.png", "hero_indexed_p{hash}.png"};
}

void TestCliSafety::spritesOfOneNameAreRefused()
{
    QFETCH(QStringList, sprites);
    QFETCH(int, status);
    QFETCH(QStringList, written);

    const QString set = exportedSprites("names-set");
    QMap<QString, QString> values = valuesOf(set);
    const QString folder = freshFolder(dir.path(), "names");
    QStringList inputs;
    for (const QString& sprite : sprites) {
        inputs << QDir(folder).filePath(sprite);
        QDir().mkpath(QFileInfo(inputs.last()).path());
        // The result is not checked because in the row that names one sprite twice the file is
        // already there, and QFile::copy won't replace it.
        QFile::copy(path("a.png"), inputs.last());
    }
    inputs << QDir(folder).filePath("c.png");
    QVERIFY(QFile::copy(path("b.png"), inputs.last()));

    const QString out = freshFolder(dir.path(), "names-out");
    const CliResult result = runCli(QStringList{"index", "--palette", values.value("P"), "-o", out} + inputs);
    QCOMPARE(result.exitCode, status);
    // filled() keeps the order of its list, so the rows must give their files in the sorted order
    // of filesIn().
    QCOMPARE(filesIn(out), filled(written, values));
    if (status != 0) {
        // Each of the two named with the other.
        const QString first = QDir::toNativeSeparators(inputs[0]);
        const QString second = QDir::toNativeSeparators(inputs[1]);
        QVERIFY2(result.err.contains(first + ": the sprite " + second + " has the same name"),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(second + ": the sprite " + first + " has the same name"),
                 qPrintable(result.err));
    }
}

void TestCliSafety::paletteThatChangesTheHashIsTold_data()
{
    QTest::addColumn<QStringList>("sprites");
    QTest::addColumn<QString>("notice"); // {old}, {new}: the hashes; {P}: the palette

    // An empty notice stands for an unchanged hash: grouping the same sprites by their own palette
    // must lead back to the same name.
    QTest::newRow("the palette's own sprites") << QStringList{"a.png", "b.png"} << QString();
    QTest::newRow("a sprite with colors the palette lacks")
        << QStringList{"a.png", "b.png", "foreign.png"}
        << "The palette hash changes from {old} of {P} to {new}: 2 color(s) of the sprites are not in it and "
           "form a group of their own.";
    // B's cyan, magenta and dark blue; its green is A's too.
    QTest::newRow("sprites that lack some of its colors")
        << QStringList{"a.png"}
        << "The palette hash changes from {old} of {P} to {new}: 3 of its colors are in none of the sprites.";
}

void TestCliSafety::paletteThatChangesTheHashIsTold()
{
    QFETCH(QStringList, sprites);
    QFETCH(QString, notice);

    const QString set = exportedSprites("regroup-set");
    QMap<QString, QString> values = valuesOf(set);
    const QString out = freshFolder(dir.path(), "regroup-out");
    QStringList inputs;
    for (const QString& sprite : sprites)
        inputs << path(sprite);
    const CliResult result =
        runCli(QStringList{"export", "--palette", values.value("P"), "-o", out} + inputs);
    QCOMPARE(result.exitCode, 0);
    values.insert("old", values.value("hash"));
    // The new hash can only be read from the name of the palette just written; it is put into the
    // expected notice, not compared with a fixed value.
    values.insert("new", hashIn(out));
    // Changed only after the run, since the notice prints the path with native separators.
    values["P"] = QDir::toNativeSeparators(values.value("P"));
    // Ties the notice to the fact: the hashes are equal exactly in the rows that expect no notice.
    QCOMPARE(values.value("old") == values.value("new"), notice.isEmpty());
    // One notice, and nothing else.
    QCOMPARE(result.err,
             notice.isEmpty() ? QString() : "tintwerk-cli: " + filled({notice}, values)[0] + "\n");
    // The same export with -q must keep the notice to itself.
    QCOMPARE(runCli(QStringList{"export", "-q", "--palette", values.value("P"), "-o", out} + inputs).err,
             QString());
}

void TestCliSafety::recolorPaletteOfAnotherGrouping_data()
{
    // Each command that takes both palettes is tried, because each must refuse the mismatch on its
    // own.
    QTest::addColumn<QStringList>("arguments"); // {R2}: the recolor palette of another grouping

    QTest::newRow("recolor") << QStringList{"recolor", "--palette", "{P}",   "--recolor",
                                            "{R2}",    "-o",        "{out}", "{dir}/a_indexed_p{hash}.png"};
    QTest::newRow("export") << QStringList{"export", "--palette", "{P}",         "--recolor",  "{R2}",
                                           "-o",     "{out}",     "{dir}/a.png", "{dir}/b.png"};
    QTest::newRow("palette-file") << QStringList{
        "palette-file", "--palette", "{P}", "--recolor", "{R2}", "-o", "{out}/recolor.gpl"};
}

void TestCliSafety::recolorPaletteOfAnotherGrouping()
{
    QFETCH(QStringList, arguments);

    const QString set = exportedSprites("grouping-set");
    QMap<QString, QString> values = valuesOf(set);
    // A alone in two groups: a palette of another hash, with fewer groups than the set's three.
    const QString other = freshFolder(dir.path(), "grouping-other");
    // A has five visible colors against the eight of A and B together, so the two palettes differ
    // in their colors as well as in their groups.
    QCOMPARE(runCli({"export", "--groups", "2", "-o", other, path("a.png")}).exitCode, 0);
    const QString otherHash = hashIn(other);
    // Without two different hashes the commands would have nothing to refuse, and the checks below
    // would fail for a misleading reason.
    QVERIFY(otherHash != values.value("hash"));
    values.insert("R2", QDir(other).filePath("Recolor_p" + otherHash + ".png"));
    const QString out = freshFolder(dir.path(), "grouping-out");
    values.insert("out", out);

    const CliResult result = runCli(filled(arguments, values));
    QCOMPARE(result.exitCode, 1);
    // The whole of standard error is compared, so this must be the only message, naming both the
    // hash of the recolor palette and that of the set.
    QCOMPARE(result.err, "tintwerk-cli: The recolor palette " + QDir::toNativeSeparators(values.value("R2")) +
                             " belongs to another grouping: its name carries the palette hash " + otherHash +
                             ", while the groups it is given to have the hash " + values.value("hash") +
                             ".\n");
    // The refusal has to come before any output: not even the files that don't depend on the
    // recolor palette may be written.
    QCOMPARE(filesIn(out), QStringList());
}

// Runs the tests with a QCoreApplication, which is enough for QImage and needs no display. The
// .moc file has to be included because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCliSafety)
#include "tst_clisafety.moc"
