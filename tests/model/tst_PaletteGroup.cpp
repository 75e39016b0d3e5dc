#include "model/PaletteGroup.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

std::shared_ptr<PaletteColor> hsv(double h, double s, double v)
{
    return std::make_shared<PaletteColor>(QColor::fromHsvF(h, s, v).convertTo(QColor::Rgb));
}

std::shared_ptr<PaletteColor> rgb(int r, int g, int b)
{
    return std::make_shared<PaletteColor>(QColor(r, g, b));
}

double hueDistance(double a, double b)
{
    const double turn = std::abs(a - b);
    return std::min(turn, 1.0 - turn);
}

std::vector<QRgb> remappedOf(const PaletteGroup& group)
{
    std::vector<QRgb> result;
    for (const auto& color : group.GetAllColors())
        result.push_back(color->GetRemappedColor().rgba());
    return result;
}

} // namespace

class TestPaletteGroup : public QObject
{
    Q_OBJECT

private slots:
    void centroid_data()
    {
        QTest::addColumn<std::vector<double>>("hues");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("hue");
        QTest::newRow("hues 0.9 and 0.2 average to 0.05") << std::vector<double> { 0.9, 0.2 } << 0.6 << 0.05;
        QTest::newRow("hues 0.3 and 0.5 average to 0.4") << std::vector<double> { 0.3, 0.5 } << 0.6 << 0.4;
        QTest::newRow("hues either side of red average to red") << std::vector<double> { 0.1, 0.9 } << 0.6 << 0.0;
        QTest::newRow("single member") << std::vector<double> { 0.7 } << 0.6 << 0.7;
    }

    void centroid()
    {
        QFETCH(std::vector<double>, hues);
        QFETCH(double, saturation);
        QFETCH(double, hue);
        ColorList colors;
        for (double h : hues)
            colors.push_back(hsv(h, saturation, 0.8));
        const PaletteGroup group(colors);
        const QColor centroid = group.GetOriginalColorCentroid();
        QVERIFY(centroid.isValid());
        QCOMPARE(centroid.spec(), QColor::Rgb);
        QCOMPARE(centroid.alpha(), 255);
        QVERIFY2(hueDistance(centroid.hueF(), hue) < 0.002, qPrintable(QString::number(centroid.hueF())));
        QVERIFY(std::abs(centroid.saturationF() - saturation) < 0.002);
        QVERIFY(std::abs(centroid.valueF() - 0.8) < 0.002);
    }

    void grayGroupHasGrayCentroid()
    {
        const PaletteGroup group({ rgb(40, 40, 40), rgb(200, 200, 200) });
        const QColor centroid = group.GetOriginalColorCentroid();
        QCOMPARE(centroid.saturation(), 0);
        QCOMPARE(centroid.red(), centroid.blue());
        QVERIFY(std::abs(centroid.valueF() - (40 + 200) / 2.0 / 255.0) < 0.002);
    }

    void emptyGroupHasBlackCentroid()
    {
        const PaletteGroup group(ColorList {});
        QCOMPARE(group.GetOriginalColorCentroid().rgba(), qRgba(0, 0, 0, 255));
        QCOMPARE(group.GetColorCount(), 0);
    }

    void constructorRemapsAndIndexes()
    {
        PaletteGroupRemapParams params;
        const ColorList colors { rgb(200, 10, 10), rgb(10, 200, 10), nullptr, rgb(10, 10, 200) };
        PaletteGroup group(colors);
        QCOMPARE(group.GetColorCount(), 3);
        QVERIFY(group.GetRemapParams() == params);
        QVERIFY(group.ContainsColor(QColor(10, 200, 10)));
        QVERIFY(!group.ContainsColor(QColor(10, 200, 10, 128)));
        // The reset recipe reproduces the members.
        for (const auto& color : group.GetAllColors())
            QCOMPARE(color->GetRemappedColor().rgba(), color->GetColor().rgba());
    }

    void addColorWithKnownValueChangesNothing()
    {
        const auto first = rgb(200, 10, 10);
        PaletteGroup group({ first, rgb(10, 200, 10) });
        group.GetRemapParams().hueShift = 0.5f; // left stale on purpose: no recompute may happen
        const auto before = remappedOf(group);
        group.AddColor(rgb(200, 10, 10));
        QCOMPARE(group.GetColorCount(), 2);
        QCOMPARE(group.GetAllColors().front(), first);
        QCOMPARE(remappedOf(group), before);
    }

    void addColorAppendsAndRecomputes()
    {
        PaletteGroup group({ rgb(200, 10, 10) });
        const QColor before = group.GetOriginalColorCentroid();
        const auto added = rgb(10, 10, 200);
        group.AddColor(added);
        QCOMPARE(group.GetColorCount(), 2);
        QCOMPARE(group.GetAllColors().back(), added);
        QVERIFY(group.GetOriginalColorCentroid() != before);
    }

