// Reading color images into the window as a new user meets it: undoable adds, unreadable files,
// files open already, the warnings.

#include "ScriptedPrompter.h"
#include "WindowTest.h"

#include "app/ColorImageReading.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QMenu>
#include <QUndoStack>
#include <QtTest>

namespace {

// An image of `count` distinct opaque colors, one row, numbered from `first`.
QImage colorRow(int count, int first)
{
    // Only red varies, so first + count may not pass 256 or red would wrap and repeat colors.
    // colorRow(3, 10) gives the reds 10, 11 and 12.
    QImage image(count, 1, QImage::Format_ARGB32);
    for (int i = 0; i < count; ++i)
        image.setPixel(i, 0, qRgb(first + i, 40, 90));
    return image;
}

} // namespace

// Each test has a window of its own with no image open, but the temporary folder is shared: a test
// writes the files it needs first, replacing those of the same name from earlier tests.
class TestColorImageReading : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addingIsAnUndoableStep();
    void unreadableFilesAreLeftOut();
    void nothingReadableKeepsTheEarlierSet();
    void nothingReadableOpensNothing();
    void addingAnOpenImageSaysSo();
    void titleCountsTheImages();
    void sizeWarningIsSpelledRight();
    void cancelledReadKeepsTheEarlierSet();

private:
    QString writeBroken(const QString& name);
    // A misspelled action name ends the run in child() instead of reading as disabled.
    bool enabled(const char* action) const { return child<QAction>(action)->isEnabled(); }
    QStringList menuFiles() const;
    // Asks the window for its document on each call, so no test holds on to an undo stack across
    // an open.
    QUndoStack* history() const { return window->currentDocument().undoStack(); }
};

void TestColorImageReading::initTestCase()
{
    QVERIFY(prepareFolders());
}

void TestColorImageReading::init()
{
    QVERIFY(openWindow());
}

void TestColorImageReading::cleanup()
{
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

// Writes plain text under an image name: the file exists and can be opened, but decoding it fails.
// The data is flushed when the QFile closes on return.
QString TestColorImageReading::writeBroken(const QString& name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList TestColorImageReading::menuFiles() const
{
    QStringList files;
    // The entries for images are the checkable ones and carry the path as their data; anything
    // else in the menu is passed over. The order is that of the menu, so callers can check the
    // order of the set too.
    for (const QAction* action : child<QMenu>("menuImages")->actions())
        if (action->isCheckable())
            files << action->data().toString();
    return files;
}

void TestColorImageReading::addingIsAnUndoableStep()
{
    const QString a = writeImage(QStringLiteral("a.png"), colorRow(3, 10));
    const QString b = writeImage(QStringLiteral("b.png"), colorRow(4, 11)); // two colors new
    openColorImages({a});
    // Isolating the clicked color makes one undo step and a second group. The add therefore has a
    // step before it to preserve, and its new colors go into a third group, at index 2.
    click("originalImageViewer", {0, 0});
    trigger("actionIsolate_Selected_Color");
    QCOMPARE(history()->count(), 1);
    const Palette before = window->currentPalette();
    const auto colorsBefore = before.GetAllColors();

    // Adding replaces nothing, so no answer about unsaved work is scripted, although the window
    // has some.
    prompter->fileListAnswers.push_back({b});
    trigger("actionAdd_Color_Images");
    QCOMPARE(history()->count(), 2);
    QCOMPARE(history()->undoText(), QStringLiteral("Add Color Images"));
    QCOMPARE(menuFiles(), (QStringList{a, b}));
    // The reds are 10 to 12 in the first image and 11 to 14 in the second; 11 and 12 are shared,
    // so 3 + 4 - 2 = 5.
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 5);
    // Kept to show after the redo that the same objects return, rather than new ones made by
    // reading the file again.
    const auto addedGroup = window->currentPalette().GetPaletteGroup(2);
    const auto addedColors = window->currentPalette().GetAllColors();
    QVERIFY(window->isWindowModified());

    trigger("actionUndo");
    QCOMPARE(menuFiles(), QStringList{a});
    QCOMPARE(window->openImages().size(), size_t(1));
    QCOMPARE(window->shownFileName(), a);
    // Compares the color objects themselves, in order, not merely their values.
    QCOMPARE(window->currentPalette().GetAllColors(), colorsBefore);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), before.GetPaletteGroupCount());
    for (int i = 0; i < before.GetPaletteGroupCount(); ++i) {
        QCOMPARE(window->currentPalette().GetPaletteGroup(i), before.GetPaletteGroup(i));
        QCOMPARE(window->currentPalette().GetPaletteGroup(i)->GetAllColors(),
                 before.GetPaletteGroup(i)->GetAllColors());
    }
    // The views have to follow the undo as well, one for each remaining group.
    QCOMPARE(int(window->colorGroupViews().size()), before.GetPaletteGroupCount());
    // The step before the add is still there.
    QVERIFY(history()->canUndo());

    trigger("actionRedo");
    QCOMPARE(menuFiles(), (QStringList{a, b}));
    QCOMPARE(window->currentPalette().GetAllColors(), addedColors);
    QCOMPARE(window->currentPalette().GetPaletteGroup(2), addedGroup);

    // The first undo takes back the add and the second the isolated color, which reaches the state
    // right after opening; that state counts as unmodified.
    trigger("actionUndo");
    trigger("actionUndo");
    QCOMPARE(history()->index(), 0);
    QVERIFY(!window->isWindowModified());
}

