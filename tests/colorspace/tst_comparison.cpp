// Color difference metrics: published test data, the asymmetric weighting of CIE94 and CMC,
// and the mean-hue margin of CIEDE2000.

#include "TestColors.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace ColorSpace;
using TestColors::makeColor;
using TestColors::mismatch;

namespace {

constexpr double pi = 3.14159265358979323846;

double compare(const QString& metric, const IColorSpace* a, const IColorSpace* b)
{
    if (metric == QLatin1String("Euclidean"))
        return EuclideanComparison::Compare(a, b);
    if (metric == QLatin1String("Cie1976"))
        return Cie1976Comparison::Compare(a, b);
    if (metric == QLatin1String("Cie94 graphic arts"))
        return Cie94Comparison::Compare(a, b, Cie94Comparison::GRAPHIC_ARTS);
    if (metric == QLatin1String("Cie94 textiles"))
        return Cie94Comparison::Compare(a, b, Cie94Comparison::TEXTILES);
    if (metric == QLatin1String("Cie2000"))
        return Cie2000Comparison::Compare(a, b);
    if (metric == QLatin1String("Cmc"))
        return CmcComparison::Compare(a, b);
    return std::numeric_limits<double>::quiet_NaN();
}

// CIEDE2000 as Sharma, Wu and Dalal (2005) write it, in degrees, with the margin by which the
// two hues must exceed half a turn apart before the mean hue is wrapped given in radians.
// Their zero-chroma rules are left out: they only change terms that are multiplied by a zero
// hue difference.
double ciede2000Reference(const Lab& first, const Lab& second, double meanHueMarginRadians)
{
    const auto degrees = [](double radians) { return radians * 180.0 / pi; };
    const auto radians = [](double degrees) { return degrees * pi / 180.0; };
    const double cBar = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    double h1 = degrees(std::atan2(first.b, a1));
    double h2 = degrees(std::atan2(second.b, a2));
    h1 += h1 < 0 ? 360 : 0;
    h2 += h2 < 0 ? 360 : 0;

    double dh = h2 - h1;
    if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = second.l - first.l;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

    const double lMean = (first.l + second.l) / 2;
    const double cMean = (c1 + c2) / 2;
    double hMean = (h1 + h2) / 2;
    if (std::abs(h1 - h2) > 180 + degrees(meanHueMarginRadians))
        hMean += h1 + h2 < 360 ? 180 : -180;

    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sC = 1 + 0.045 * cMean;
    const double sH = 1 + 0.015 * cMean * t;
    const double rC = 2 * std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7)));
    const double rT = -std::sin(radians(60 * std::exp(-std::pow((hMean - 275) / 25, 2)))) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

// The polar form of a Lab color, the space CMC works in.
Lch lchOfLab(double l, double a, double b)
{
    double h = std::atan2(b, a) * 180.0 / pi;
    if (h < 0)
        h += 360;
    return Lch(l, std::hypot(a, b), h);
}

} // namespace

class TestComparison : public QObject
{
    Q_OBJECT

private slots:
    void equalColors_data();
    void equalColors();
    void difference_data();
    void difference();
    void cie94Application_data();
    void cie94Application();
    void cie2000Sharma_data();
    void cie2000Sharma();
    void cie2000MeanHueMargin();
    void cmc_data();
    void cmc();
};

void TestComparison::equalColors_data()
{
    QTest::addColumn<QString>("metric");
    QTest::addColumn<QString>("color");

    const char* const metrics[] = {"Euclidean",      "Cie1976", "Cie94 graphic arts",
                                   "Cie94 textiles", "Cie2000", "Cmc"};
    const char* const colors[] = {"Rgb 37 201 99",   "Lab 50 -20 30", "Xyz 20 30 40",
                                  "Hsv 200 0.5 0.7", "Lch 60 40 300", "Rgb 0 0 0"};
    for (const char* metric : metrics) {
        for (const char* color : colors) {
            QTest::addRow("%s %s", metric, color)
                << QString::fromLatin1(metric) << QString::fromLatin1(color);
        }
    }
}

void TestComparison::equalColors()
{
    QFETCH(QString, metric);
    QFETCH(QString, color);
    const auto first = makeColor(color);
    const auto second = makeColor(color);
    QVERIFY(first && second);
    QCOMPARE(compare(metric, first.get(), second.get()), 0.0);
}

