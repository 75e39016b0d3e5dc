/*
 * Checks that the kind, sprite name, variant and hash of a recolor set's file can be told from its
 * name alone, and that the names the program writes are understood when read back. Two tables hold
 * literal names with the expected fields; two others hold sprite or variant names that go through
 * RecolorSetNames first and then through RecolorSetFileName::parse(). The tests pass strings only
 * and share no state, so they can run in any order. A change to how names are written has to be
 * matched in the parser, or the read-back tests fail.
 */
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"

#include <QtTest>

// Qt Test keeps table cells by their meta-type, so Kind has to be known to it before the first
// addColumn<Kind>(). The macro must stand outside any namespace.
Q_DECLARE_METATYPE(RecolorSetFileName::Kind)

class TestRecolorSetFileName : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void writtenNamesReadBack_data();
    void writtenNamesReadBack();
    void variantRecolorPalettes_data();
    void variantRecolorPalettes();
    void writtenNamesOfVariantsReadBack_data();
    void writtenNamesOfVariantsReadBack();
};

// In these rows hashPlace is the first eight of the file name's last twelve characters, hex digits
// or not, while hash is set only when the whole name is recognized. The base name of an index
// image ends before its suffix; that of any other file is the name less its last four characters.
void TestRecolorSetFileName::parse_data()
{
    using Kind = RecolorSetFileName::Kind;
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("hashPlace");

    const QString h = QStringLiteral("0A1B2C3D");
    // Null rather than empty: parse() tells the two apart for the hash.
    const QString none;
    QTest::newRow("set index image") << "/art/hero_indexed_p0A1B2C3D.png" << Kind::IndexImage << "hero" << h
                                     << h;
    QTest::newRow("own index image") << "hero_idx_p0A1B2C3D.png" << Kind::IndexImage << "hero" << h << h;
    QTest::newRow("original palette")
        << "/set/Palette_p0A1B2C3D.png" << Kind::OriginalPalette << "Palette_p0A1B2C3D" << h << h;
    QTest::newRow("recolor palette") << "Recolor_pFFFFFFFF.png" << Kind::RecolorPalette << "Recolor_pFFFFFFFF"
                                     << "FFFFFFFF"
                                     << "FFFFFFFF";
    QTest::newRow("contact sheet") << "/set/ContactSheet_p0A1B2C3D.png" << Kind::ContactSheet
                                   << "ContactSheet_p0A1B2C3D" << h << h;
    QTest::newRow("palette atlas") << "/set/Variants_p0A1B2C3D.png" << Kind::PaletteAtlas
                                   << "Variants_p0A1B2C3D" << h << h;
    QTest::newRow("sprite") << "/art/hero.png" << Kind::Other << "hero" << none << "hero.png";
    // Taking four characters off "abc" leaves an empty base name, and with fewer than twelve
    // characters hashPlace starts at the beginning of the name.
    QTest::newRow("no suffix, shorter than four") << "/art/abc" << Kind::Other << "" << none << "abc";

    // The program writes upper-case digits: a name with lower-case ones was made by someone else.
    QTest::newRow("lower-case hash") << "hero_indexed_p0a1b2c3d.png" << Kind::Other
                                     << "hero_indexed_p0a1b2c3d" << none << "0a1b2c3d";
    QTest::newRow("lower-case palette hash")
        << "Palette_p0a1b2c3d.png" << Kind::Other << "Palette_p0a1b2c3d" << none << "0a1b2c3d";
    QTest::newRow("not a hex digit") << "hero_idx_p0A1B2C3G.png" << Kind::Other << "hero_idx_p0A1B2C3G"
                                     << none << "0A1B2C3G";
    // Counted from the end, the eight characters before ".png" are "p0A1B2C3", so the marker's p
    // falls where a digit is needed.
    QTest::newRow("seven digits") << "hero_indexed_p0A1B2C3.png" << Kind::Other << "hero_indexed_p0A1B2C3"
                                  << none << "p0A1B2C3";
    // The last eight digits are valid hex, but a 0 stands before them instead of "_p".
    QTest::newRow("nine digits") << "hero_indexed_p0A1B2C3D4.png" << Kind::Other << "hero_indexed_p0A1B2C3D4"
                                 << none << "A1B2C3D4";
    QTest::newRow("palette, nine digits")
        << "Palette_p0A1B2C3D4.png" << Kind::Other << "Palette_p0A1B2C3D4" << none << "A1B2C3D4";
    // The extension is matched by case, yet hashPlace is still filled, as it goes by position
    // alone.
    QTest::newRow("upper-case .PNG") << "hero_indexed_p0A1B2C3D.PNG" << Kind::Other
                                     << "hero_indexed_p0A1B2C3D" << none << h;
    QTest::newRow("lower-case palette word")
        << "palette_p0A1B2C3D.png" << Kind::Other << "palette_p0A1B2C3D" << none << h;
    QTest::newRow("marker without its underscore")
        << "heroindexed_p0A1B2C3D.png" << Kind::Other << "heroindexed_p0A1B2C3D" << none << h;
    QTest::newRow("hash alone") << "0A1B2C3D.png" << Kind::Other << "0A1B2C3D" << none << h;

    // Dots inside the name do not start an extension; only the final ".png" is taken off.
    QTest::newRow("dots and spaces") << "/my art/hero v1.2 final_indexed_p0A1B2C3D.png" << Kind::IndexImage
                                     << "hero v1.2 final" << h << h;
    // The last character of the sprite's name takes two QChars, which must not shift the suffix,
    // counted from the end.
    QTest::newRow("unicode") << QString::fromUtf8("/\xc3\xa4rt/Drache \xf0\x9f\x90\x89_idx_p0A1B2C3D.png")
                             << Kind::IndexImage << QString::fromUtf8("Drache \xf0\x9f\x90\x89") << h << h;
    // A sprite name may be empty: the suffix alone makes this an index image.
    QTest::newRow("empty sprite name") << "_indexed_p0A1B2C3D.png" << Kind::IndexImage << "" << h << h;
    // Only the last suffix is the index image's; what stands before it is the sprite's name.
    QTest::newRow("suffix twice") << "a_indexed_p11111111_indexed_p0A1B2C3D.png" << Kind::IndexImage
                                  << "a_indexed_p11111111" << h << h;
    QTest::newRow("two kinds of suffix")
        << "a_idx_p11111111_indexed_p0A1B2C3D.png" << Kind::IndexImage << "a_idx_p11111111" << h << h;
    // The index image suffix at the end outweighs the palette word at the start.
    QTest::newRow("palette name in a sprite's")
        << "Palette_p11111111_idx_p0A1B2C3D.png" << Kind::IndexImage << "Palette_p11111111" << h << h;
    // Folders never count, however they are named.
    QTest::newRow("folder named like an index image")
        << "/set_indexed_p0A1B2C3D.png/hero.png" << Kind::Other << "hero" << none << "hero.png";
    // The hash must come from the file's own name, 11111111, and not from the folder's.
    QTest::newRow("folder named like a palette")
        << "/Palette_p0A1B2C3D.png/x_indexed_p11111111.png" << Kind::IndexImage << "x"
        << "11111111"
        << "11111111";
}

