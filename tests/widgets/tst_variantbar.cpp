/*
 * Checks that a VariantBar signals what a user does to it and stays silent when a program fills
 * it. A set of spies watches five signals of one bar and counts only what is emitted after it is
 * attached. The data-driven test turns a short action string into a click, a tab move or a button
 * press, then compares the expected signal, its arguments and the total over the five spies.
 */
#include "widgets/VariantBar.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

class TestVariantBar : public QObject
{
    Q_OBJECT

private slots:
    void showingVariantsReportsNothing();
    void userActionsAreReported_data();
    void userActionsAreReported();
};

namespace {

struct Spies
{
    explicit Spies(VariantBar& bar)
        : chosen(&bar, &VariantBar::variantChosen), moved(&bar, &VariantBar::variantMoved),
          rename(&bar, &VariantBar::renameRequested), remove(&bar, &VariantBar::deleteRequested),
          added(&bar, &VariantBar::newRequested)
    {
    }
    // Comparing this sum with the expected count shows that no other watched signal came along.
    int total() const
    {
        return chosen.count() + moved.count() + rename.count() + remove.count() + added.count();
    }

    QSignalSpy chosen, moved, rename, remove, added;
};

} // namespace

void TestVariantBar::showingVariantsReportsNothing()
{
    VariantBar bar;
    bar.show();
    Spies spies(bar);
    // The spies are already attached, so even the first fill, which makes index 1 the shown one,
    // must emit nothing.
    bar.setVariants({"Variant 1", "Team Red", "Été"}, 1);
    QCOMPARE(bar.names(), QStringList({"Variant 1", "Team Red", "Été"}));
    QCOMPARE(bar.shown(), 1);
    // Fewer variants after a delete, another shown.
    bar.setVariants({"Variant 1", "Été"}, 0);
    QCOMPARE(bar.names(), QStringList({"Variant 1", "Été"}));
    QCOMPARE(bar.shown(), 0);
    QCOMPARE(spies.total(), 0);
}

void TestVariantBar::userActionsAreReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<int>>("arguments");
    QTest::newRow("click a tab") << "click 2"
                                 << "chosen" << QList<int>{2};
    QTest::newRow("double click a tab") << "double click 1"
                                        << "rename" << QList<int>{1};
    QTest::newRow("drag a tab") << "move 0 2"
                                << "moved" << QList<int>{0, 2};
    QTest::newRow("new button") << "new"
                                << "added" << QList<int>{};
}

void TestVariantBar::userActionsAreReported()
{
    QFETCH(QString, action);
    QFETCH(QString, signal);
    QFETCH(QList<int>, arguments);

    VariantBar bar;
    bar.resize(600, 40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.setVariants({"One", "Two", "Three"}, 0);
    // Attached after the fill, so the counts start with the action itself.
    Spies spies(bar);

    const QStringList words = action.split(' ');
    QTabBar* tabs = bar.tabs();
    if (words[0] == "click") {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(words[1].toInt()).center());
    } else if (words[0] == "double") {
        // "double click 1" splits into three words, so the index is the third one here and the
        // second one for "click 2".
        const QPoint at = tabs->tabRect(words[2].toInt()).center();
        QTest::mouseDClick(tabs, Qt::LeftButton, {}, at);
    } else if (words[0] == "move") {
        // What a drag ends in: QTabBar moves the tab and reports it.
        tabs->moveTab(words[1].toInt(), words[2].toInt());
    } else {
        bar.findChild<QToolButton*>(QStringLiteral("newVariantButton"))->click();
    }

    // A name other than the first three selects the added spy, so a row for another signal needs
    // its own branch here.
    QSignalSpy* spy = signal == "chosen"   ? &spies.chosen
                      : signal == "rename" ? &spies.rename
                      : signal == "moved"  ? &spies.moved
                                           : &spies.added;
    QCOMPARE(spy->count(), 1);
    QList<int> got;
    for (const QVariant& value : spy->first())
        got << value.toInt();
    QCOMPARE(got, arguments);
    // A double click also makes the tab current; nothing else may be reported.
    const int chosenAlongside = signal == "rename" ? spies.chosen.count() : 0;
    // If the double click on tab 1 emits rename once and chosen once, the total is 2 and must
    // equal 1 + 1.
    QCOMPARE(spies.total(), 1 + chosenAlongside);
}

QTEST_MAIN(TestVariantBar)
#include "tst_variantbar.moc"
