#include "app/Progress.h"
#include "app/Prompter.h"

#include <QProgressDialog>
#include <QWidget>
#include <QtTest>

// The real progress dialogs behind Prompter::startProgress, as a user meets them.
class TestPrompter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progressComesUpAsAsked_data();
    void progressComesUpAsAsked();

private:
    QProgressDialog* dialog() const { return window->findChild<QProgressDialog*>(); }

    std::unique_ptr<QWidget> window;
};

void TestPrompter::init()
{
    window = std::make_unique<QWidget>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestPrompter::cleanup()
{
    window.reset();
}

Q_DECLARE_METATYPE(ProgressDisplay)

void TestPrompter::progressComesUpAsAsked_data()
{
    QTest::addColumn<ProgressDisplay>("display");
    QTest::addColumn<bool>("shownAtOnce");
    QTest::newRow("long work") << ProgressDisplay::AtOnce << true;
    QTest::newRow("short work") << ProgressDisplay::Never << false;
    QTest::newRow("work of unknown length") << ProgressDisplay::WhenSlow << false;
}

void TestPrompter::progressComesUpAsAsked()
{
    QFETCH(ProgressDisplay, display);
    QFETCH(bool, shownAtOnce);
    Prompter prompter;
    std::unique_ptr<Progress> progress =
        prompter.startProgress(window.get(), QStringLiteral("Writing files..."), 4, display);
    QVERIFY(dialog());
    // Before the first step: the work that follows keeps the GUI thread busy.
    QCOMPARE(dialog()->isVisible(), shownAtOnce);
    QVERIFY(progress->advance(1));
    QCOMPARE(dialog()->isVisible(), shownAtOnce);
    QCOMPARE(dialog()->value(), 1);

    // Ending the progress takes the dialog away, before any message about how the work ended.
    progress.reset();
    QVERIFY(!dialog());
}

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
