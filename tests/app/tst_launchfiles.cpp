/*
 * Checks how LaunchFiles::sort() turns start-up paths into an action, the files to open, the
 * original palette and a message. initTestCase() lays out one temporary folder, sorted_data()
 * describes the cases by names relative to it, and sorted() turns those names into full paths
 * before it calls and compares. The cases create and change no files, so they can share the folder
 * and run in any order.
 */
#include "app/LaunchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel through the QVariant-based test table, which addColumn() and QFETCH need.
// The macro has to stand outside any namespace or class.
Q_DECLARE_METATYPE(LaunchFiles::Action)

/// The files the program is started with, sorted into what opens. Only names count, so the
/// fixture's files are empty.
class TestLaunchFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sorted_data();
    void sorted();

private:
    QStringList paths(const QStringList& names) const;

    // Removes the folder and its contents when the test object is destroyed.
    QTemporaryDir dir;
};

void TestLaunchFiles::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs on a
    // half-built folder.
    QVERIFY(dir.isValid());
    // "lonely" gets a palette with no index image beside it, and "elsewhere" a second copy of the
    // first set's palette name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lonely")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    // Two index images of one set, one of another set, the first set's palettes, and color images.
    for (const char* name :
         {"hero_indexed_p0A1B2C3D.png", "villain_idx_p0A1B2C3D.png", "rival_indexed_pFFFFFFFF.png",
          "Palette_p0A1B2C3D.png", "Recolor_p0A1B2C3D.png", "sprite.png", "other.png",
          "x_indexed_p0a1b2c3d.png", "lonely/Palette_p11111111.png", "lonely/sprite.png",
          "elsewhere/Palette_p0A1B2C3D.png"}) {
        // Opening for writing is enough to create the file, and the QFile closes itself at the end
        // of each turn.
        QFile file(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

QStringList TestLaunchFiles::paths(const QStringList& names) const
{
    QStringList result;
    for (const QString& name : names)
        result << QDir(dir.path()).filePath(name);
    return result;
}

void TestLaunchFiles::sorted_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<LaunchFiles::Action>("action");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("messageNames"); // what the refusal must name
    QTest::addColumn<QString>("originalPalette");  // the palette to open the index images with

    using A = LaunchFiles::Action;
    const QString hero = QStringLiteral("hero_indexed_p0A1B2C3D.png");
    const QString villain = QStringLiteral("villain_idx_p0A1B2C3D.png");
    // The eight digits after "_p" tie files into one set. A "Palette_" file is reported as the
    // original palette, a "Recolor_" file is not.
    const QString palette = QStringLiteral("Palette_p0A1B2C3D.png");
    const QString recolor = QStringLiteral("Recolor_p0A1B2C3D.png");

    QTest::newRow("nothing") << QStringList() << A::Nothing << QStringList() << QStringList() << QString();
    QTest::newRow("color images, in the order given")
        << QStringList{"sprite.png", "other.png"} << A::OpenColorImages
        << QStringList{"sprite.png", "other.png"} << QStringList() << QString();
    // The digits match those of the hero image except for their case, yet the file counts as an
    // ordinary color image.
    QTest::newRow("a lower case hash is no index image")
        << QStringList{"x_indexed_p0a1b2c3d.png"} << A::OpenColorImages
        << QStringList{"x_indexed_p0a1b2c3d.png"} << QStringList() << QString();
    // Given files keep their order, here villain before hero, although the name order is the
    // reverse.
    QTest::newRow("index images") << QStringList{villain, hero} << A::OpenIndexImages
                                  << QStringList{villain, hero} << QStringList() << QString();
    QTest::newRow("index image and its palette")
        << QStringList{hero, palette} << A::OpenIndexImages << QStringList{hero} << QStringList() << palette;
    QTest::newRow("palette first, then index image") << QStringList{recolor, hero} << A::OpenIndexImages
                                                     << QStringList{hero} << QStringList() << QString();
    // The files found in the folder come in name order. The rival image is left out for its other
    // hash and "x_indexed_p0a1b2c3d.png" for its lower case digits.
    QTest::newRow("lone original palette: the index images beside it")
        << QStringList{palette} << A::OpenIndexImages << QStringList{hero, villain} << QStringList()
        << palette;
    QTest::newRow("lone recolor palette: the index images beside it")
        << QStringList{recolor} << A::OpenIndexImages << QStringList{hero, villain} << QStringList()
        << QString();
    QTest::newRow("both palettes of one set") << QStringList{palette, recolor} << A::OpenIndexImages
                                              << QStringList{hero, villain} << QStringList() << palette;
    // The hash decides what belongs together, not the folder: the given palette is used although
    // an equally named one lies beside the image.
    QTest::newRow("index image and its palette from another folder")
        << QStringList{hero, "elsewhere/" + palette} << A::OpenIndexImages << QStringList{hero}
        << QStringList() << "elsewhere/" + palette;
    // The refusal has to name both the palette and the file ending that was looked for.
    QTest::newRow("palette without index images")
        << QStringList{"lonely/Palette_p11111111.png"} << A::Refuse << QStringList()
        << QStringList{"Palette_p11111111.png", "_p11111111.png"} << QString();
    QTest::newRow("color image with index image") << QStringList{"sprite.png", hero} << A::Refuse
                                                  << QStringList() << QStringList{"sprite.png"} << QString();
    QTest::newRow("palette with color image") << QStringList{palette, "other.png"} << A::Refuse
                                              << QStringList() << QStringList{"other.png"} << QString();
    // 0A1B2C3D and FFFFFFFF cannot be opened together, whether the second file is an index image
    // or, as in the next case, a palette.
    QTest::newRow("index images of two sets")
        << QStringList{hero, "rival_indexed_pFFFFFFFF.png"} << A::Refuse << QStringList()
        << QStringList{"different recolor sets"} << QString();
    QTest::newRow("palette of another set than the index image")
        << QStringList{"rival_indexed_pFFFFFFFF.png", palette} << A::Refuse << QStringList()
        << QStringList{"different recolor sets"} << QString();
}

void TestLaunchFiles::sorted()
{
    QFETCH(QStringList, given);
    QFETCH(LaunchFiles::Action, action);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, messageNames);
    QFETCH(QString, originalPalette);

    const LaunchFiles launch = LaunchFiles::sort(paths(given));
    QCOMPARE(launch.action, action);
    // Compares the lists in order, so a wrong sequence fails too.
    QCOMPARE(launch.files, paths(opened));
    // An empty name must stay empty, because joining it to the folder would give a path.
    QCOMPARE(launch.originalPalette,
             originalPalette.isEmpty() ? QString() : paths({originalPalette}).first());
    // A message is present exactly when the files are refused.
    QCOMPARE(launch.message.isEmpty(), action != LaunchFiles::Action::Refuse);
    for (const QString& name : messageNames)
        QVERIFY2(launch.message.contains(name), qPrintable(launch.message));
}

// Sorting paths needs no widgets, so the test runs without a graphical application object.
QTEST_GUILESS_MAIN(TestLaunchFiles)
#include "tst_launchfiles.moc"
