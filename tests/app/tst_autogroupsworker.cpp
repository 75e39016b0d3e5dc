// Automatic grouping of a palette big enough to be clustered on a worker thread: a preview that
// a later one supersedes never shows, the grouping shown is exactly the straightforward
// clustering of the later request, Generate keeps what the last request gives as one undo step,
// and Cancel brings the grouping back.

#include "WindowTest.h"

#include "common/GroupingValues.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>

namespace {

// 20,000 distinct colors: enough for the clustering to leave the window's thread.
QImage manyColors()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgb((x * 37) & 0xff, (y * 53 + x) & 0xff, (x * y) & 0xff) ^ quint32(y * 200 + x));
    return image;
}

} // namespace

class TestAutoGroupsWorker : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void supersededPreviewGivesTheLaterRequestsGrouping();
    void generateKeepsTheLastRequestAsOneStep();

private:
    // The palette as the window has it right after opening, clustered by each count in turn.
    GroupingValues straightforward(std::initializer_list<unsigned long> counts) const;
    template <typename T> T* dialogChild(AutomaticGroupGeneration& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    QString file;
};

void TestAutoGroupsWorker::initTestCase()
{
    QVERIFY(prepareFolders());
    file = dir.filePath(QStringLiteral("many.png"));
    QVERIFY(manyColors().save(file));
}

void TestAutoGroupsWorker::init()
{
    QVERIFY(openWindow());
    prompter->messageAnswers.push_back(QMessageBox::Open); // the many-colors warning
    openColorImages({file});
    QVERIFY(window->currentPalette().GetPaletteColorCount() > 10000);
}

void TestAutoGroupsWorker::cleanup()
{
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

GroupingValues TestAutoGroupsWorker::straightforward(std::initializer_list<unsigned long> counts) const
{
    Palette palette;
    palette.AddImageColors(manyColors());
    palette.Reset();
    for (unsigned long count : counts)
        palette.CreateGroupsByClustering(count, ColorClustering::Settings());
    return groupingValuesOf(palette);
}

void TestAutoGroupsWorker::supersededPreviewGivesTheLaterRequestsGrouping()
{
    const GroupingValues before = groupingValuesOf(window->currentPalette());
    const GroupingValues expected = straightforward({9});
    QVERIFY(expected != straightforward({6, 9}));

    QVERIFY(runAutomaticGrouping([&](AutomaticGroupGeneration& dialog) {
        // Two requests within one turn of the event loop: the first is still on its way when
        // the second comes.
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(6);
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(9);
        QTRY_COMPARE(window->colorGroupViews().size(), expected.size());
        QCOMPARE(groupingValuesOf(window->currentPalette()), expected);
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    }));
    QCOMPARE(groupingValuesOf(window->currentPalette()), before);
    QCOMPARE(window->colorGroupViews().size(), before.size());
}

void TestAutoGroupsWorker::generateKeepsTheLastRequestAsOneStep()
{
    const GroupingValues before = groupingValuesOf(window->currentPalette());
    const int steps = window->currentDocument().undoStack()->count();

    QVERIFY(runAutomaticGrouping([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(6);
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(7);
        // Generate asks once more before either preview has come back.
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    }));
    // No preview came back before Generate superseded it, so Generate clusters the grouping the
    // dialog opened on.
    const GroupingValues expected = straightforward({7});
    QVERIFY(expected != straightforward({6, 7}));
    QCOMPARE(groupingValuesOf(window->currentPalette()), expected);
    QCOMPARE(window->colorGroupViews().size(), expected.size());
    QCOMPARE(window->currentDocument().undoStack()->count(), steps + 1);
    window->currentDocument().undoStack()->undo();
    QCOMPARE(groupingValuesOf(window->currentPalette()), before);
}

QTEST_MAIN(TestAutoGroupsWorker)
#include "tst_autogroupsworker.moc"
