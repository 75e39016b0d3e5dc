// PaletteImageLayout tells palettes from sprites by their runs alone: the program's own palette
// images (grouped, flat, recolored with a transparent group) against sprites that merely hold a
// transparent white pixel.

#include "common/PixelImages.h"
#include "common/Recipes.h"
#include "model/Palette.h"
#include "recolorset/PaletteImageLayout.h"

#include <QtTest>

namespace {

constexpr QRgb gap = 0x00FFFFFFu;
constexpr QRgb red = 0xFFFF0000u;
constexpr QRgb green = 0xFF00FF00u;
constexpr QRgb blue = 0xFF0000FFu;

// Red and green in one group, blue in another; the second group's recipe as given.
Palette twoGroups(const PaletteGroupRemapParams& secondRecipe)
{
    Palette palette;
    palette.AddImageColors(row({red, green, blue}));
    palette.Reset();
    palette.CreateGroup({palette.GetPaletteColor(QColor::fromRgba(blue))});
    palette.GetPaletteGroup(1)->SetRemapParams(secondRecipe);
    return palette;
}

QImage paletteImage(bool recolored, bool metadata, const PaletteGroupRemapParams& secondRecipe = {})
{
    return *twoGroups(secondRecipe).SaveToPaletteImage(recolored, metadata, true, 0, 0);
}

} // namespace

class TestPaletteImageLayout : public QObject
{
    Q_OBJECT

private slots:
    void tellsPalettesFromSprites_data();
    void tellsPalettesFromSprites();
    void storedRecipesAreTheWrittenOnes();
};

void TestPaletteImageLayout::tellsPalettesFromSprites_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("recipeForEveryGroup");
    QTest::addColumn<bool>("writtenLayout");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("repeats");

    QTest::newRow("original palette") << paletteImage(false, true) << false << true << true << 2 << false;
    QTest::newRow("recolor palette with a transparent group")
        << paletteImage(true, true, recipe(0.0f, 1.0f, true)) << false << true << true << 2 << false;
    QTest::newRow("flat palette") << paletteImage(false, false) << true << false << false << 0 << false;
    QTest::newRow("sprite with a transparent white pixel")
        << row({red, gap, green}) << false << false << false << 1 << false;
    QTest::newRow("sprite with a transparent white pixel last")
        << row({red, green, gap}) << true << false << false << 0 << false;
    QTest::newRow("sprite whose runs repeat a color")
        << imageOf({red, red, gap, green, red, blue, green, green}, 4) << false << false << false << 1
        << true;
    // Six pixels after one run, but opaque ones and no padding before them: a palette would end
    // at its last pixel with its recipes, after a gap.
    QTest::newRow("sprite of one run then six pixels")
        << imageOf({gap, red, gap, red, green, blue, red, green, blue}, 9) << false << true << false << 1
        << false;
    QTest::newRow("nothing but transparent white")
        << row({gap, gap}) << false << false << false << 0 << false;
}

void TestPaletteImageLayout::tellsPalettesFromSprites()
{
    QFETCH(QImage, image);
    QFETCH(bool, flat);
    QFETCH(bool, recipeForEveryGroup);
    QFETCH(bool, writtenLayout);
    QFETCH(int, groups);
    QFETCH(bool, repeats);

    const PaletteImageLayout layout(image);
    QCOMPARE(layout.isFlat(), flat);
    QCOMPARE(layout.hasRecipeForEveryGroup(), recipeForEveryGroup);
    QCOMPARE(layout.isWrittenLayout(), writtenLayout);
    QCOMPARE(layout.groupCount(), groups);
    QCOMPARE(layout.repeatsAValue(), repeats);
}

void TestPaletteImageLayout::storedRecipesAreTheWrittenOnes()
{
    const PaletteGroupRemapParams second = recipe(0.5f, 0.25f, -0.25f, 1.5f, 0.0f, 2.0f, true);
    const PaletteImageLayout layout(paletteImage(true, true, second));
    QCOMPARE(layout.groupCount(), 2);
    QCOMPARE(layout.runs()[0].size(), qint64(2));
    QCOMPARE(layout.runs()[1].size(), qint64(1));
    QCOMPARE(layout.groupPixelCount(), qint64(3));
    QCOMPARE(layout.storedRecipe(0), PaletteGroupRemapParams());
    // The transparent group is told by its color, which only the recolor palette makes
    // transparent.
    QCOMPARE(layout.storedRecipe(1), second);
    PaletteGroupRemapParams visible = second;
    visible.transparent = false;
    QCOMPARE(PaletteImageLayout(paletteImage(false, true, second)).storedRecipe(1), visible);
}

QTEST_GUILESS_MAIN(TestPaletteImageLayout)
#include "tst_paletteimagelayout.moc"