void TestColorImageReading::unreadableFilesAreLeftOut()
{
    const QString a = writeImage(QStringLiteral("a.png"), colorRow(3, 10));
    const QString b = writeImage(QStringLiteral("b.png"), colorRow(2, 50));
    const QString broken = writeBroken(QStringLiteral("broken.png"));
    openColorImages({a});

    // The broken file comes first, so reading has to go on past a failure to reach the good one.
    prompter->fileListAnswers.push_back({broken, b});
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionAdd_Color_Images");
    QCOMPARE(menuFiles(), (QStringList{a, b}));
    QCOMPARE(window->openImages().count(broken), size_t(0));
    QCOMPARE(prompter->messages.back().text, QStringLiteral("Some images could not be read."));
    // The message shows paths with the platform's separators, so the expected path is converted
    // before it is looked for.
    QVERIFY(prompter->messages.back().informativeText.contains(QDir::toNativeSeparators(broken)));
}

void TestColorImageReading::nothingReadableKeepsTheEarlierSet()
{
    const QString a = writeImage(QStringLiteral("a.png"), colorRow(3, 10));
    const QString broken = writeBroken(QStringLiteral("broken.png"));
    openColorImages({a});
    click("originalImageViewer", {0, 0});
    trigger("actionIsolate_Selected_Color");
    const int groups = window->currentPalette().GetPaletteGroupCount();

    // Isolating a color left unsaved work, so opening asks about that before it reads anything;
    // the answers are queued in the order of the questions.
    prompter->messageAnswers.push_back(QMessageBox::Discard); // the unsaved work
    prompter->messageAnswers.push_back(QMessageBox::Ok);      // the unreadable file
    openColorImages({broken});
    // Discard was answered, yet nothing is lost: the earlier set gives way only once there is
    // something to replace it.
    QCOMPARE(menuFiles(), QStringList{a});
    QCOMPARE(window->shownFileName(), a);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), groups);
    // windowTitle() returns the title with its [*] placeholder, where Qt shows the modified mark,
    // so the text is the same whether or not there is unsaved work.
    QCOMPARE(window->windowTitle(), QStringLiteral("a.png[*] - Tintwerk"));
    QVERIFY(enabled("actionExport_All"));
    QVERIFY(prompter->messages.back().informativeText.contains(QDir::toNativeSeparators(broken)));
}

void TestColorImageReading::nothingReadableOpensNothing()
{
    const QString broken = writeBroken(QStringLiteral("broken.png"));
    // One answer is enough: a fresh window has no unsaved work to ask about.
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    openColorImages({broken});
    QVERIFY(window->openImages().empty());
    QVERIFY(menuFiles().isEmpty());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tintwerk Sprite Tool[*]"));
    // Exporting needs an open image, so each of these must stay disabled. The action's name is the
    // failure message, which tells which one was not.
    for (const char* action :
         {"actionExport_All", "actionExport_Index_Image", "actionExport_Original_Palette",
          "actionExport_Recolor_Palette", "actionExport_Recolored_Images", "actionExport_Palette_File"})
        QVERIFY2(!enabled(action), action);
}

void TestColorImageReading::addingAnOpenImageSaysSo()
{
    const QString a = writeImage(QStringLiteral("a.png"), colorRow(3, 10));
    const QString b = writeImage(QStringLiteral("b.png"), colorRow(2, 50));
    openColorImages({a});
    prompter->fileListAnswers.push_back({a, b});
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionAdd_Color_Images");
    // Comparing the whole list proves that this was the only message; the new file causes none.
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("This image is open already.")});
    QCOMPARE(prompter->messages.back().informativeText, QDir::toNativeSeparators(a));
    // The other image is added all the same.
    QCOMPARE(menuFiles(), (QStringList{a, b}));
}

