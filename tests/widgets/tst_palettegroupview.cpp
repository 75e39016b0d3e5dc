/*
 * Tests PaletteGroupView, a widget with an upper swatch for a group's original color and a lower
 * one for its recolored one. The tests build groups from plain RGB values, show a view at a fixed
 * size and read colors back from a grab of it, so they judge what is painted. Others click the
 * swatches and record the signals, or swap and remove the group and check selection, tool tip and
 * lifetime. Pixel checks go through COMPARE_SHADE, which allows for small rounding differences.
 */
#include "widgets/ClickableSwatch.h"
#include "widgets/PaletteGroupView.h"

#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

std::shared_ptr<PaletteGroup> makeGroup(const QVector<QRgb>& rgbs, const PaletteGroupRemapParams& params = {})
{
    ColorList colors;
    for (QRgb rgb : rgbs)
        colors.push_back(std::make_shared<PaletteColor>(QColor::fromRgb(rgb)));
    auto group = std::make_shared<PaletteGroup>(colors);
    group->SetRemapParams(params);
    return group;
}

ClickableSwatch* swatch(const PaletteGroupView& view, const char* name)
{
    return view.findChild<ClickableSwatch*>(QLatin1String(name));
}

// The color painted in the middle of a swatch, as the view is shown on screen.
QRgb shownColor(PaletteGroupView& view, const char* name)
{
    // The swatch must exist, as a null result would be dereferenced. Its center is mapped because
    // the grab covers the whole view.
    const ClickableSwatch* w = swatch(view, name);
    const QImage shot = view.grab().toImage();
    return shot.pixel(w->mapTo(&view, w->rect().center()));
}

// Whether two shown colors are the same to within the rounding of a grab, which goes through a
// pixmap whose storage and blending depend on the CPU.
bool sameShade(QRgb shown, QRgb expected)
{
    return qAbs(qRed(shown) - qRed(expected)) <= 2 && qAbs(qGreen(shown) - qGreen(expected)) <= 2 &&
           qAbs(qBlue(shown) - qBlue(expected)) <= 2;
}