void TestComparison::difference_data()
{
    QTest::addColumn<QString>("metric");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("Euclidean red black") << "Euclidean"
                                         << "Rgb 255 0 0"
                                         << "Rgb 0 0 0" << 255.0 << 1e-12;
    QTest::newRow("Euclidean white black") << "Euclidean"
                                           << "Rgb 255 255 255"
                                           << "Rgb 0 0 0" << 255 * std::sqrt(3.0) << 1e-12;
    QTest::newRow("Euclidean Hsv red Rgb black") << "Euclidean"
                                                 << "Hsv 0 1 1"
                                                 << "Rgb 0 0 0" << 255.0 << 1e-12;

    // The CIE76 difference of sRGB red and black is the length of red's Lab vector,
    // (53.2408, 80.0925, 67.2032).
    QTest::newRow("Cie1976 red black") << "Cie1976"
                                       << "Rgb 255 0 0"
                                       << "Rgb 0 0 0" << 117.327 << 1e-3;
    QTest::newRow("Cie1976 white black") << "Cie1976"
                                         << "Rgb 255 255 255"
                                         << "Rgb 0 0 0" << 100.0 << 1e-3;
    QTest::newRow("Cie1976 Xyz red Xyz black") << "Cie1976"
                                               << "Xyz 41.24564 21.26729 1.93339"
                                               << "Xyz 0 0 0" << 117.327 << 1e-3;
    QTest::newRow("Cie1976 Lab used as it is") << "Cie1976"
                                               << "Lab 50 0 0"
                                               << "Lab 53 4 0" << 5.0 << 1e-12;

    // The first color is the reference, so exchanging the two changes the result.
    QTest::newRow("Cie94 graphic arts") << "Cie94 graphic arts"
                                        << "Lab 50 2.5 0"
                                        << "Lab 73 25 -18" << 34.6892 << 1e-4;
    QTest::newRow("Cie94 textiles") << "Cie94 textiles"
                                    << "Lab 50 2.5 0"
                                    << "Lab 73 25 -18" << 28.2503 << 1e-4;
    QTest::newRow("Cie94 graphic arts exchanged") << "Cie94 graphic arts"
                                                  << "Lab 73 25 -18"
                                                  << "Lab 50 2.5 0" << 26.1398 << 1e-4;
    // The examples of the colour-science library's documentation (delta_E_CIE1994).
    QTest::newRow("Cie94 graphic arts far apart")
        << "Cie94 graphic arts"
        << "Lab 100 21.57210357 272.22819350"
        << "Lab 100 426.67945353 72.39590835" << 83.779225500887 << 1e-9;
    QTest::newRow("Cie94 textiles far apart")
        << "Cie94 textiles"
        << "Lab 100 21.57210357 272.22819350"
        << "Lab 100 426.67945353 72.39590835" << 88.335553057506 << 1e-9;

    // The same documentation's CIEDE2000 example.
    QTest::newRow("Cie2000 far apart") << "Cie2000"
                                       << "Lab 100 21.57210357 272.22819350"
                                       << "Lab 100 426.67945353 72.39590835" << 94.035649026659 << 1e-9;
}

void TestComparison::difference()
{
    QFETCH(QString, metric);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    const auto a = makeColor(first);
    const auto b = makeColor(second);
    QVERIFY(a && b);
    const QString difference = mismatch(compare(metric, a.get(), b.get()), expected, tolerance);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestComparison::cie94Application_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<double>("kl");
    QTest::addColumn<double>("k1");
    QTest::addColumn<double>("k2");

    QTest::newRow("graphic arts") << int(Cie94Comparison::GRAPHIC_ARTS) << 1.0 << 0.045 << 0.015;
    QTest::newRow("textiles") << int(Cie94Comparison::TEXTILES) << 2.0 << 0.048 << 0.014;
    QTest::newRow("unknown value is graphic arts") << 7 << 1.0 << 0.045 << 0.015;
}

void TestComparison::cie94Application()
{
    QFETCH(int, application);
    QFETCH(double, kl);
    QFETCH(double, k1);
    QFETCH(double, k2);

    const auto value = static_cast<Cie94Comparison::APPLICATION>(application);
    const Cie94Comparison::Application parameters(value);
    QCOMPARE(parameters.kl, kl);
    QCOMPARE(parameters.k1, k1);
    QCOMPARE(parameters.k2, k2);

    // Compare must use the same parameters: only the lightness term differs between the two
    // sets for two colors of zero chroma.
    const Lab first(50, 0, 0);
    const Lab second(60, 0, 0);
    QCOMPARE(Cie94Comparison::Compare(&first, &second, value), 10.0 / kl);
}

