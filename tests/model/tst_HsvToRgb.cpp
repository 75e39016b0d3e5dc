#include "model/HsvToRgb.h"
#include "model/PaletteColor.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

Q_DECLARE_METATYPE(PaletteGroupRemapParams)

namespace {

QString describe(const QColor& color)
{
    const QRgba64 c = color.rgba64();
    return QString("spec %1 rgba64 %2 %3 %4 %5")
        .arg(int(color.spec()))
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// The whole color: its spec, every 16-bit component, and the toolkit's own comparison, which
// also sees the padding word.
bool identical(const QColor& a, const QColor& b)
{
    return a.spec() == b.spec() && quint64(a.rgba64()) == quint64(b.rgba64()) && a == b;
}

QByteArray mismatch(const QColor& got, const QColor& expected, const QString& input)
{
    return QString("%1: got %2, QColor gives %3").arg(input, describe(got), describe(expected)).toUtf8();
}

QColor fast(double hue, double saturation, double value, quint16 alpha = 0xffff)
{
    return QColor(HsvToRgb::convert(hue, saturation, value, alpha));
}

QColor reference(double hue, double saturation, double value, double alpha = 1.0)
{
    return QColor::fromHsvF(hue, saturation, value, alpha).convertTo(QColor::Rgb);
}

// The remap written with the plain QColor calls, one by one: the readings straight from toHsv(),
// the result through fromHsvF, convertTo and setAlphaF.
QColor referenceRemap(const QColor& color, const QColor& centroid, const PaletteGroupRemapParams& params)
{
    if (params.transparent || color.alpha() == 0)
        return QColor(0, 0, 0, 0);

    const QColor own = color.toHsv();
    const QColor key = centroid.toHsv();
    const double h = own.hueF(), s = own.saturationF(), v = own.valueF();
    const double hk = key.hueF(), sk = key.saturationF(), vk = key.valueF();

    float hueOffset = static_cast<float>(h - hk);
    while (hueOffset < -0.5f)
        hueOffset += 1.0f;
    while (hueOffset > 0.5f)
        hueOffset -= 1.0f;
    hueOffset *= params.hueScale;
    const float saturationOffset = static_cast<float>(double(params.saturationScale) * (s - sk));
    const float valueOffset = static_cast<float>(double(params.valueScale) * (v - vk));

    float hue =
        PaletteColor::normalizeH(static_cast<float>(hk + double(params.hueShift) + double(hueOffset)));
    const float saturation = PaletteColor::normalizeS(
        static_cast<float>(sk + double(params.saturationShift) + double(saturationOffset)));
    const float value =
        PaletteColor::normalizeV(static_cast<float>(vk + double(params.valueShift) + double(valueOffset)));
    if (!(hue >= 0.0f && hue < 1.0f))
        hue = 0.0f;

    QColor result = QColor::fromHsvF(hue, saturation, value, 1.0).convertTo(QColor::Rgb);
    result.setAlphaF(color.alphaF());
    return result;
}

// Empty when a palette color of the original remaps as the plain calls do, else what differs.
QByteArray remapMismatch(const QColor& original, const QColor& centroid,
                         const PaletteGroupRemapParams& params, bool fromReadings)
{
    PaletteColor color(original);
    if (fromReadings)
        color.SetRemapParams(PaletteColor::hsvReadingOf(centroid), params);
    else
        color.SetRemapParams(centroid, params);
    const QColor expected = referenceRemap(original, centroid, params);
    if (identical(color.GetRemappedColor(), expected))
        return QByteArray();
    return mismatch(color.GetRemappedColor(), expected,
                    QString("original %1, centroid %2").arg(describe(original), describe(centroid)));
}

// Just below 1, and the largest floats that the toolkit still rounds to a full 16-bit component
// and to a full turn of hue.
const float belowOne = std::nextafter(1.0f, 0.0f);
const float roundsToFull16 = static_cast<float>(1.0 - 0.49 / 65535.0);
const float roundsToFullTurn = static_cast<float>(1.0 - 0.49 / 36000.0);
const float roundsToOne16 = static_cast<float>(0.5 / 65535.0);

// A component in [0, 1]: an edge one time in four, otherwise uniform.
float unitComponent(std::mt19937& rng)
{
    static const float edges[] = {0.0f,          1.0f, belowOne,    roundsToFull16, roundsToFullTurn,
                                  roundsToOne16, 0.5f, 1.0f / 3.0f, 1.0f / 6.0f,    5.0f / 6.0f};
    if (rng() % 4 == 0)
        return edges[rng() % (sizeof edges / sizeof edges[0])];
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
}

// An original color as images and palette files give them: 8-bit, often opaque, sometimes
// invisible, sometimes translucent; or one with full 16-bit components.
QColor randomColor(std::mt19937& rng)
{
    switch (rng() % 6) {
    case 0:
        return QColor::fromRgba64(quint16(rng()), quint16(rng()), quint16(rng()), quint16(rng()));
    case 1: {
        const int gray = int(rng() % 256);
        return QColor(gray, gray, gray, int(rng() % 256));
    }
    case 2:
        return QColor(int(rng() % 256), int(rng() % 256), int(rng() % 256), 0);
    case 3:
        return QColor(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
    default:
        return QColor(int(rng() % 256), int(rng() % 256), int(rng() % 256));
    }
}

float recipeField(std::mt19937& rng, float low, float high)
{
    static const float edges[] = {0.0f,
                                  1.0f,
                                  -1.0f,
                                  0.5f,
                                  -0.5f,
                                  belowOne,
                                  std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
    if (rng() % 8 == 0)
        return edges[rng() % (sizeof edges / sizeof edges[0])];
    return std::uniform_real_distribution<float>(low, high)(rng);
}

PaletteGroupRemapParams randomRecipe(std::mt19937& rng)
{
    PaletteGroupRemapParams params;
    params.hueShift = recipeField(rng, -1.5f, 1.5f);
    params.saturationShift = recipeField(rng, -1.0f, 1.0f);
    params.valueShift = recipeField(rng, -1.0f, 1.0f);
    params.hueScale = recipeField(rng, -2.0f, 3.0f);
    params.saturationScale = recipeField(rng, -2.0f, 3.0f);
    params.valueScale = recipeField(rng, -2.0f, 3.0f);
    params.transparent = rng() % 16 == 0;
    return params;
}

} // namespace

class TestHsvToRgb : public QObject
{
    Q_OBJECT

private slots:
    // Every stored hue, each as the exact quotient that stores it, at saturations and values
    // from the ends of the range and between.
    void everyHue_data()
    {
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("value");
        QTest::newRow("gray: no saturation") << 0 << 40000;
        QTest::newRow("black") << 65535 << 0;
        QTest::newRow("smallest saturation") << 1 << 65535;
        QTest::newRow("smallest value") << 65535 << 1;
        QTest::newRow("full saturation and value") << 65535 << 65535;
        QTest::newRow("one below full") << 65534 << 65534;
        QTest::newRow("half") << 32768 << 32767;
        QTest::newRow("odd components") << 12345 << 54321;
        QTest::newRow("8-bit steps") << 0x8080 << 0xc0c0;
        QTest::newRow("pale and bright") << 257 << 65535;
    }

    void everyHue()
    {
        QFETCH(int, saturation);
        QFETCH(int, value);
        const double s = saturation / 65535.0, v = value / 65535.0;
        for (int k = 0; k <= 36000; ++k) {
            const double h = k / 36000.0;
            const QColor expected = reference(h, s, v);
            const QColor got = fast(h, s, v);
            if (!identical(got, expected))
                QFAIL(mismatch(got, expected, QString("stored hue %1").arg(k)).constData());
        }
    }

    void achromaticHue()
    {
        for (const double v : {0.0, 0.25, 0.7, 1.0}) {
            const QColor expected = reference(-1.0, 0.8, v);
            QVERIFY2(identical(fast(-1.0, 0.8, v), expected), qPrintable(describe(fast(-1.0, 0.8, v))));
        }
    }

    // Hue, saturation, value and alpha as floats, the way the palette hands them over, so that
    // the rounding into the stored components is exercised as well.
    void randomFloats()
    {
        std::mt19937 rng(20240611);
        for (int i = 0; i < 3000000; ++i) {
            const float h = unitComponent(rng), s = unitComponent(rng), v = unitComponent(rng);
            const quint16 alpha = quint16(rng());
            const QColor expected = reference(h, s, v, alpha / 65535.0);
            const QColor got = fast(h, s, v, alpha);
            if (!identical(got, expected))
                QFAIL(mismatch(got, expected,
                               QString("hsv %1 %2 %3")
                                   .arg(double(h), 0, 'g', 9)
                                   .arg(double(s), 0, 'g', 9)
                                   .arg(double(v), 0, 'g', 9))
                          .constData());
        }
    }

    void colorFromHsvOutOfRange_data()
    {
        QTest::addColumn<float>("hue");
        QTest::addColumn<float>("saturation");
        QTest::addColumn<float>("value");
        QTest::newRow("hue 1 is red") << 1.0f << 1.0f << 1.0f;
        QTest::newRow("hue rounding to a full turn") << roundsToFullTurn << 1.0f << 1.0f;
        QTest::newRow("negative hue is red") << -0.25f << 0.5f << 0.5f;
        QTest::newRow("NaN hue is red") << std::numeric_limits<float>::quiet_NaN() << 0.5f << 0.5f;
        QTest::newRow("saturation above 1 clamps") << 0.3f << 1.5f << 0.5f;
        QTest::newRow("NaN saturation is full") << 0.3f << std::numeric_limits<float>::quiet_NaN() << 0.5f;
        QTest::newRow("negative value is black") << 0.3f << 0.5f << -0.2f;
    }

    void colorFromHsvOutOfRange()
    {
        QFETCH(float, hue);
        QFETCH(float, saturation);
        QFETCH(float, value);
        const float guarded = hue >= 0.0f && hue < 1.0f ? hue : 0.0f;
        const QColor expected =
            reference(guarded, PaletteColor::normalizeS(saturation), PaletteColor::normalizeV(value));
        const QColor got = PaletteColor::colorFromHsv(hue, saturation, value);
        QVERIFY2(identical(got, expected), mismatch(got, expected, QString()).constData());
    }

    // Random originals, centroids and recipes; the centroid handed over as a color, or as the
    // readings a group takes of it once for all its members.
    void remapAgainstPlainQColor_data()
    {
        QTest::addColumn<bool>("fromReadings");
        QTest::newRow("centroid color") << false;
        QTest::newRow("centroid readings") << true;
    }

    void remapAgainstPlainQColor()
    {
        QFETCH(bool, fromReadings);
        std::mt19937 rng(777);
        for (int i = 0; i < 200000; ++i) {
            const QColor original = randomColor(rng);
            const QColor centroid =
                rng() % 3 == 0
                    ? randomColor(rng)
                    : PaletteColor::colorFromHsv(unitComponent(rng), unitComponent(rng), unitComponent(rng));
            const QByteArray failure = remapMismatch(original, centroid, randomRecipe(rng), fromReadings);
            if (!failure.isEmpty())
                QFAIL(failure.constData());
        }
    }

    // The remapped color keeps the original's alpha through setAlphaF(alphaF()): checked for
    // every 16-bit alpha, since a round trip through a float is where a rounding slip would show.
    void remapKeepsEveryAlpha()
    {
        const QColor centroid = PaletteColor::colorFromHsv(0.6f, 0.4f, 0.7f);
        const PaletteGroupRemapParams params{0.1f, 0.05f, -0.05f, 1.2f, 0.9f, 1.1f, false};
        for (int alpha = 0; alpha <= 0xffff; ++alpha) {
            const QColor original = QColor::fromRgba64(0x1234, 0xabcd, 0x7777, quint16(alpha));
            const QByteArray failure = remapMismatch(original, centroid, params, true);
            if (!failure.isEmpty())
                QFAIL(failure.constData());
        }
    }

    void readingsAreTheToolkits()
    {
        std::mt19937 rng(5);
        for (int i = 0; i < 20000; ++i) {
            const QColor original = randomColor(rng);
            const QColor hsv = original.toHsv();
            const PaletteColor color(original);
            const PaletteColor::HsvReading& reading = color.GetHsvReading();
            // Exact equality: a fuzzy compare would let a differently rounded reading through.
            QVERIFY(reading.hue == hsv.hueF());
            QVERIFY(reading.saturation == hsv.saturationF());
            QVERIFY(reading.value == hsv.valueF());
        }
    }
};

QTEST_APPLESS_MAIN(TestHsvToRgb)
#include "tst_HsvToRgb.moc"