QByteArray shades(QRgb shown, QRgb expected)
{
    // The mask drops the alpha byte and the padding keeps six digits, so pure blue reads #0000ff.
    return QStringLiteral("shown #%1, expected #%2")
        .arg(shown & 0xffffffu, 6, 16, QLatin1Char('0'))
        .arg(expected & 0xffffffu, 6, 16, QLatin1Char('0'))
        .toLatin1();
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in and so has
// to end the test itself. The locals make each argument run once, which matters as shownColor()
// takes a new grab on every call.
#define COMPARE_SHADE(shown, expected)                                                                       \
    do {                                                                                                     \
        const QRgb shownRgb = (shown);                                                                       \
        const QRgb expectedRgb = (expected);                                                                 \
        QVERIFY2(sameShade(shownRgb, expectedRgb), shades(shownRgb, expectedRgb).constData());               \
    } while (false)

// The frame's border is the outermost ring of the view, which has no margins of its own.
QRgb frameColor(PaletteGroupView& view)
{
    const QImage shot = view.grab().toImage();
    return shot.pixel(0, shot.height() / 2);
}

void showView(PaletteGroupView& view)
{
    view.resize(40, 80);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

} // namespace

// QTest::addColumn() and QFETCH need their types known to Qt's meta-type system, so both are
// declared here, at global scope and ahead of the first column that holds them.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(PaletteGroupRemapParams)

class TestPaletteGroupView : public QObject
{
    Q_OBJECT

private slots:
    void swatchColors_data();
    void swatchColors();
    void swatchesFollowReplacedGroup();
    void selection_data();
    void selection();
    void clicks_data();
    void clicks();
    void emptyGroup();
    void toolTip_data();
    void toolTip();
    void toolTipFollowsRecipe();
};

void TestPaletteGroupView::swatchColors_data()
{
    QTest::addColumn<QVector<QRgb>>("colors");
    QTest::addColumn<PaletteGroupRemapParams>("params");
    QTest::addColumn<bool>("centroidsDiffer");

    PaletteGroupRemapParams hueThird;
    // Hue shifts count in turns of the color wheel: a third is 120 degrees, which would take red
    // to green.
    hueThird.hueShift = 1.0f / 3.0f;
    PaletteGroupRemapParams dimmed;
    dimmed.saturationShift = -0.5f;
    dimmed.valueShift = -0.4f;

    QTest::newRow("reset recipe") << QVector<QRgb>{qRgb(255, 0, 0)} << PaletteGroupRemapParams() << false;
    QTest::newRow("hue shifted a third")
        << QVector<QRgb>{qRgb(200, 40, 40), qRgb(220, 90, 30)} << hueThird << true;
    QTest::newRow("desaturated and darkened")
        << QVector<QRgb>{qRgb(40, 120, 200), qRgb(60, 160, 220)} << dimmed << true;
}

void TestPaletteGroupView::swatchColors()
{
    QFETCH(QVector<QRgb>, colors);
    QFETCH(PaletteGroupRemapParams, params);
    QFETCH(bool, centroidsDiffer);

    const auto group = makeGroup(colors, params);
    const QRgb original = group->GetOriginalColorCentroid().rgb();
    const QRgb recolor = group->GetRemapColorCentroid().rgb();
    // Makes sure that the row can tell the swatches apart: with equal centroids, two swapped
    // swatches would pass the checks below.
    QCOMPARE(original != recolor, centroidsDiffer);

    PaletteGroupView view(group);
    showView(view);

    COMPARE_SHADE(shownColor(view, "colorSwatch"), original);
    COMPARE_SHADE(shownColor(view, "recolorSwatch"), recolor);
    // A view in an inactive or disabled window must still show the group's colors.
    for (QPalette::ColorGroup colorGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // A grab paints only the color group in force, so the others are read from the swatch's
        // palette, and there an exact match is expected.
        QCOMPARE(swatch(view, "colorSwatch")->palette().color(colorGroup, QPalette::Window).rgb(), original);
        QCOMPARE(swatch(view, "recolorSwatch")->palette().color(colorGroup, QPalette::Window).rgb(), recolor);
    }
}

void TestPaletteGroupView::swatchesFollowReplacedGroup()
{
    PaletteGroupView view(makeGroup({qRgb(255, 0, 0)}));
    showView(view);

    PaletteGroupRemapParams shifted;
    shifted.hueShift = 0.5f;
    const auto replacement = makeGroup({qRgb(0, 0, 255)}, shifted);
    view.SetPaletteGroup(replacement);

    QCOMPARE(view.GetPaletteGroup(), replacement);
    COMPARE_SHADE(shownColor(view, "colorSwatch"), qRgb(0, 0, 255));
    COMPARE_SHADE(shownColor(view, "recolorSwatch"), replacement->GetRemapColorCentroid().rgb());
    // Blue has a hue of 240 degrees; half a turn brings it to 420, which wraps to 60, yellow. The
    // fixed value keeps the test from relying on the group's own centroid alone.
    COMPARE_SHADE(shownColor(view, "recolorSwatch"), qRgb(255, 255, 0));
}

void TestPaletteGroupView::selection_data()
{
    QTest::addColumn<QVector<bool>>("calls");
    QTest::addColumn<bool>("selected");

    QTest::newRow("new view") << QVector<bool>{} << false;
    QTest::newRow("selected") << QVector<bool>{true} << true;
    QTest::newRow("selected twice") << QVector<bool>{true, true} << true;
    QTest::newRow("deselected again") << QVector<bool>{true, false} << false;
}

void TestPaletteGroupView::selection()
{
    QFETCH(QVector<bool>, calls);
    QFETCH(bool, selected);

    const auto group = makeGroup({qRgb(30, 200, 60)});
    PaletteGroupView view(group);
    showView(view);
    for (bool call : calls)
        view.setSelected(call);

    QCOMPARE(view.selected(), selected);
    // The border is yellow when selected and black otherwise. It is read from the picture and not
    // from selected(), so flag and frame must agree.
    COMPARE_SHADE(frameColor(view), selected ? qRgb(255, 255, 0) : qRgb(0, 0, 0));
    // Restyling the frame must not cost the swatches their colors.
    COMPARE_SHADE(shownColor(view, "colorSwatch"), group->GetOriginalColorCentroid().rgb());
    COMPARE_SHADE(shownColor(view, "recolorSwatch"), group->GetRemapColorCentroid().rgb());
}

void TestPaletteGroupView::clicks_data()
{
    QTest::addColumn<QString>("swatchName");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("expected");

    // The order counts: the signal for the swatch comes first and paletteGroupClicked second,
    // whichever button is used.
    const QStringList upper{"control", "clicked"};
    const QStringList lower{"shifted", "clicked"};
    QTest::newRow("upper swatch, left") << "colorSwatch" << Qt::LeftButton << upper;
    QTest::newRow("upper swatch, right") << "colorSwatch" << Qt::RightButton << upper;
    QTest::newRow("lower swatch, left") << "recolorSwatch" << Qt::LeftButton << lower;
    QTest::newRow("lower swatch, middle") << "recolorSwatch" << Qt::MiddleButton << lower;
}

void TestPaletteGroupView::clicks()
{
    QFETCH(QString, swatchName);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, expected);

    PaletteGroupView view(makeGroup({qRgb(10, 20, 30)}));
    showView(view);

    QStringList emitted;
    // Makes one slot per signal, each noting its name; a source other than this view alters the
    // text and so fails the final comparison.
    auto record = [&view, &emitted](const QString& name) {
        return [&view, &emitted, name](PaletteGroupView* source) {
            emitted << (source == &view ? name : name + QStringLiteral(" from elsewhere"));
        };
    };
    connect(&view, &PaletteGroupView::paletteGroupClicked, this, record("clicked"));
    connect(&view, &PaletteGroupView::paletteGroupControlClicked, this, record("control"));
    connect(&view, &PaletteGroupView::paletteGroupShiftedClicked, this, record("shifted"));

    QTest::mouseClick(view.findChild<ClickableSwatch*>(swatchName), button);

    QCOMPARE(emitted, expected);
}