void TestRecolorSetFileName::parse()
{
    QFETCH(QString, fileName);
    QFETCH(RecolorSetFileName::Kind, kind);
    QFETCH(QString, baseName);
    QFETCH(QString, hash);
    QFETCH(QString, hashPlace);

    const RecolorSetFileName parsed = RecolorSetFileName::parse(fileName);
    // Compared as integers, which QCOMPARE can print when they differ.
    QCOMPARE(int(parsed.kind), int(kind));
    QCOMPARE(parsed.baseName, baseName);
    QCOMPARE(parsed.hash, hash);
    // QCOMPARE takes a null and an empty QString as equal, so null is checked separately: the hash
    // is null exactly when the kind is Other.
    QCOMPARE(parsed.hash.isNull(), kind == RecolorSetFileName::Kind::Other);
    QCOMPARE(parsed.hashPlace, hashPlace);
}

void TestRecolorSetFileName::writtenNamesReadBack_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::newRow("plain") << "hero";
    QTest::newRow("made distinct by its folder") << "sprite (b)";
    // With chained QString::arg() calls the "%2" inside the name would itself be replaced:
    // "%1_idx_p%2" would become "509E8D7C6Boff_idx_p9E8D7C6B".
    QTest::newRow("percent sign") << "50%2off";
    QTest::newRow("named like an index image") << "a_indexed_p0A1B2C3D";
    QTest::newRow("named like a palette") << "Palette_p0A1B2C3D";
}

void TestRecolorSetFileName::writtenNamesReadBack()
{
    using Kind = RecolorSetFileName::Kind;
    QFETCH(QString, baseName);
    const QString hash = QStringLiteral("9E8D7C6B");

    // Both forms of index image name must give back the same sprite name, and the folder put
    // before them must not matter.
    for (const QString& name : {RecolorSetNames::indexImageName(baseName, hash),
                                RecolorSetNames::setIndexImageName(baseName, hash)}) {
        const RecolorSetFileName parsed = RecolorSetFileName::parse(QStringLiteral("/out/") + name);
        QCOMPARE(int(parsed.kind), int(Kind::IndexImage));
        QCOMPARE(parsed.baseName, baseName);
        QCOMPARE(parsed.hash, hash);
    }
    const RecolorSetFileName original = RecolorSetFileName::parse(RecolorSetNames::originalPaletteName(hash));
    QCOMPARE(int(original.kind), int(Kind::OriginalPalette));
    QCOMPARE(original.hash, hash);
    const RecolorSetFileName recolor = RecolorSetFileName::parse(RecolorSetNames::recolorPaletteName(hash));
    QCOMPARE(int(recolor.kind), int(Kind::RecolorPalette));
    QCOMPARE(recolor.hash, hash);
    // A recolored image is a sprite again, named after the sprite.
    const RecolorSetFileName recolored =
        RecolorSetFileName::parse(RecolorSetNames::recoloredImageName(baseName));
    // The added word ends the name, so even "a_indexed_p0A1B2C3D" is no longer cut at its suffix
    // and comes back whole.
    QCOMPARE(recolored.baseName, baseName + QStringLiteral("_Recolored"));
}