void TestColorImageReading::titleCountsTheImages()
{
    const QString a = writeImage(QStringLiteral("hero.png"), colorRow(3, 10));
    const QString b = writeImage(QStringLiteral("villain.png"), colorRow(2, 50));
    openColorImages({a});
    // The count appears only from two images on. Adding leaves the first image shown, hence "1 of
    // 2" below, and Ctrl+Page Down moves on to the second.
    QCOMPARE(window->windowTitle(), QStringLiteral("hero.png[*] - Tintwerk"));
    prompter->fileListAnswers.push_back({b});
    trigger("actionAdd_Color_Images");
    QCOMPARE(window->windowTitle(), QStringLiteral("hero.png (1 of 2)[*] - Tintwerk"));
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(window->windowTitle(), QStringLiteral("villain.png (2 of 2)[*] - Tintwerk"));
}

void TestColorImageReading::sizeWarningIsSpelledRight()
{
    // A plain image whose decoded size passes the comfortable limit, though its file is small.
    QImage large(8192, 2100, QImage::Format_ARGB32);
    // 8192 x 2100 pixels of 4 bytes come to 68,812,800 bytes decoded, while a single color
    // throughout compresses to a small PNG.
    large.fill(qRgb(10, 20, 30));
    const QString path = writeImage(QStringLiteral("large.png"), large);
    // Frees those bytes before the window reads the file, so that two copies are not held at once.
    large = QImage();
    prompter->messageAnswers.push_back(QMessageBox::Abort);
    openColorImages({path});
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("Image Dimension Warning!")});
    QVERIFY(prompter->messages[0].informativeText.contains(
        QStringLiteral("maximum recommended image dimensions")));
    // Abort on the warning leaves the window without an image.
    QVERIFY(window->openImages().empty());
}

void TestColorImageReading::cancelledReadKeepsTheEarlierSet()
{
    const QString a = writeImage(QStringLiteral("a.png"), colorRow(3, 10));
    // Large enough for its colors to be gathered with progress, asked more than once.
    QImage large(2048, 1024, QImage::Format_ARGB32);
    // Red and blue together number the column and green the row, modulo 256: pixel (300, 5) is red
    // 44, green 5, blue 1. That makes 256 x 256 x 8 = 524,288 distinct colors, each used four
    // times.
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb(x % 256, y % 256, x / 256));
    const QString path = writeImage(QStringLiteral("large.png"), large);
    openColorImages({a});
    click("originalImageViewer", {0, 0});
    trigger("actionIsolate_Selected_Color");
    const Palette before = window->currentPalette();
    const auto colorsBefore = before.GetAllColors();

    // Has to be set before the reading starts. It is not set again for the add further down, which
    // is to be cancelled in the same way.
    prompter->cancelProgressAfter = 1;
    prompter->messageAnswers.push_back(QMessageBox::Discard); // the unsaved work
    openColorImages({path});
    // The label names the file without its folder, and only one reading was announced. The reports
    // checked next show that the gathering had begun when it was cancelled.
    QCOMPARE(prompter->progressLabels, QStringList{QStringLiteral("Reading colors of large.png...")});
    QVERIFY(!prompter->progressReports.empty());
    QCOMPARE(menuFiles(), QStringList{a});
    QCOMPARE(window->shownFileName(), a);
    QCOMPARE(window->currentPalette().GetAllColors(), colorsBefore);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), before.GetPaletteGroupCount());
    // Group 1 is the isolated color; finding the same object there shows that the earlier work was
    // left alone, not rebuilt.
    QCOMPARE(window->currentPalette().GetPaletteGroup(1), before.GetPaletteGroup(1));
    // Still only the isolating step: a cancelled open neither clears the history nor adds to it.
    QCOMPARE(history()->count(), 1);

    // Added rather than opened, the same: the set and its history stay.
    prompter->fileListAnswers.push_back({path});
    trigger("actionAdd_Color_Images");
    QCOMPARE(menuFiles(), QStringList{a});
    QCOMPARE(window->currentPalette().GetAllColors(), colorsBefore);
    QCOMPARE(history()->count(), 1);
}

QTEST_MAIN(TestColorImageReading)
#include "tst_colorimagereading.moc"
