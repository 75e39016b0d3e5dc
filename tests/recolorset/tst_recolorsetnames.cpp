/*
 * Pins down how files of a recolor set are named and how a hash or base name is read back from a
 * name. The pattern tests compare fixed inputs with exact results, while the table-driven ones run
 * once for every row of their _data slot. The clash tests pass whole lists of files, because a
 * name there depends on the other files and on the order of their paths. No file is opened, so the
 * paths need not exist.
 */
#include "recolorset/RecolorSetNames.h"

#include <QtTest>

class TestRecolorSetNames : public QObject
{
    Q_OBJECT

private slots:
    void patterns();
    void hashFromName_data();
    void hashFromName();
    void distinctBaseNames_data();
    void distinctBaseNames();
    void distinctChosenBaseNames();
};

void TestRecolorSetNames::patterns()
{
    using namespace RecolorSetNames;
    QCOMPARE(baseName(QStringLiteral("/art/Hero.png")), QStringLiteral("Hero"));
    // A name with no extension gives an empty base name rather than the whole name.
    QCOMPARE(baseName(QStringLiteral("/art/abc")), QString());
    QCOMPARE(indexImageName(QStringLiteral("a"), QStringLiteral("0A1B2C3D")),
             QStringLiteral("a_idx_p0A1B2C3D.png"));
    QCOMPARE(setIndexImageName(QStringLiteral("a"), QStringLiteral("0A1B2C3D")),
             QStringLiteral("a_indexed_p0A1B2C3D.png"));
    QCOMPARE(originalPaletteName(QStringLiteral("0A1B2C3D")), QStringLiteral("Palette_p0A1B2C3D.png"));
    QCOMPARE(recolorPaletteName(QStringLiteral("0A1B2C3D")), QStringLiteral("Recolor_p0A1B2C3D.png"));
    QCOMPARE(recoloredImageName(QStringLiteral("a")), QStringLiteral("a_Recolored.png"));
    // A percent sign in a file name is not a place holder.
    QCOMPARE(setIndexImageName(QStringLiteral("50%2off"), QStringLiteral("0A1B2C3D")),
             QStringLiteral("50%2off_indexed_p0A1B2C3D.png"));
    // The folder is kept, the base name Hero is dropped, and the hash alone leads from an index
    // image to its palette.
    QCOMPARE(originalPalettePathFor(QStringLiteral("/set/Hero_indexed_p0A1B2C3D.png")),
             QStringLiteral("/set/Palette_p0A1B2C3D.png"));
}

void TestRecolorSetNames::hashFromName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("hash");
    QTest::newRow("set index image") << "/x/Hero_indexed_p0A1B2C3D.png"
                                     << "0A1B2C3D";
    QTest::newRow("index image") << "/x/Hero_idx_p0A1B2C3D.png"
                                 << "0A1B2C3D";
    QTest::newRow("renamed base") << "/x/sprite (b)_idx_p0A1B2C3D.png"
                                  << "0A1B2C3D";
    // Without a hash suffix the expected result is the file name with its extension, so a
    // non-empty result does not prove that a hash was found.
    QTest::newRow("short name") << "/x/abc.png"
                                << "abc.png";
}

void TestRecolorSetNames::hashFromName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, hash);
    QCOMPARE(RecolorSetNames::hashFromIndexImageName(fileName), hash);
}

void TestRecolorSetNames::distinctBaseNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no clash") << QStringList{"/a/hero.png", "/a/slime.png"} << QStringList{"hero", "slime"};
    QTest::newRow("same name, two folders")
        << QStringList{"/x/a/sprite.png", "/x/b/sprite.png"} << QStringList{"sprite", "sprite (b)"};
    // Paths in sorted order decide who keeps the plain name, so /x/a/ wins, yet the results stay
    // in the order the files were given.
    QTest::newRow("order given does not matter")
        << QStringList{"/x/b/sprite.png", "/x/a/sprite.png"} << QStringList{"sprite (b)", "sprite"};
    QTest::newRow("case differs only")
        << QStringList{"/x/a/Sprite.png", "/x/b/sprite.png"} << QStringList{"Sprite", "sprite (b)"};
    // The first file keeps sprite and the second takes its folder, sprite (b). The third would get
    // the same name again, so a number replaces the folder.
    QTest::newRow("folder names clash too")
        << QStringList{"/x/b/sprite.png", "/y/b/sprite.png", "/z/b/sprite.png"}
        << QStringList{"sprite", "sprite (b)", "sprite (2)"};
    // The third file's own name is already taken by the renamed second one, so it gets its folder
    // added on top of the (b) it came with.
    QTest::newRow("a file already named like a renamed one")
        << QStringList{"/a/sprite.png", "/b/sprite.png", "/c/sprite (b).png"}
        << QStringList{"sprite", "sprite (b)", "sprite (b) (c)"};
    // Both index image suffixes are cut off, but only with a hash in capitals: the lowercase one
    // stays part of the base name.
    QTest::newRow("reopened index images keep their sprites' names")
        << QStringList{"/set/a_indexed_p0A1B2C3D.png", "/set/b_idx_p0A1B2C3D.png",
                       "/set/c_indexed_p0a1b2c3d.png"}
        << QStringList{"a", "b", "c_indexed_p0a1b2c3d"};
    QTest::newRow("a sprite and its index image")
        << QStringList{"/set/a.png", "/set/a_indexed_p0A1B2C3D.png"} << QStringList{"a", "a (set)"};
    QTest::newRow("same file twice") << QStringList{"/a/hero.png", "/a/hero.png"}
                                     << QStringList{"hero", "hero (a)"};
}

void TestRecolorSetNames::distinctBaseNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QCOMPARE(RecolorSetNames::distinctBaseNames(files), names);
}

void TestRecolorSetNames::distinctChosenBaseNames()
{
    // The names given are kept and made distinct; the files still decide the order and the folder
    // names added, as for names taken from the files.
    const QStringList files{"/x/b/hero_indexed_p0A1B2C3D.png", "/x/a/hero_idx_p0A1B2C3D.png",
                            "/x/a/slime.png"};
    const QStringList chosen{"hero_decoded", "hero_decoded", "slime_decoded"};
    // By path /x/a/ comes before /x/b/, so the second entry keeps hero_decoded and the first one
    // gets (b).
    QCOMPARE(RecolorSetNames::distinctBaseNames(files, chosen),
             (QStringList{"hero_decoded (b)", "hero_decoded", "slime_decoded"}));
}

QTEST_GUILESS_MAIN(TestRecolorSetNames)
#include "tst_recolorsetnames.moc"
