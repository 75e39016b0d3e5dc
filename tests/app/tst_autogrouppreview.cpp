/*
 * Runs AutoGroupPreview straight on a RecolorDocument, without window or dialog. A test opens a
 * one-row image as the document's set, calls createBackupPalette, then autoGenerateGroups, and
 * ends with deleteBackupPalette, which keeps the last grouping as one undo step, or
 * restoreBackupPalette, which brings the earlier grouping back. The outcome is read from the
 * document's palette, its undo stack and the signals counted on the way.
 */
#include "app/AutoGroupPreview.h"
#include "common/PaletteState.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <memory>

namespace {

// `count` distinct colors (at most 2,048): ramps of red, one per step of green.
QImage colors(int count)
{
    QImage image(count, 1, QImage::Format_ARGB32);
    // Red and green together make a color distinct, whatever blue is: pixel 300 gets red 44, green
    // 30 and blue 123, and pixel 1999, the last one used here, has green 210.
    for (int x = 0; x < count; ++x)
        image.setPixel(x, 0, qRgb(x % 256, 30 * (x / 256), 255 - (x * 3) % 256));
    return image;
}

} // namespace

class TestAutoGroupPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewsEndInOneStep();
    void cancelPutsTheGroupingBack();
    void recolorsFollowTheirPosition_data();
    void recolorsFollowTheirPosition();
    void bigRegroupingIsDeferredAndSettled();

private:
    void open(int colorCount);

    std::unique_ptr<RecolorDocument> document;
};

void TestAutoGroupPreview::open(int colorCount)
{
    document = std::make_unique<RecolorDocument>();
    Palette palette;
    palette.AddImageColors(colors(colorCount));
    palette.Reset();
    // Setting up the document leaves its undo stack empty and all colors in one group; the tests
    // count steps and groups from there.
    document->replaceSet({{QStringLiteral("colors.png"), std::make_shared<QImage>(colors(colorCount))}},
                         std::move(palette));
}

void TestAutoGroupPreview::previewsEndInOneStep()
{
    open(24);
    AutoGroupPreview preview(*document);
    QSignalSpy groupsChanged(document.get(), &RecolorDocument::groupsChanged);
    preview.createBackupPalette(nullptr);
    preview.autoGenerateGroups(5, true);
    QCOMPARE(document->palette().GetPaletteGroupCount(), 5);
    preview.autoGenerateGroups(3, true);
    QCOMPARE(document->palette().GetPaletteGroupCount(), 3);
    // Each preview is reported; none is a step of its own.
    QCOMPARE(groupsChanged.count(), 2);
    QCOMPARE(document->undoStack()->count(), 0);

    // Taken before the backup goes, to show that accepting changes nothing in the grouping the
    // last preview left.
    const PaletteState kept = PaletteState::of(document->palette());
    preview.deleteBackupPalette();
    QCOMPARE(document->undoStack()->count(), 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Automatic Group Generation"));
    QVERIFY(PaletteState::of(document->palette()) == kept);
    document->undoStack()->undo();
    // The step leads back past both previews, to the single group from before and not to the five
    // of the first preview.
    QCOMPARE(document->palette().GetPaletteGroupCount(), 1);
}

void TestAutoGroupPreview::cancelPutsTheGroupingBack()
{
    open(24);
    const auto all = document->palette().GetAllColors();
    // This is an undo step of its own, which is why the count at the end is one and not zero. The
    // new group lands at index 1.
    const auto edited = document->createGroup({all[0], all[1], all[2]});
    const PaletteState before = PaletteState::of(document->palette());
    AutoGroupPreview preview(*document);
    preview.createBackupPalette(edited);
    preview.autoGenerateGroups(4, false);
    QCOMPARE(document->palette().GetPaletteGroupCount(), 4);
    QCOMPARE(preview.editedGroupBefore(), edited);
    preview.restoreBackupPalette();
    QVERIFY(PaletteState::of(document->palette()) == before);
    // Compares pointers: the very group object comes back, not an equal copy.
    QCOMPARE(document->palette().GetPaletteGroup(1), edited);
    QCOMPARE(document->undoStack()->count(), 1);
    QVERIFY(!preview.editedGroupBefore());
}

void TestAutoGroupPreview::recolorsFollowTheirPosition_data()
{
    QTest::addColumn<bool>("saveRecolors");
    QTest::newRow("kept") << true;
    QTest::newRow("dropped") << false;
}

void TestAutoGroupPreview::recolorsFollowTheirPosition()
{
    QFETCH(bool, saveRecolors);
    open(24);
    PaletteGroupRemapParams turned;
    turned.hueShift = 0.25f;
    document->changeRecipe(document->palette().GetPaletteGroup(0), turned, RecipeControl::Hue, false);
    AutoGroupPreview preview(*document);
    preview.createBackupPalette(nullptr);
    preview.autoGenerateGroups(3, saveRecolors);
    // Position 0 had the only recipe, so only the new group 0 can inherit it; group 1 has no
    // predecessor and starts neutral in both rows.
    QCOMPARE(document->palette().GetPaletteGroup(0)->GetRemapParams().hueShift, saveRecolors ? 0.25f : 0.0f);
    QCOMPARE(document->palette().GetPaletteGroup(1)->GetRemapParams().hueShift, 0.0f);
    preview.deleteBackupPalette();
}

void TestAutoGroupPreview::bigRegroupingIsDeferredAndSettled()
{
    // Enough colors times groups to go to another thread.
    open(2000);
    AutoGroupPreview preview(*document);
    QSignalSpy deferred(&preview, &AutoGroupPreview::regroupingDeferred);
    preview.createBackupPalette(nullptr);
    preview.autoGenerateGroups(60, true);
    QCOMPARE(deferred.count(), 1);
    // The dialog is accepted while the result is on its way: the result is what is kept.
    preview.deleteBackupPalette();
    // No event loop runs between the request and this check, so deleteBackupPalette itself has to
    // bring the pending result in.
    QCOMPARE(document->palette().GetPaletteGroupCount(), 60);
    QCOMPARE(document->undoStack()->count(), 1);
}

QTEST_MAIN(TestAutoGroupPreview)
#include "tst_autogrouppreview.moc"