void TestComparison::cie2000Sharma_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("expected");

    // G. Sharma, W. Wu, E. N. Dalal, "The CIEDE2000 color-difference formula: implementation
    // notes, supplementary test data, and mathematical observations", Color Research and
    // Application 30 (2005), table 1, given to four decimals. Pairs 7 and 8 hold a neutral
    // color: without the zero-chroma rules of the paper the mean hue differs, but it only
    // weighs the hue difference, which is 0 there. Pairs 9 to 15 straddle opposite hues; none
    // of them lies within the 0.00001 margin of this implementation's mean-hue test.
    const struct
    {
        const char* first;
        const char* second;
        double expected;
    } pairs[] = {
        {"Lab 50.0000 2.6772 -79.7751", "Lab 50.0000 0.0000 -82.7485", 2.0425},
        {"Lab 50.0000 3.1571 -77.2803", "Lab 50.0000 0.0000 -82.7485", 2.8615},
        {"Lab 50.0000 2.8361 -74.0200", "Lab 50.0000 0.0000 -82.7485", 3.4412},
        {"Lab 50.0000 -1.3802 -84.2814", "Lab 50.0000 0.0000 -82.7485", 1.0000},
        {"Lab 50.0000 -1.1848 -84.8006", "Lab 50.0000 0.0000 -82.7485", 1.0000},
        {"Lab 50.0000 -0.9009 -85.5211", "Lab 50.0000 0.0000 -82.7485", 1.0000},
        {"Lab 50.0000 0.0000 0.0000", "Lab 50.0000 -1.0000 2.0000", 2.3669},
        {"Lab 50.0000 -1.0000 2.0000", "Lab 50.0000 0.0000 0.0000", 2.3669},
        {"Lab 50.0000 2.4900 -0.0010", "Lab 50.0000 -2.4900 0.0009", 7.1792},
        {"Lab 50.0000 2.4900 -0.0010", "Lab 50.0000 -2.4900 0.0010", 7.1792},
        {"Lab 50.0000 2.4900 -0.0010", "Lab 50.0000 -2.4900 0.0011", 7.2195},
        {"Lab 50.0000 2.4900 -0.0010", "Lab 50.0000 -2.4900 0.0012", 7.2195},
        {"Lab 50.0000 -0.0010 2.4900", "Lab 50.0000 0.0009 -2.4900", 4.8045},
        {"Lab 50.0000 -0.0010 2.4900", "Lab 50.0000 0.0010 -2.4900", 4.8045},
        {"Lab 50.0000 -0.0010 2.4900", "Lab 50.0000 0.0011 -2.4900", 4.7461},
        {"Lab 50.0000 2.5000 0.0000", "Lab 50.0000 0.0000 -2.5000", 4.3065},
        {"Lab 50.0000 2.5000 0.0000", "Lab 73.0000 25.0000 -18.0000", 27.1492},
        {"Lab 50.0000 2.5000 0.0000", "Lab 61.0000 -5.0000 29.0000", 22.8977},
        {"Lab 50.0000 2.5000 0.0000", "Lab 56.0000 -27.0000 -3.0000", 31.9030},
        {"Lab 50.0000 2.5000 0.0000", "Lab 58.0000 24.0000 15.0000", 19.4535},
        {"Lab 50.0000 2.5000 0.0000", "Lab 50.0000 3.1736 0.5854", 1.0000},
        {"Lab 50.0000 2.5000 0.0000", "Lab 50.0000 3.2972 0.0000", 1.0000},
        {"Lab 50.0000 2.5000 0.0000", "Lab 50.0000 1.8634 0.5757", 1.0000},
        {"Lab 50.0000 2.5000 0.0000", "Lab 50.0000 3.2592 0.3350", 1.0000},
        {"Lab 60.2574 -34.0099 36.2677", "Lab 60.4626 -34.1751 39.4387", 1.2644},
        {"Lab 63.0109 -31.0961 -5.8663", "Lab 62.8187 -29.7946 -4.0864", 1.2630},
        {"Lab 61.2901 3.7196 -5.3901", "Lab 61.4292 2.2480 -4.9620", 1.8731},
        {"Lab 35.0831 -44.1164 3.7933", "Lab 35.0232 -40.0716 1.5901", 1.8645},
        {"Lab 22.7233 20.0904 -46.6940", "Lab 23.0331 14.9730 -42.5619", 2.0373},
        {"Lab 36.4612 47.8580 18.3852", "Lab 36.2715 50.5065 21.2231", 1.4146},
        {"Lab 90.8027 -2.0831 1.4410", "Lab 91.1528 -1.6435 0.0447", 1.4441},
        {"Lab 90.9257 -0.5406 -0.9208", "Lab 88.6381 -0.8985 -0.7239", 1.5381},
        {"Lab 6.7747 -0.2908 -2.4247", "Lab 5.8714 -0.0985 -2.2286", 0.6377},
        {"Lab 2.0776 0.0795 -1.1350", "Lab 0.9033 -0.0636 -0.5514", 0.9082},
    };
    int number = 0;
    for (const auto& pair : pairs) {
        QTest::addRow("pair %d", ++number)
            << QString::fromLatin1(pair.first) << QString::fromLatin1(pair.second) << pair.expected;
    }
}