    void removeLastColorThrows()
    {
        const auto only = rgb(1, 2, 3);
        PaletteGroup group({ only });
        try {
            group.RemoveColor(only);
            QFAIL("no exception");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Cannot remove the last color from a group!"));
        }
        QCOMPARE(group.GetColorCount(), 1);
        QVERIFY(group.ContainsColor(only->GetColor()));
    }

    void removeColorKeepsOrder()
    {
        const ColorList colors { rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0), rgb(4, 0, 0) };
        PaletteGroup group(colors);
        group.RemoveColor(colors[1]);
        QCOMPARE(group.GetAllColors(), (ColorList { colors[0], colors[2], colors[3] }));
        QVERIFY(!group.ContainsColor(colors[1]->GetColor()));
    }

    // Only the very object is removed; one with the same value is not a member.
    void removeNonMemberStillRecomputes()
    {
        const auto member = rgb(200, 10, 10);
        PaletteGroup group({ member, rgb(10, 200, 10) });
        const auto staleRemaps = remappedOf(group);
        group.GetRemapParams().valueShift = -0.5f;
        QCOMPARE(remappedOf(group), staleRemaps);
        group.RemoveColor(rgb(200, 10, 10));
        QCOMPARE(group.GetColorCount(), 2);
        QVERIFY(remappedOf(group) != staleRemaps);
    }

    void editedRecipeIsStaleUntilUpdate()
    {
        PaletteGroup group({ hsv(0.2, 0.5, 0.5), hsv(0.3, 0.5, 0.5) });
        const auto before = remappedOf(group);
        group.GetRemapParams().hueShift = 0.25f;
        QCOMPARE(remappedOf(group), before);
        group.UpdateRemaps();
        QVERIFY(remappedOf(group) != before);
        QVERIFY(hueDistance(group.GetRemapColorCentroid().hueF(), 0.5) < 0.002);
    }

    void setRemapParamsReplacesAllFields()
    {
        PaletteGroup group({ hsv(0.2, 0.5, 0.5) });
        const PaletteGroupRemapParams params { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, true };
        group.SetRemapParams(params);
        QVERIFY(group.GetRemapParams() == params);
        QCOMPARE(group.GetAllColors().front()->GetRemappedColor().rgba(), qRgba(0, 0, 0, 0));
    }

    void keyColor_data()
    {
        QTest::addColumn<QColor>("key");
        QTest::newRow("blue") << QColor(30, 60, 220);
        QTest::newRow("dark orange across red") << QColor::fromHsvF(0.95, 0.7, 0.4).convertTo(QColor::Rgb);
        QTest::newRow("gray") << QColor(90, 90, 90);
    }

    void keyColor()
    {
        QFETCH(QColor, key);
        PaletteGroup group({ hsv(0.05, 0.6, 0.6), hsv(0.15, 0.4, 0.8) });
        group.GetRemapParams().hueScale = 0.5f;
        group.SetRemapParams(key);
        QCOMPARE(group.GetRemapParams().hueScale, 0.5f);
        QVERIFY(std::abs(group.GetRemapParams().hueShift) <= 0.5f);
        const QColor centroid = group.GetRemapColorCentroid();
        QVERIFY2(std::abs(centroid.red() - key.red()) <= 1 && std::abs(centroid.green() - key.green()) <= 1
                && std::abs(centroid.blue() - key.blue()) <= 1,
            qPrintable(centroid.name()));
    }

    // Whether the recipe comes from the sliders or from a key color, each member keeps its own
    // alpha: a sprite's soft edge stays soft in every recolor.
    void membersKeepTheirAlpha_data()
    {
        QTest::addColumn<bool>("fromKeyColor");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("key color") << true << false;
        QTest::newRow("shifted and scaled recipe") << false << false;
        QTest::newRow("key color on a transparent group") << true << true;
    }

    void membersKeepTheirAlpha()
    {
        QFETCH(bool, fromKeyColor);
        QFETCH(bool, transparent);
        const ColorList members { std::make_shared<PaletteColor>(QColor(200, 40, 40, 255)),
            std::make_shared<PaletteColor>(QColor(180, 60, 30, 128)),
            std::make_shared<PaletteColor>(QColor(150, 20, 50, 3)) };
        PaletteGroup group(members);
        group.SetRemapParams(PaletteGroupRemapParams { 0.1f, 0.2f, -0.1f, 1.5f, 0.5f, 2.0f, transparent });
        if (fromKeyColor)
            group.SetRemapParams(QColor(30, 60, 220));
        QCOMPARE(group.GetRemapParams().transparent, transparent);
        for (const auto& color : members) {
            const QColor remapped = color->GetRemappedColor();
            QCOMPARE(remapped.alpha(), transparent ? 0 : color->GetColor().alpha());
            if (transparent)
                QCOMPARE(remapped.rgba(), qRgba(0, 0, 0, 0));
        }
        if (!transparent) {
            // The recipe changed the colors themselves, not only kept them.
            QVERIFY(members[1]->GetRemappedColor().rgb() != members[1]->GetColor().rgb());
        }
    }
};

QTEST_GUILESS_MAIN(TestPaletteGroup)
#include "tst_PaletteGroup.moc"