void TestPaletteGroupView::emptyGroup()
{
    auto group = makeGroup({qRgb(0, 128, 255)});
    const std::weak_ptr<PaletteGroup> watch = group;

    PaletteGroupView view(group);
    // From here on the view holds the only reference, which setting a null group must release at
    // once.
    group.reset();
    QVERIFY2(!watch.expired(), "the view keeps its group alive");
    showView(view);
    const QRgb before = shownColor(view, "colorSwatch");

    view.SetPaletteGroup(nullptr);
    QVERIFY(watch.expired());
    QVERIFY(!view.GetPaletteGroup());
    // Without a group these calls must return normally, and the swatch keeps the color it last
    // showed.
    view.setSelected(true);
    view.updateSwatchColors();
    COMPARE_SHADE(shownColor(view, "colorSwatch"), before);

    QSignalSpy clicked(&view, &PaletteGroupView::paletteGroupClicked);
    // Clicks are still reported, so a receiver has to expect a view whose group is null.
    QTest::mouseClick(swatch(view, "recolorSwatch"), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // A view may also start out without a group.
    PaletteGroupView bare(nullptr);
    showView(bare);
    QVERIFY(!bare.GetPaletteGroup());
    QVERIFY(!bare.selected());
}

void TestPaletteGroupView::toolTip_data()
{
    QTest::addColumn<int>("colorCount");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("opaque") << 12 << false << 3 << "Group 3: 12 colors";
    QTest::newRow("transparent") << 12 << true << 3 << "Group 3: 12 colors, transparent";
    QTest::newRow("one color") << 1 << false << 1 << "Group 1: 1 color";
    QTest::newRow("one color, transparent") << 1 << true << 255 << "Group 255: 1 color, transparent";
    // Number 0 means that none was given, and the text then starts with the count.
    QTest::newRow("no number given") << 2 << false << 0 << "2 colors";
}

void TestPaletteGroupView::toolTip()
{
    QFETCH(int, colorCount);
    QFETCH(bool, transparent);
    QFETCH(int, number);
    QFETCH(QString, expected);

    QVector<QRgb> colors;
    // The red value differs for every i, so no color repeats and the count does not hang on how
    // duplicates are treated.
    for (int i = 0; i < colorCount; ++i)
        colors << qRgb(i, 255 - i, 40);
    PaletteGroupRemapParams params;
    params.transparent = transparent;

    PaletteGroupView view(makeGroup(colors, params));
    view.setGroupNumber(number);
    QCOMPARE(view.groupNumber(), number);
    QCOMPARE(view.toolTip(), expected);
}

void TestPaletteGroupView::toolTipFollowsRecipe()
{
    const auto group = makeGroup({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    PaletteGroupView view(group);
    view.setGroupNumber(7);
    QCOMPARE(view.toolTip(), QStringLiteral("Group 7: 2 colors"));

    // The window hands the edited group to its view again after every change of its recipe.
    PaletteGroupRemapParams params;
    params.transparent = true;
    group->SetRemapParams(params);
    // The pointer is the one the view already has, so the tool tip has to be rebuilt even though
    // the group is not a new one.
    view.SetPaletteGroup(group);
    QCOMPARE(view.toolTip(), QStringLiteral("Group 7: 2 colors, transparent"));

    // The number belongs to the view and not to the group: 7 stays while the count drops from 2 to
    // 1 and the transparent note goes.
    view.SetPaletteGroup(makeGroup({qRgb(9, 9, 9)}));
    QCOMPARE(view.toolTip(), QStringLiteral("Group 7: 1 color"));
}

QTEST_MAIN(TestPaletteGroupView)
#include "tst_palettegroupview.moc"
