// Conversions of the color library: published reference values, the edge cases of the
// formulas, and round trips from RGB through every space and back.

#include "TestColors.h"

#include <QtTest>

#include <cmath>

using namespace ColorSpace;
using TestColors::components;
using TestColors::makeColor;
using TestColors::mismatch;

namespace {

// The sRGB matrix applied to channels on the linear segment of the transfer curve, for
// checking that dark colors do not go through the power function.
QVector<double> xyzOfLinearSegment(double r, double g, double b)
{
    // Dividing by 12.92 is the linear branch of the sRGB decoding and holds up to a scaled channel
    // of 0.04045, about 10.3 out of 255, so callers must pass channels no larger than that. The
    // factor 100 puts the result on the scale where white has Y = 100. For r = 10: 10 / 255 =
    // 0.0392, / 12.92 = 0.003035, x 100 = 0.3035.
    const double lr = r / 255.0 / 12.92 * 100.0;
    const double lg = g / 255.0 / 12.92 * 100.0;
    const double lb = b / 255.0 / 12.92 * 100.0;
    return {0.4124564 * lr + 0.3575761 * lg + 0.1804375 * lb, 0.2126729 * lr + 0.7151522 * lg + 0.072175 * lb,
            0.0193339 * lr + 0.119192 * lg + 0.9503041 * lb};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs a test once for each row that
// the slot of the same name with the suffix _data adds. The last three tests have no such slot and
// run once.
class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void fromRgb_data();
    void fromRgb();
    void toRgb_data();
    void toRgb();
    void roundTrip_data();
    void roundTrip();
    void hue2Rgb_data();
    void hue2Rgb();
    void convertToSameTypeCopies();
    void convertToOtherTypeGoesThroughRgb();
    void copyIntoOtherTypeConverts();
};

void TestConversion::fromRgb_data()
{
    // Each row must stream its values in the order and with the types of these columns, and
    // fromRgb() fetches them by exactly these names.
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<double>("tolerance");

    // sRGB (IEC 61966-2-1) with D65: the primaries at full intensity are the matrix columns.
    QTest::newRow("white to Xyz") << "Rgb 255 255 255"
                                  << "Xyz" << QVector<double>{95.047, 100.0, 108.883} << 1e-4;
    // A full channel decodes to 1, which leaves one matrix column times 100: X = 0.4124564 x 100 =
    // 41.24564. With no sum that could round, the tolerance can be tight.
    QTest::newRow("red to Xyz") << "Rgb 255 0 0"
                                << "Xyz" << QVector<double>{41.24564, 21.26729, 1.93339} << 1e-9;
    QTest::newRow("green to Xyz") << "Rgb 0 255 0"
                                  << "Xyz" << QVector<double>{35.75761, 71.51522, 11.9192} << 1e-9;
    QTest::newRow("blue to Xyz") << "Rgb 0 0 255"
                                 << "Xyz" << QVector<double>{18.04375, 7.2175, 95.03041} << 1e-9;
    // 10 is the largest whole channel value still on the linear segment: 10 / 255 = 0.0392 lies
    // below 0.04045, while 11 / 255 = 0.0431 lies above it.
    QTest::newRow("dark to Xyz on the linear segment") << "Rgb 10 5 2"
                                                       << "Xyz" << xyzOfLinearSegment(10, 5, 2) << 1e-12;

    // Published sRGB values (for example Lindbloom's calculator), to four decimals.
    QTest::newRow("black to Lab") << "Rgb 0 0 0"
                                  << "Lab" << QVector<double>{0, 0, 0} << 1e-12;
    QTest::newRow("red to Lab") << "Rgb 255 0 0"
                                << "Lab" << QVector<double>{53.2408, 80.0925, 67.2032} << 1e-4;
    QTest::newRow("green to Lab") << "Rgb 0 255 0"
                                  << "Lab" << QVector<double>{87.7347, -86.1827, 83.1793} << 1e-4;
    QTest::newRow("blue to Lab") << "Rgb 0 0 255"
                                 << "Lab" << QVector<double>{32.2970, 79.1875, -107.8602} << 1e-4;
    // Equal channels give a multiple of the white point, so a and b vanish and the lightness is
    // left: 128 decodes to 0.21586, whose cube root is 0.59987, and 116 x 0.59987 - 16 = 53.585.
    QTest::newRow("gray 128 to Lab") << "Rgb 128 128 128"
                                     << "Lab" << QVector<double>{53.585, 0, 0} << 1e-4;
    // The polar form of the Lab row for red: chroma is sqrt(80.0925^2 + 67.2032^2) = 104.5518, and
    // hue is atan2(67.2032, 80.0925) = 39.999 degrees.
    QTest::newRow("red to Lch") << "Rgb 255 0 0"
                                << "Lch" << QVector<double>{53.2408, 104.5518, 39.9990} << 1e-4;
    // atan2 is negative for blue: the hue must come out in [0, 360).
    QTest::newRow("blue to Lch") << "Rgb 0 0 255"
                                 << "Lch" << QVector<double>{32.2970, 133.8076, 306.2849} << 1e-4;
    QTest::newRow("red to Luv") << "Rgb 255 0 0"
                                << "Luv" << QVector<double>{53.2408, 175.0150, 37.7564} << 1e-4;
    // White has the chromaticity of the reference white itself, so both differences that u and v
    // are built from are zero.
    QTest::newRow("white to Luv") << "Rgb 255 255 255"
                                  << "Luv" << QVector<double>{100, 0, 0} << 1e-4;
    // With X = Y = Z = 0 the chromaticity is zero divided by zero. The row asks for plain zeros,
    // and mismatch() rejects a NaN.
    QTest::newRow("black to Luv") << "Rgb 0 0 0"
                                  << "Luv" << QVector<double>{0, 0, 0} << 1e-12;
    // The chromaticity of D65 with the 2 degree observer.
    QTest::newRow("white to Yxy") << "Rgb 255 255 255"
                                  << "Yxy" << QVector<double>{100, 0.3127, 0.3290} << 1e-4;
    // x and y divide by X + Y + Z, which is 0 for black, so zeros are the agreed result here too.
    QTest::newRow("black to Yxy") << "Rgb 0 0 0"
                                  << "Yxy" << QVector<double>{0, 0, 0} << 1e-12;
    // Hunter's formula with the fixed coefficients 17.5 and 7 is not neutral at D65 white.
    QTest::newRow("white to HunterLab")
        << "Rgb 255 255 255"
        << "HunterLab" << QVector<double>{100, 1.75 * (1.02 * 95.047 - 100), 0.7 * (100 - 0.847 * 108.883)}
        << 1e-4;
    // Hunter's a and b divide by the square root of Y, which is 0 for black.
    QTest::newRow("black to HunterLab") << "Rgb 0 0 0"
                                        << "HunterLab" << QVector<double>{0, 0, 0} << 1e-12;

    QTest::newRow("red to Hsv") << "Rgb 255 0 0"
                                << "Hsv" << QVector<double>{0, 1, 1} << 1e-12;
    // Blue is the largest channel and red the smallest, so the hue is 240 + 60 x (0 - 128) / 255 =
    // 209.88 degrees.
    QTest::newRow("azure to Hsv") << "Rgb 0 128 255"
                                  << "Hsv" << QVector<double>{240 - 60 * 128 / 255.0, 1, 1} << 1e-9;
    // Equal channels have no hue, and the formula would divide by their zero spread. The
    // convention checked here is hue 0 with saturation 0.
    QTest::newRow("gray to Hsv") << "Rgb 128 128 128"
                                 << "Hsv" << QVector<double>{0, 0, 128 / 255.0} << 1e-12;
    // Red and blue tie for the maximum. Measured from blue the hue is 240 + 60 = 300, measured
    // from red it is -60, which has to be wrapped to 300.
    QTest::newRow("magenta to Hsv") << "Rgb 255 0 255"
                                    << "Hsv" << QVector<double>{300, 1, 1} << 1e-9;
    // Maximum 204 and minimum 102 give brightness 204 / 255 = 0.8, saturation 102 / 204 = 0.5 and
    // hue 60 x (153 - 102) / 102 = 30.
    QTest::newRow("orange to Hsb") << "Rgb 204 153 102"
                                   << "Hsb" << QVector<double>{30, 0.5, 0.8} << 1e-9;

    // Hsl keeps percent.
    QTest::newRow("red to Hsl") << "Rgb 255 0 0"
                                << "Hsl" << QVector<double>{0, 100, 50} << 1e-9;
    // Above half lightness the saturation divides by 2 - max - min instead of max + min. On the
    // 255 scale that is (255 - 128) / (510 - 383) = 127 / 127, hence 100 percent.
    QTest::newRow("light red to Hsl") << "Rgb 255 128 128"
                                      << "Hsl" << QVector<double>{0, 100, 383 / 510.0 * 100} << 1e-9;
    // Below half lightness the divisor is max + min: 128 / 128 gives 100 percent, and the
    // lightness is 128 / 510, about 25.1 percent.
    QTest::newRow("dark red to Hsl") << "Rgb 128 0 0"
                                     << "Hsl" << QVector<double>{0, 100, 128 / 510.0 * 100} << 1e-9;
    QTest::newRow("azure to Hsl") << "Rgb 0 128 255"
                                  << "Hsl" << QVector<double>{240 - 60 * 128 / 255.0, 100, 50} << 1e-9;
    QTest::newRow("gray to Hsl") << "Rgb 128 128 128"
                                 << "Hsl" << QVector<double>{0, 0, 128 / 255.0 * 100} << 1e-9;

    QTest::newRow("orange to Cmy") << "Rgb 255 128 0"
                                   << "Cmy" << QVector<double>{0, 127 / 255.0, 1} << 1e-12;
    // For black the key is 1 and the general formula divides by 1 - key = 0. The inks are expected
    // to be 0, with the key alone carrying the color.
    QTest::newRow("black to Cmyk") << "Rgb 0 0 0"
                                   << "Cmyk" << QVector<double>{0, 0, 0, 1} << 1e-12;
    QTest::newRow("white to Cmyk") << "Rgb 255 255 255"
                                   << "Cmyk" << QVector<double>{0, 0, 0, 0} << 1e-12;
    // The key is 1 - 128 / 255 = 127 / 255. Magenta is what remains of 191 / 255 after taking out
    // the key, relative to 1 - key: (191 - 127) / 128 = 0.5.
    QTest::newRow("brown to Cmyk") << "Rgb 128 64 0"
                                   << "Cmyk" << QVector<double>{0, 0.5, 1, 127 / 255.0} << 1e-12;
}

void TestConversion::fromRgb()
{
    QFETCH(QString, rgb);
    QFETCH(QString, space);
    QFETCH(QVector<double>, expected);
    QFETCH(double, tolerance);

    const auto source = makeColor(rgb);
    // The number of expected values picks the number of components, four for Cmyk and three for
    // the others; makeColor() returns null if it does not fit the space. The zeros are
    // placeholders that Initialize() overwrites.
    auto target = makeColor(space, QVector<double>(expected.size(), 0.0));
    QVERIFY(source && target);
    // makeColor() returns the interface type, but Initialize() takes an Rgb, so the cast also
    // catches a row whose source is not an Rgb.
    auto* sourceRgb = dynamic_cast<Rgb*>(source.get());
    QVERIFY(sourceRgb);

    target->Initialize(sourceRgb);
    const QString difference = mismatch(components(*target), expected, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConversion::toRgb_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("white Xyz") << "Xyz 95.047 100 108.883" << QVector<double>{255, 255, 255} << 1e-4;
    // Y alone is outside the gamut: red and blue fall below zero and stay on the linear
    // segment of the curve instead of becoming NaN.
    QTest::newRow("negative linear channels")
        << "Xyz 0 50 0"
        << QVector<double>{12.92 * (-1.5371385 * 0.5) * 255,
                           (1.055 * std::pow(1.8760108 * 0.5, 1 / 2.4) - 0.055) * 255,
                           12.92 * (-0.2040259 * 0.5) * 255}
        << 1e-9;
    // Lightness 0 gives the intermediate value 16 / 116 = 0.1379, whose cube is 0.0026 and not 0.
    // Black comes out when the linear branch of the inverse is taken.
    QTest::newRow("black Lab") << "Lab 0 0 0" << QVector<double>{0, 0, 0} << 1e-9;

    // One hue in each sector of the color wheel.
    QTest::newRow("Hsv sector 0") << "Hsv 30 1 1" << QVector<double>{255, 127.5, 0} << 1e-9;
    // 90 / 60 = 1.5 selects sector 1 with fraction 0.5, so the changing channel is halfway, at
    // 127.5. The other sector rows also sit mid-sector, where swapped channels would show.
    QTest::newRow("Hsv sector 1") << "Hsv 90 1 1" << QVector<double>{127.5, 255, 0} << 1e-9;
    QTest::newRow("Hsv sector 2") << "Hsv 150 1 1" << QVector<double>{0, 255, 127.5} << 1e-9;
    QTest::newRow("Hsv sector 3") << "Hsv 210 1 1" << QVector<double>{0, 127.5, 255} << 1e-9;
    QTest::newRow("Hsv sector 4") << "Hsv 270 1 1" << QVector<double>{127.5, 0, 255} << 1e-9;
    QTest::newRow("Hsv sector 5") << "Hsv 330 1 1" << QVector<double>{255, 0, 127.5} << 1e-9;
    // 300 / 60 is exactly 5, the boundary where sector 5 starts with fraction 0, so red and blue
    // are both at full value.
    QTest::newRow("Hsv magenta") << "Hsv 300 1 1" << QVector<double>{255, 0, 255} << 1e-9;
    QTest::newRow("Hsv half value") << "Hsv 120 1 0.5" << QVector<double>{0, 127.5, 0} << 1e-9;
    QTest::newRow("Hsv desaturated") << "Hsv 30 0.5 0.8" << QVector<double>{204, 153, 102} << 1e-9;
    // 360 / 60 = 6 is one past the last sector, 5, so the hue must be wrapped before a sector is
    // chosen.
    QTest::newRow("Hsv hue 360 is hue 0") << "Hsv 360 1 1" << QVector<double>{255, 0, 0} << 1e-9;
    QTest::newRow("Hsv hue -360 gray") << "Hsv -360 0 0.5" << QVector<double>{127.5, 127.5, 127.5} << 1e-9;
    QTest::newRow("Hsv hue 420 is hue 60") << "Hsv 420 1 1" << QVector<double>{255, 255, 0} << 1e-9;
    QTest::newRow("Hsv hue -60 is hue 300") << "Hsv -60 1 1" << QVector<double>{255, 0, 255} << 1e-9;
    QTest::newRow("Hsb magenta") << "Hsb 300 1 1" << QVector<double>{255, 0, 255} << 1e-9;

    QTest::newRow("Hsl gray") << "Hsl 0 0 50" << QVector<double>{127.5, 127.5, 127.5} << 1e-9;
    QTest::newRow("Hsl green") << "Hsl 120 100 50" << QVector<double>{0, 255, 0} << 1e-9;
    // With q = 0.25 x (1 + 1) = 0.5 and p = 0, green is read a third of a turn past red, at 210 /
    // 360 = 0.583: 0.5 x (2/3 - 0.583) x 6 = 0.25, which is 63.75.
    QTest::newRow("Hsl dark azure") << "Hsl 210 100 25" << QVector<double>{0, 63.75, 127.5} << 1e-9;
    // Above half lightness q is l + s - l x s = 1 and p is 2 x 0.75 - 1 = 0.5, so green and blue
    // rest at 127.5.
    QTest::newRow("Hsl light red") << "Hsl 0 100 75" << QVector<double>{255, 127.5, 127.5} << 1e-9;
    // 780 is two full turns plus 60, so taking off a single turn would not bring it into range.
    QTest::newRow("Hsl hue 780 is hue 60") << "Hsl 780 100 50" << QVector<double>{255, 255, 0} << 1e-9;
    QTest::newRow("Hsl hue -300 is hue 60") << "Hsl -300 100 50" << QVector<double>{255, 255, 0} << 1e-9;

    QTest::newRow("Cmy orange") << "Cmy 0 0.5 1" << QVector<double>{255, 127.5, 0} << 1e-9;
    QTest::newRow("Cmyk black") << "Cmyk 0 0 0 1" << QVector<double>{0, 0, 0} << 1e-9;
    QTest::newRow("Cmyk brown") << "Cmyk 0 0.5 1 0.5" << QVector<double>{127.5, 63.75, 0} << 1e-9;

    // Black has no chromaticity; the general formulas would divide zero by zero.
    QTest::newRow("Luv black") << "Luv 0 0 0" << QVector<double>{0, 0, 0} << 1e-12;
    // Recovering the chromaticity divides u and v by 13 times the lightness. At lightness 0 the
    // result must be black whatever u and v hold.
    QTest::newRow("Luv zero lightness") << "Luv 0 20 -30" << QVector<double>{0, 0, 0} << 1e-12;
    QTest::newRow("Yxy black") << "Yxy 0 0 0" << QVector<double>{0, 0, 0} << 1e-12;
}

void TestConversion::toRgb()
{
    QFETCH(QString, color);
    QFETCH(QVector<double>, expected);
    QFETCH(double, tolerance);

    const auto source = makeColor(color);
    QVERIFY(source);
    // Starting from -1 makes a ToRgb() that leaves a channel unwritten show up in the rows that
    // expect 0.
    Rgb rgb(-1, -1, -1);
    source->ToRgb(&rgb);
    const QString difference = mismatch(components(rgb), expected, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConversion::roundTrip_data()
{
    QTest::addColumn<QString>("space");
    QTest::addColumn<QVector<double>>("rgb");
    QTest::addColumn<double>("tolerance");

    const QVector<QPair<const char*, QVector<double>>> colors = {
        {"black", {0, 0, 0}},      {"white", {255, 255, 255}},
        {"red", {255, 0, 0}},      {"green", {0, 255, 0}},
        {"blue", {0, 0, 255}},     {"gray", {128, 128, 128}},
        {"azure", {0, 128, 255}},  {"dark, linear segment", {12, 7, 3}},
        {"near black", {1, 2, 3}}, {"near white", {250, 251, 252}},
        {"mixed", {37, 201, 99}},  {"fractional", {100.25, 50.5, 200.75}},
    };
    // Spaces computed directly from RGB invert exactly up to rounding. The spaces that pass
    // through XYZ inherit the published sRGB matrix and its inverse, which are each given to
    // seven digits and so are inverse only to about 1e-6 relative: up to 4.4e-4 on the 0 to
    // 255 scale over all 8-bit colors.
    const QVector<QPair<const char*, double>> spaces = {
        {"Hsl", 1e-9}, {"Hsv", 1e-9}, {"Hsb", 1e-9}, {"Cmy", 1e-9}, {"Cmyk", 1e-9},      {"Xyz", 1e-3},
        {"Lab", 1e-3}, {"Lch", 1e-3}, {"Luv", 1e-3}, {"Yxy", 1e-3}, {"HunterLab", 1e-3},
    };
    // Every space is paired with every color, 11 x 12 = 132 rows, and the tolerance belongs to the
    // space rather than to the color.
    for (const auto& space : spaces) {
        for (const auto& color : colors) {
            QTest::addRow("%s %s", space.first, color.first)
                << QString::fromLatin1(space.first) << color.second << space.second;
        }
    }
}

void TestConversion::roundTrip()
{
    QFETCH(QString, space);
    QFETCH(QVector<double>, rgb);
    QFETCH(double, tolerance);

    const Rgb source(rgb[0], rgb[1], rgb[2]);
    // makeColor() returns null unless Cmyk gets four components and the other spaces three. The
    // zeros are replaced by Initialize().
    auto converted = makeColor(space, QVector<double>(space == QLatin1String("Cmyk") ? 4 : 3, 0.0));
    QVERIFY(converted);
    converted->Initialize(&source);
    Rgb back(-1, -1, -1);
    converted->ToRgb(&back);
    const QString difference = mismatch(components(back), rgb, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConversion::hue2Rgb_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");

    // The ramp between p = 0.2 and q = 0.8: rising over the first sixth, flat at q up to one
    // half, falling until two thirds, flat at p after that.
    QTest::newRow("rising") << 0.1 << 0.2 + 0.6 * 6 * 0.1;
    // Hue positions are fractions of a turn, so -0.9 and the 1.1 of the next row both stand for
    // 0.1 and share the value of the rising row, 0.2 + 0.36 = 0.56.
    QTest::newRow("below zero wraps up") << -0.9 << 0.2 + 0.6 * 6 * 0.1;
    QTest::newRow("above one wraps down") << 1.1 << 0.2 + 0.6 * 6 * 0.1;
    QTest::newRow("at q") << 0.3 << 0.8;
    // At 0.6 the distance to two thirds is 0.0667, so the value is 0.2 + 0.6 x 0.0667 x 6 = 0.44.
    QTest::newRow("falling") << 0.6 << 0.2 + 0.6 * (2.0 / 3.0 - 0.6) * 6;
    QTest::newRow("at p") << 0.9 << 0.2;
}

void TestConversion::hue2Rgb()
{
    QFETCH(double, t);
    QFETCH(double, expected);
    const QString difference = mismatch(Hue_2_RGB(0.2, 0.8, t), expected, 1e-12);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConversion::convertToSameTypeCopies()
{
    // Out of gamut, so that a detour through RGB could not give these numbers back exactly.
    const Xyz source(1000.0, -5.0, 0.123);
    // The starting values differ from the source in each component, so a conversion that writes
    // nothing fails.
    Xyz target(1, 2, 3);
    source.ConvertTo(&target);
    QCOMPARE(target.x, 1000.0);
    QCOMPARE(target.y, -5.0);
    QCOMPARE(target.z, 0.123);
}

void TestConversion::convertToOtherTypeGoesThroughRgb()
{
    const Hsv red(0, 1, 1);
    Xyz xyz;
    // The hue, saturation and value first become RGB (255, 0, 0), and the result is then the red
    // column of the sRGB matrix, as in the fromRgb() row for red.
    red.ConvertTo(&xyz);
    QString difference = mismatch(components(xyz), {41.24564, 21.26729, 1.93339}, 1e-9);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Hsb holds the same numbers as Hsv but is a type of its own.
    const Hsv orange(30, 0.5, 0.8);
    // The numbers pass through RGB (204, 153, 102) and are computed anew, hence a tolerance
    // instead of equality. The -1 values cannot be mistaken for a result.
    Hsb hsb(-1, -1, -1);
    orange.ConvertTo(&hsb);
    difference = mismatch(components(hsb), {30, 0.5, 0.8}, 1e-9);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestConversion::copyIntoOtherTypeConverts()
{
    const Hsv orange(30, 0.5, 0.8);
    Hsv sameType;
    orange.Copy(&sameType);
    QCOMPARE(components(sameType), components(orange));

    // RGB (204, 153, 102): lightness 0.6, saturation 0.4 / (1 - |2 x 0.6 - 1|) = 0.5.
    Hsl otherType(-1, -1, -1);
    // The target is not an Hsv, so Copy() has to convert and change units as well: Hsl keeps
    // saturation and lightness in percent, so 0.5 and 0.6 are expected as 50 and 60.
    orange.Copy(&otherType);
    const QString difference = mismatch(components(otherType), {30, 50, 60}, 1e-9);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Generates a main() that creates no application object, which these purely numeric tests do not
// need. The moc output is included below it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_APPLESS_MAIN(TestConversion)
#include "tst_conversion.moc"