void TestComparison::cie2000Sharma()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(double, expected);

    const auto a = makeColor(first);
    const auto b = makeColor(second);
    QVERIFY(a && b);
    // Half a unit in the fourth decimal of the published values.
    const QString difference = mismatch(Cie2000Comparison::Compare(a.get(), b.get()), expected, 5e-5);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestComparison::cie2000MeanHueMargin()
{
    // Hues 90 degrees and a little over 270 degrees: a' of the second color is tiny, so its
    // hue is 4e-6 radians past 270 degrees and the two are less than 0.00001 radians more
    // than half a turn apart. The usual formula wraps the mean hue here; this one does not.
    const Lab first(50, 0, 20);
    const Lab second(50, 6e-5, -20);

    const double withMargin = ciede2000Reference(first, second, 0.00001);
    const double withoutMargin = ciede2000Reference(first, second, 0.0);
    QVERIFY2(std::abs(withMargin - withoutMargin) > 1.0, "the pair does not fall within the margin");

    const QString difference = mismatch(Cie2000Comparison::Compare(&first, &second), withMargin, 1e-9);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestComparison::cmc_data()
{
    QTest::addColumn<QVector<double>>("first");
    QTest::addColumn<QVector<double>>("second");
    QTest::addColumn<double>("expected");

    // The colour-science documentation's example (delta_E_CMC, l = 2, c = 1).
    QTest::newRow("far apart") << QVector<double>{100, 21.57210357, 272.22819350}
                               << QVector<double>{100, 426.67945353, 72.39590835} << 172.704771286560;
    // The CMC formula (Clarke, McDonald and Rigg 1984) evaluated independently for each
    // branch of its weights. The first color is the reference: exchanging the colors changes
    // the result.
    QTest::newRow("lightness 50 against 70")
        << QVector<double>{50, 20, 30} << QVector<double>{70, 20, 30} << 9.188529591214;
    QTest::newRow("lightness 70 against 50")
        << QVector<double>{70, 20, 30} << QVector<double>{50, 20, 30} << 7.793951015428;
    QTest::newRow("gray reference") << QVector<double>{50, 2.5, 0} << QVector<double>{73, 25, -18}
                                    << 37.923276169430;
    QTest::newRow("gray second") << QVector<double>{73, 25, -18} << QVector<double>{50, 2.5, 0}
                                 << 16.873958867891;
    QTest::newRow("dark reference, blue hue")
        << QVector<double>{10, -20, -30} << QVector<double>{12, -25, -28} << 3.934033773151;
    QTest::newRow("cyan hue") << QVector<double>{60, -40, -10} << QVector<double>{58, -38, -14}
                              << 2.630957208895;
}

void TestComparison::cmc()
{
    QFETCH(QVector<double>, first);
    QFETCH(QVector<double>, second);
    QFETCH(double, expected);

    // Given in LCh the colors are used as they are.
    const Lch a = lchOfLab(first[0], first[1], first[2]);
    const Lch b = lchOfLab(second[0], second[1], second[2]);
    QString difference = mismatch(CmcComparison::Compare(&a, &b), expected, 1e-9);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Given in Lab they pass through RGB and its seven-digit matrices on the way to LCh.
    const Lab labA(first[0], first[1], first[2]);
    const Lab labB(second[0], second[1], second[2]);
    difference = mismatch(CmcComparison::Compare(&labA, &labB), expected, 1e-3 * expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_APPLESS_MAIN(TestComparison)
#include "tst_comparison.moc"
