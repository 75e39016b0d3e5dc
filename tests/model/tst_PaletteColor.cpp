/*
 * Checks how a palette color is shifted by its group's recipe, from the scalar wrap and clamp
 * helpers up to whole remapped colors. The remapping tests build a color, hand it a centroid and a
 * recipe through SetRemapParams, then read GetRemappedColor. Tables come from slots with the _data
 * suffix, which Qt Test runs before the slot of the same name, calling that slot once per row.
 * Exact rules are compared bit by bit, while results read back as HSV get a small tolerance. Tests
 * share no state, so their order does not matter.
 */
#include "common/Recipes.h"
#include "model/PaletteColor.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

// Qt Test keeps table cells as meta-type values, so these types must be declared before addColumn
// and QFETCH can use them.
Q_DECLARE_METATYPE(PaletteGroupRemapParams)
Q_DECLARE_METATYPE(QRgba64)

namespace {

// Hue wrapping exactly as stated: whole turns one at a time.
float wrapTurnByTurn(float hue)
{
    // The strict comparison leaves a hue of exactly 1 alone. The loop ends only while subtracting
    // 1 still changes the float: infinity or 1e30 would spin forever, so callers must pass
    // moderate values.
    while (hue > 1.0f)
        hue -= 1.0f;
    // A tiny negative hue leaves here as exactly 1, because -1e-9 + 1 rounds to 1.0f. The result
    // range is therefore 0 to 1 with both ends included.
    while (hue < 0.0f)
        hue += 1.0f;
    return hue;
}

quint32 bitsOf(float value)
{
    quint32 bits;
    // Copying the bytes reads the representation without breaking aliasing rules. Comparing bits
    // is stricter than comparing floats: it tells -0 from +0 and lets no rounding difference
    // through.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

class TestPaletteColor : public QObject
{
    Q_OBJECT

private slots:
    void constructors()
    {
        const PaletteColor opaque(10, 20, 30);
        QCOMPARE(opaque.GetColor().rgba(), qRgba(10, 20, 30, 255));
        // Until SetRemapParams is called, the remapped color equals the original.
        QCOMPARE(opaque.GetRemappedColor(), opaque.GetColor());

        const PaletteColor translucent(QColor(10, 20, 30, 77));
        QCOMPARE(translucent.GetColor().alpha(), 77);
        QCOMPARE(translucent.GetRemappedColor(), translucent.GetColor());
    }

    void normalize_data()
    {
        QTest::addColumn<char>("channel");
        QTest::addColumn<float>("input");
        QTest::addColumn<float>("expected");
        QTest::newRow("hue 2.25 wraps to 0.25") << 'h' << 2.25f << 0.25f;
        QTest::newRow("hue -1 wraps to 0") << 'h' << -1.0f << 0.0f;
        QTest::newRow("hue exactly 1 stays 1") << 'h' << 1.0f << 1.0f;
        // Half the float spacing just below 1 is about 3e-8, so -1e-9 + 1 cannot be told from 1.
        // Returning 0 here would differ from the turn-by-turn rule.
        QTest::newRow("tiny negative hue rounds to 1") << 'h' << -1e-9f << 1.0f;
        QTest::newRow("hue 0.3 unchanged") << 'h' << 0.3f << 0.3f;
        QTest::newRow("saturation -0.1 clamps to 0") << 's' << -0.1f << 0.0f;
        QTest::newRow("saturation 1.3 clamps to 1") << 's' << 1.3f << 1.0f;
        QTest::newRow("value 1.2 clamps to 1") << 'v' << 1.2f << 1.0f;
        QTest::newRow("value -0.2 clamps to 0") << 'v' << -0.2f << 0.0f;
        // Repeated subtraction has no answer for infinity or NaN, so these rows fix the result at
        // 0 by decision.
        QTest::newRow("infinite hue gives 0") << 'h' << std::numeric_limits<float>::infinity() << 0.0f;
        QTest::newRow("NaN hue gives 0") << 'h' << std::numeric_limits<float>::quiet_NaN() << 0.0f;
        // Floats this large are spaced far more than 1 apart, so 1e30f is a whole number and its
        // fractional turn is 0.
        QTest::newRow("hue 1e30 gives a whole number of turns") << 'h' << 1e30f << 0.0f;
    }

    void normalize()
    {
        QFETCH(char, channel);
        QFETCH(float, input);
        QFETCH(float, expected);
        // Any channel other than 'h' or 's' falls through to normalizeV, so a new channel letter
        // needs its own branch.
        const float result = channel == 'h'   ? PaletteColor::normalizeH(input)
                             : channel == 's' ? PaletteColor::normalizeS(input)
                                              : PaletteColor::normalizeV(input);
        // QCOMPARE on floats is fuzzy, hence the comparison of bits.
        QCOMPARE(bitsOf(result), bitsOf(expected));
    }

    // The closed form must give the bits of the one-turn-at-a-time rule wherever that ends.
    void normalizeHMatchesTurnByTurn()
    {
        // The fixed seed makes a failing hue come up again on the next run.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> wide(-300.0f, 300.0f);
        std::uniform_real_distribution<float> narrow(-1e-6f, 1e-6f);
        for (int i = 0; i < 100000; ++i) {
            // Three ranges take turns: hues within a millionth of 0, where adding 1 may round to
            // 1; hues many turns away; and hues up to about 1.17 either side of 0, around the wrap
            // points. The 300 limit also keeps the reference loops short.
            const float hue = i % 3 == 0 ? narrow(rng) : i % 3 == 1 ? wide(rng) : wide(rng) / 256.0f;
            if (bitsOf(PaletteColor::normalizeH(hue)) != bitsOf(wrapTurnByTurn(hue)))
                QFAIL(qPrintable(QString::number(double(hue), 'g', 17)));
        }
    }

    void hueOfOneIsHueZero()
    {
        const QColor one = PaletteColor::colorFromHsv(1.0f, 0.6f, 0.8f);
        QVERIFY(one.isValid());
        QCOMPARE(one.spec(), QColor::Rgb);
        QCOMPARE(one.rgba(), PaletteColor::colorFromHsv(0.0f, 0.6f, 0.8f).rgba());
    }

    void remap_data()
    {
        QTest::addColumn<QColor>("original");
        QTest::addColumn<QColor>("centroid");
        QTest::addColumn<PaletteGroupRemapParams>("params");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("value");

        const QColor red = QColor::fromHsvF(0.0, 0.8, 0.9);
        QTest::newRow("reset recipe reproduces the color")
            << red << QColor::fromHsvF(0.2, 0.5, 0.5) << PaletteGroupRemapParams{} << 0.0 << 0.8 << 0.9;
        // The raw offset 0.95 - 0.05 = 0.9 becomes -0.1 the short way round. Doubled and added to
        // the centroid it gives 0.05 - 0.2 = -0.15, which wraps to 0.85. The long way also ends at
        // 0.85, since a whole scale hides the difference.
        QTest::newRow("hue offset takes the short way")
            << QColor::fromHsvF(0.95, 0.8, 0.9) << QColor::fromHsvF(0.05, 0.8, 0.9)
            << recipe(0, 0, 0, 2, 1, 1) << 0.85 << 0.8 << 0.9;
        // This row tells the two directions apart: the short way gives 0.05 - 0.05 = 0, the long
        // way would give 0.05 + 0.45 = 0.5.
        QTest::newRow("hue offset short way at half scale")
            << QColor::fromHsvF(0.95, 0.8, 0.9) << QColor::fromHsvF(0.05, 0.8, 0.9)
            << recipe(0, 0, 0, 0.5f, 1, 1) << 0.0 << 0.8 << 0.9;
        QTest::newRow("hue shift wraps past 1")
            << QColor::fromHsvF(0.5, 0.8, 0.9) << QColor::fromHsvF(0.5, 0.8, 0.9)
            << recipe(0.75f, 0, 0, 1, 1, 1) << 0.25 << 0.8 << 0.9;
        // The offset from the centroid is scaled, not the saturation itself: 0.5 + 2 * (0.9 - 0.5)
        // = 1.3, clamped to 1.
        QTest::newRow("saturation above 1 clamps")
            << QColor::fromHsvF(0.5, 0.9, 0.9) << QColor::fromHsvF(0.5, 0.5, 0.9) << recipe(0, 0, 0, 1, 2, 1)
            << 0.5 << 1.0 << 0.9;
        QTest::newRow("value below 0 clamps")
            << QColor::fromHsvF(0.5, 0.8, 0.3) << QColor::fromHsvF(0.5, 0.8, 0.5)
            << recipe(0, 0, -0.3f, 1, 1, 1) << 0.5 << 0.8 << 0.0;
        // A gray has no hue of its own, so it takes 0. Its offset from 0.3 is -0.3, doubled to
        // -0.6, and 0.3 - 0.6 = -0.3 wraps to 0.7. Zero scales leave saturation and value at the
        // centroid's 1.
        QTest::newRow("gray member counts as red") << QColor(128, 128, 128) << QColor::fromHsvF(0.3, 1.0, 1.0)
                                                   << recipe(0, 0, 0, 2, 0, 0) << 0.7 << 1.0 << 1.0;
        // With scale 0 the original drops out, leaving centroid plus shift: 0.4 + 0.1, 0.5 + 0.1
        // and 0.6 + 0.1.
        QTest::newRow("scale 0 collapses onto shifted centroid")
            << QColor::fromHsvF(0.1, 0.2, 0.3) << QColor::fromHsvF(0.4, 0.5, 0.6)
            << recipe(0.1f, 0.1f, 0.1f, 0, 0, 0) << 0.5 << 0.6 << 0.7;
    }

    void remap()
    {
        QFETCH(QColor, original);
        QFETCH(QColor, centroid);
        QFETCH(PaletteGroupRemapParams, params);
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, value);

        PaletteColor color(original);
        color.SetRemapParams(centroid, params);
        const QColor remapped = color.GetRemappedColor();
        QCOMPARE(remapped.spec(), QColor::Rgb);
        QCOMPARE(remapped.alpha(), 255);
        const QColor hsv = remapped.toHsv();
        // Colors pass through 16-bit components, so readings differ from exact by rounding.
        const double tolerance = 1.0 / 255.0;
        QVERIFY2(std::abs(hsv.valueF() - value) <= tolerance, qPrintable(QString::number(hsv.valueF())));
        // Black has no meaningful saturation, and neither black nor gray has a meaningful hue, so
        // those readings are checked only where they exist.
        if (value > 0)
            QVERIFY2(std::abs(hsv.saturationF() - saturation) <= tolerance,
                     qPrintable(QString::number(hsv.saturationF())));
        if (saturation > 0 && value > 0) {
            // Hue is a circle: a reading of 0.999 against an expected 0 gives 0.999 directly but
            // only 0.001 the other way round, so the smaller distance counts.
            const double turn = std::abs(hsv.hueF() - hue);
            QVERIFY2(std::min(turn, 1.0 - turn) <= tolerance, qPrintable(QString::number(hsv.hueF())));
        }
    }

    // A recipe moves hue, saturation and value; the alpha is the original color's own, and a
    // transparent group (or an invisible original) gives transparent black.
    void remapKeepsAlpha_data()
    {
        QTest::addColumn<QColor>("original");
        QTest::addColumn<PaletteGroupRemapParams>("params");
        QTest::addColumn<QRgba64>("expected");
        QTest::addColumn<QColor>("centroid");

        const QColor centroid(0, 0, 255);
        QTest::newRow("reset recipe reproduces a translucent color")
            << QColor(200, 40, 90, 100) << PaletteGroupRemapParams{} << QColor(200, 40, 90, 100).rgba64()
            << centroid;
        // At alpha 1, premultiplying at 8 bits would wipe out most of the color, so this row shows
        // that red, green and blue survive independently of alpha.
        QTest::newRow("reset recipe reproduces the faintest color")
            << QColor(13, 250, 7, 1) << PaletteGroupRemapParams{} << QColor(13, 250, 7, 1).rgba64()
            << centroid;
        // The expected color comes from the same remapping on an opaque color, so this row proves
        // only that alpha does not influence the other channels. The arithmetic itself is checked
        // by remap.
        PaletteColor opaqueTwin(QColor(200, 40, 90));
        opaqueTwin.SetRemapParams(centroid, recipe(0.3f, -0.2f, 0.1f, 2, 0.5f, 1.5f));
        QColor shifted = opaqueTwin.GetRemappedColor();
        shifted.setAlpha(100);
        QTest::newRow("shifted translucent color: the opaque twin's color, own alpha")
            << QColor(200, 40, 90, 100) << recipe(0.3f, -0.2f, 0.1f, 2, 0.5f, 1.5f) << shifted.rgba64()
            << centroid;
        // An alpha of 0x1234 cannot survive a trip through 8 bits, which would return 0x1212.
        const QColor deep = QColor::fromRgba64(0x8000, 0x4000, 0x2000, 0x1234);
        QTest::newRow("16-bit alpha kept to the bit")
            << deep << PaletteGroupRemapParams{} << QRgba64::fromRgba64(0x8000, 0x4000, 0x2000, 0x1234)
            << deep;
        QTest::newRow("transparent recipe on a translucent color")
            << QColor(200, 40, 90, 100) << recipe(0, 0, 0, 1, 1, 1, true) << QRgba64::fromRgba64(0, 0, 0, 0)
            << centroid;
        // Adding 0.5 to a value of about 0.98 clamps to 1, which would be white, yet alpha 0 must
        // yield all four components as 0.
        QTest::newRow("invisible original brightened to white stays transparent black")
            << QColor(250, 250, 250, 0) << recipe(0, 0, 0.5f, 1, 1, 1) << QRgba64::fromRgba64(0, 0, 0, 0)
            << QColor(250, 250, 250);
    }

    void remapKeepsAlpha()
    {
        QFETCH(QColor, original);
        QFETCH(PaletteGroupRemapParams, params);
        QFETCH(QRgba64, expected);
        QFETCH(QColor, centroid);
        PaletteColor color(original);
        color.SetRemapParams(centroid, params);
        // Red, green and blue pass through HSV, so they agree at 8 bits; alpha is copied.
        QCOMPARE(color.GetRemappedColor().rgba(), expected.toArgb32());
        QCOMPARE(color.GetRemappedColor().rgba64().alpha(), expected.alpha());
    }

    // With the reset recipe every 8-bit color comes back exactly, alpha included, whatever the
    // group's centroid: the HSV round trip stays well inside the 8-bit rounding.
    void resetRecipeReproducesEightBitColors()
    {
        const QColor centroids[] = {QColor(0, 0, 255), QColor(128, 128, 128), QColor(250, 10, 20)};
        int checked = 0;
        for (int r = 0; r < 256; r += 3)
            for (int g = 1; g < 256; g += 5)
                for (int b = 2; b < 256; b += 7) {
                    // Alpha runs from 1 to 255 and skips 0, because an invisible original becomes
                    // transparent black and would not come back unchanged.
                    const QRgb value = qRgba(r, g, b, 1 + (r + g + b) % 255);
                    // QColor::fromRgba keeps the alpha, whereas constructing a QColor straight
                    // from a QRgb would ignore it.
                    PaletteColor color(QColor::fromRgba(value));
                    color.SetRemapParams(centroids[(r + b) % 3], PaletteGroupRemapParams{});
                    if (color.GetRemappedColor().rgba() != value)
                        QFAIL(qPrintable(QString::number(value, 16)));
                    ++checked;
                }
        // The steps visit 86 * 51 * 37 = 162282 colors. This guards against loop bounds being
        // changed until hardly anything is tested.
        QVERIFY(checked > 50000);
    }

    // The 8-bit value kept at hand is the color's own rgba(), rounded from 16 bits as QColor
    // rounds, whatever its alpha.
    void valueAtHandIsTheColorsOwn()
    {
        std::mt19937 rng(8);
        std::uniform_int_distribution<int> component(0, 65535);
        for (int i = 0; i < 5000; ++i) {
            // Every seventh color is invisible, other multiples of three get a random alpha, and
            // the rest are opaque. The zero case is tested first, so i = 21 is invisible.
            const int alpha = i % 7 == 0 ? 0 : i % 3 == 0 ? component(rng) : 65535;
            const PaletteColor color(QColor::fromRgba64(quint16(component(rng)), quint16(component(rng)),
                                                        quint16(component(rng)), quint16(alpha)));
            QCOMPARE(color.rgba(), color.GetColor().rgba());
        }
    }

    void transparentRecipe_data()
    {
        QTest::addColumn<PaletteGroupRemapParams>("params");
        QTest::newRow("reset fields") << recipe(0, 0, 0, 1, 1, 1, true);
        // The shifts and scales must have no effect once the transparent flag is set.
        QTest::newRow("shifted and scaled") << recipe(0.3f, -0.2f, 0.4f, 2, 0.5f, 3, true);
    }

    void transparentRecipe()
    {
        QFETCH(PaletteGroupRemapParams, params);
        PaletteColor color(QColor(20, 200, 90));
        color.SetRemapParams(QColor(20, 100, 90), params);
        QCOMPARE(color.GetRemappedColor().rgba(), qRgba(0, 0, 0, 0));
    }

    // A centroid at hue 0 shifted back by a hair wraps to exactly 1, which must still be red.
    void hueWrappingToOneGivesValidColor()
    {
        PaletteColor color(QColor(255, 0, 0));
        // Original and centroid share hue 0, so the hue is 0 - 1e-9, which rounds to 1 when a turn
        // is added.
        color.SetRemapParams(QColor(255, 0, 0), recipe(-1e-9f, 0, 0, 1, 1, 1));
        QVERIFY(color.GetRemappedColor().isValid());
        QCOMPARE(color.GetRemappedColor().rgba(), qRgba(255, 0, 0, 255));
    }

    // Recipes read from a damaged palette image may hold any bits; remapping must end and
    // give a real color.
    void hostileRecipesGiveValidColors_data()
    {
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::addColumn<PaletteGroupRemapParams>("params");
        QTest::newRow("infinite hue shift") << recipe(inf, 0, 0, 1, 1, 1);
        QTest::newRow("negative infinite hue shift") << recipe(-inf, 0, 0, 1, 1, 1);
        // The two hues differ slightly, so the scaled offset is finite but enormous, and wrapping
        // it one turn at a time would never finish.
        QTest::newRow("huge hue scale") << recipe(0, 0, 0, 3e38f, 1, 1);
        QTest::newRow("huge hue shift") << recipe(1e30f, 0, 0, 1, 1, 1);
        QTest::newRow("NaN everywhere") << recipe(nan, nan, nan, nan, nan, nan);
        QTest::newRow("infinite scales") << recipe(0, 0, 0, inf, inf, -inf);
    }

    void hostileRecipesGiveValidColors()
    {
        QFETCH(PaletteGroupRemapParams, params);
        PaletteColor color(QColor(30, 160, 220));
        color.SetRemapParams(QColor(60, 120, 200), params);
        QVERIFY(color.GetRemappedColor().isValid());
        // The original is opaque and no row sets the transparent flag, so even NaN fields must
        // leave alpha at 255.
        QCOMPARE(color.GetRemappedColor().alpha(), 255);
    }
};

// QColor needs no window system, so a main without a GUI application lets the test run on a
// machine with no display. The moc include below is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestPaletteColor)
#include "tst_PaletteColor.moc"