// The variant part stands between "Recolor_" and the "_p" before the hash. It is null for the
// first variant, whose name has no part, and for files that are not recolor palettes.
void TestRecolorSetFileName::variantRecolorPalettes_data()
{
    using Kind = RecolorSetFileName::Kind;
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("variantPart");
    QTest::addColumn<QString>("hash");

    const QString h = QStringLiteral("0A1B2C3D");
    const QString none;
    QTest::newRow("first variant") << "/set/Recolor_p0A1B2C3D.png" << Kind::RecolorPalette << none << h;
    QTest::newRow("further variant") << "/set/Recolor_Night_p0A1B2C3D.png" << Kind::RecolorPalette << "Night"
                                     << h;
    QTest::newRow("dashes and digits")
        << "Recolor_-a-9-_p0A1B2C3D.png" << Kind::RecolorPalette << "-a-9-" << h;
    QTest::newRow("a dash alone") << "Recolor_-_p0A1B2C3D.png" << Kind::RecolorPalette << "-" << h;
    // A part is never empty and never holds what variantFileNamePart() replaces.
    QTest::newRow("empty part") << "Recolor__p0A1B2C3D.png" << Kind::Other << none << none;
    QTest::newRow("space in the part") << "Recolor_a b_p0A1B2C3D.png" << Kind::Other << none << none;
    QTest::newRow("accent in the part")
        << QString::fromUtf8("Recolor_caf\xc3\xa9_p0A1B2C3D.png") << Kind::Other << none << none;
    QTest::newRow("lower-case word") << "recolor_Night_p0A1B2C3D.png" << Kind::Other << none << none;
    QTest::newRow("lower-case hash") << "Recolor_Night_p0a1b2c3d.png" << Kind::Other << none << none;
    // An index image of a sprite named like a recolor palette stays an index image.
    QTest::newRow("index image of Recolor_Night")
        << "Recolor_Night_idx_p0A1B2C3D.png" << Kind::IndexImage << none << h;
    // The hash is the one at the end; 11111111 belongs to the sprite's name.
    QTest::newRow("set index image of Recolor_p")
        << "Recolor_p11111111_indexed_p0A1B2C3D.png" << Kind::IndexImage << none << h;
}

void TestRecolorSetFileName::variantRecolorPalettes()
{
    QFETCH(QString, fileName);
    QFETCH(RecolorSetFileName::Kind, kind);
    QFETCH(QString, variantPart);
    QFETCH(QString, hash);

    const RecolorSetFileName parsed = RecolorSetFileName::parse(fileName);
    QCOMPARE(int(parsed.kind), int(kind));
    QCOMPARE(parsed.variantPart, variantPart);
    // The comparison above would let an empty part pass for a null one, which means that the name
    // has no part at all.
    QCOMPARE(parsed.variantPart.isNull(), variantPart.isNull());
    QCOMPARE(parsed.hash, hash);

    // Whatever a variant is named, the name written for it reads back as its part.
    if (!variantPart.isNull()) {
        // These parts hold only characters a file name part may have, so writing them must leave
        // them unaltered.
        const QString written = RecolorSetNames::variantRecolorPaletteName(variantPart, hash);
        QCOMPARE(RecolorSetFileName::parse(written).variantPart, variantPart);
    }
}

void TestRecolorSetFileName::writtenNamesOfVariantsReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Night";
    QTest::newRow("spaces, accents and a slash") << QString::fromUtf8("Nacht \xc3\xa9t\xc3\xa9/2");
    // The name brings its own underscores and a closing p, the same characters that set off the
    // hash, so the parser must not stop at them.
    QTest::newRow("underscores") << "dark_blue_p";
    QTest::newRow("named like an index image") << "a_indexed_p0A1B2C3D";
    QTest::newRow("percent sign") << "50%2off";
}

void TestRecolorSetFileName::writtenNamesOfVariantsReadBack()
{
    QFETCH(QString, name);
    const QString hash = QStringLiteral("9E8D7C6B");
    const RecolorSetFileName parsed = RecolorSetFileName::parse(
        QStringLiteral("/out/") + RecolorSetNames::variantRecolorPaletteName(name, hash));
    QCOMPARE(int(parsed.kind), int(RecolorSetFileName::Kind::RecolorPalette));
    // The part is compared with variantFileNamePart(), not with the name, since some characters
    // are replaced on writing. If the slash in "Nacht été/2" stayed, the parser would see "2" as
    // the start of the file name and find no recolor palette.
    QCOMPARE(parsed.variantPart, RecolorSetNames::variantFileNamePart(name));
    QCOMPARE(parsed.hash, hash);
}

QTEST_GUILESS_MAIN(TestRecolorSetFileName)
#include "tst_recolorsetfilename.moc"
