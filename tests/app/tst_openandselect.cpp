/*
 * Drives the main window through opening color images, selecting colors, grouping them, resetting
 * and zooming, with dialogs answered from a script. A test writes PNG files, opens them, clicks
 * image pixels or triggers menu actions, and then compares the menu, the palette, the groups and
 * the selection. Questions take their answers from prompter->messageAnswers in order, and an
 * answer left over fails cleanup(), so a test queues just what it expects to be asked. Pictures
 * and overlays are refreshed later by the event loop, so checks on them wait, while palette and
 * selection are compared at once.
 */
#include "HeaderOnlyPng.h"
#include "WindowTest.h"

#include "app/TintwerkMain.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QBuffer>
#include <QDropEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

namespace {

// These four are the sprite's palette, and the palette lists them in this order: GetAllColors()[0]
// is red and [3] is blue.
const QRgb red = qRgb(200, 30, 30);
const QRgb darkRed = qRgb(120, 10, 10);
const QRgb green = qRgb(30, 180, 40);
const QRgb blue = qRgb(20, 40, 200);
// Alpha 0: such a pixel adds no palette color and belongs to no group.
const QRgb clear = qRgba(0, 0, 0, 0);

// A 4 x 2 sprite: red, dark red, green, blue on top; a transparent pixel, then red, green, blue.
QImage smallSprite()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    // Index i lands at (i % 4, i / 4). Red is therefore at (0, 0) and (1, 1), and the transparent
    // pixel, index 4, at (0, 1). The click tests rely on these places.
    const QRgb pixels[8] = {red, darkRed, green, blue, clear, red, green, blue};
    for (int i = 0; i < 8; ++i)
        image.setPixel(i % 4, i / 4, pixels[i]);
    return image;
}

// An image of `count` distinct opaque colors, numbered from `first`.
QImage distinctColors(int count, int first = 0)
{
    const int width = 128;
    // Rounds the rows up so that every color has a pixel. For 10001 colors, 10128 / 128 gives 79
    // rows, or 10112 pixels, of which 111 are spare.
    QImage image(width, (count + width - 1) / width, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0) + 0); // black; counted as one of the colors when the image has spare pixels
    for (int i = 0; i < count; ++i) {
        // Spreads a number from 1 upward over the red, green and blue bytes: 1001 is 0x3E9, so red
        // is 233 and green is 3. Images whose number ranges do not overlap share no color.
        const int n = first + i + 1;
        image.setPixel(i % width, i / width, qRgb(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff));
    }
    if (count % width != 0) {
        // Fill the spare pixels with the first color so that the count stays exact.
        for (int i = count; i < image.width() * image.height(); ++i)
            image.setPixel(i % width, i / width, image.pixel(0, 0));
    }
    return image;
}

// The menu's image entries, the switching commands after them left out.
QList<QAction*> imageEntries(TintwerkMain& window)
{
    QList<QAction*> entries;
    // Looks the menu up by its object name and uses the result unchecked, so renaming that menu in
    // the form breaks this helper.
    for (QAction* action : window.findChild<QMenu*>(QStringLiteral("menuImages"))->actions()) {
        if (action->isCheckable())
            entries << action;
    }
    return entries;
}

// The files behind the image entries, in menu order.
QStringList menuEntries(TintwerkMain& window)
{
    QStringList files;
    // The action's data holds the full path. Its text is a label, which may be shortened or carry
    // a folder, so it cannot identify the file.
    for (const QAction* action : imageEntries(window))
        files << action->data().toString();
    return files;
}

} // namespace

// QObject has to be the first base, because moc takes the first one for the QObject side.
class TestOpenAndSelect : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelledDialogChangesNothing();
    void opensSetAndSwitchesImages();
    void sizeWarning_data();
    void sizeWarning();
    void hugeDeclaredImageIsRefusedBeforeDecoding();
    void colorWarning_data();
    void colorWarning();
    void acceptedWarningIsAskedAgainNextTime();
    void abortKeepsTheOpenSet_data();
    void abortKeepsTheOpenSet();
    void imagesMenuNamesTheImages();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void droppedFilesOpen();

    void clicks_data();
    void clicks();
    void groupKeyClick();
    void overlayFollowsSelection();
    void selectionCommands();
    void createGroupFromSelection();
    void selectContainingGroup();
    void appendGroupWithSelection();
    void resets_data();
    void resets();
    void refreshesMerge();
    void zoomAndShowToggles();

private:
    // Gives null for a name no viewer has, and the callers use it unchecked. The names are those
    // of the window's own widgets.
    ImageViewer* viewer(const char* name) { return window->findChild<ImageViewer*>(QLatin1String(name)); }
    QColor selectedColor(int i) const { return window->currentSelection().at(i)->GetColor(); }
};

void TestOpenAndSelect::initTestCase()
{
    // Runs once for the whole class, while the window is made anew for each test.
    QVERIFY(prepareFolders());
}

void TestOpenAndSelect::init()
{
    QVERIFY(openWindow());
}

void TestOpenAndSelect::cleanup()
{
    // Closing also checks the script, so a question that was expected but not asked fails the test
    // that queued its answer.
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestOpenAndSelect::cancelledDialogChangesNothing()
{
    const QString a = writeImage(QStringLiteral("a.png"), smallSprite());
    openColorImages({a});
    // Kept to show further down that the palette still has this very group and not an equal one
    // built again.
    const auto group = window->currentPalette().GetPaletteGroup(0);

    // An empty list plays a file dialog that was cancelled.
    openColorImages({});
    QCOMPARE(prompter->captions.last(), QStringLiteral("Open Color Images"));
    QCOMPARE(prompter->filters.last(), QStringLiteral("Image Files (*.png)"));
    QCOMPARE(menuEntries(*window), QStringList{a});
    QCOMPARE(window->shownFileName(), a);
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 4);
    QCOMPARE(window->currentPalette().GetPaletteGroup(0), group);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("topControlsWidget"))->isVisible());
}

void TestOpenAndSelect::opensSetAndSwitchesImages()
{
    const QString a = writeImage(QStringLiteral("a.png"), smallSprite());
    // Numbers from 1001 and from 2001 on, neither range meeting the other or the sprite's colors,
    // so the palette sizes simply add up: 4 + 3 + 2.
    const QString b = writeImage(QStringLiteral("b.png"), distinctColors(3, 1000));
    const QString c = writeImage(QStringLiteral("c.png"), distinctColors(2, 2000));
    openColorImages({a, b, c});

    QCOMPARE(menuEntries(*window), (QStringList{a, b, c}));
    const auto entries = imageEntries(*window);
    // The shown image is checked from the start.
    QVERIFY(entries[0]->isChecked());
    QVERIFY(!entries[1]->isChecked() && !entries[2]->isChecked());
    QCOMPARE(window->shownFileName(), a);
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("OpenImageToBeginBar"))->isVisible());
    QVERIFY(window->findChild<QAction*>(QStringLiteral("actionSelect_All"))->isEnabled());

    // One group holding every color of all three images, nothing selected.
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 4 + 3 + 2);
    // QCOMPARE wants both sides of the same type, hence the size_t around the literal.
    QCOMPARE(window->colorGroupViews().size(), size_t(1));
    QCOMPARE(window->colorGroupViews()[0]->GetPaletteGroup()->GetColorCount(), 9);
    QVERIFY(window->currentSelection().empty());

    // Waits for the refresh caused by opening. Otherwise it could arrive after the counts are
    // taken and pass for the one caused by switching.
    QTRY_VERIFY(window->refreshCounts().recolor > 0);
    const auto before = window->refreshCounts();
    entries[2]->trigger();
    QCOMPARE(window->shownFileName(), c);
    QVERIFY(entries[2]->isChecked());
    QTRY_VERIFY(window->refreshCounts().overlay > before.overlay);
    QTRY_VERIFY(window->refreshCounts().original > before.original &&
                window->refreshCounts().control > before.control &&
                window->refreshCounts().recolor > before.recolor);
}

void TestOpenAndSelect::sizeWarning_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("warns");
    // The limit from both sides: 4096 x 4096, or 16,777,216 pixels, opens silently, and a single
    // further row brings the question.
    QTest::newRow("4096 x 4096 fits") << 4096 << false;
    QTest::newRow("4096 x 4097 is too big") << 4097 << true;
}

void TestOpenAndSelect::sizeWarning()
{
    QFETCH(int, height);
    QFETCH(bool, warns);

    QImage big(4096, height, QImage::Format_ARGB32);
    // One color throughout, so the color warning cannot join in.
    big.fill(red);
    const QString file = writeImage(QStringLiteral("big.png"), big);
    // Queued just for the case that warns; in the other case it would be left over and fail
    // cleanup().
    if (warns)
        prompter->messageAnswers.push_back(QMessageBox::Open);
    openColorImages({file});

    QCOMPARE(prompter->messages.size(), size_t(warns ? 1 : 0));
    if (warns) {
        const auto& asked = prompter->messages[0];
        QCOMPARE(asked.text, QStringLiteral("Image Dimension Warning!"));
        QVERIFY(asked.informativeText.startsWith(QStringLiteral("You are loading a very large image.")));
        QCOMPARE(asked.buttons, QMessageBox::Open | QMessageBox::Abort);
        // Abort is the default, so a hasty Enter does not load the big image.
        QCOMPARE(asked.defaultButton, QMessageBox::Abort);
    }
    QCOMPARE(menuEntries(*window), QStringList{file});
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 1);
}

void TestOpenAndSelect::hugeDeclaredImageIsRefusedBeforeDecoding()
{
    // Decoding this would ask for 1.6 GB; the warning must come from the header alone.
    const QString path = dir.filePath(QStringLiteral("hostile.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngHeaderOnly(20000, 20000));
    // Closing writes the buffered bytes out before the window reads the file.
    file.close();

    prompter->messageAnswers.push_back(QMessageBox::Abort);
    openColorImages({path});
    // Exactly one message: after Abort there must be no second one about the pixel data the file
    // lacks.
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("Image Dimension Warning!")});
    QVERIFY(menuEntries(*window).isEmpty());
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 0);
}

void TestOpenAndSelect::colorWarning_data()
{
    QTest::addColumn<QList<int>>("colorsPerImage");
    QTest::addColumn<bool>("warns");
    QTest::newRow("10000 colors") << QList<int>{10000} << false;
    QTest::newRow("10001 colors") << QList<int>{10001} << true;
    // The limit applies to the set as a whole. Each image has 6000 colors, but together they reach
    // 12000.
    QTest::newRow("two images of 6000") << QList<int>{6000, 6000} << true;
}

void TestOpenAndSelect::colorWarning()
{
    QFETCH(QList<int>, colorsPerImage);
    QFETCH(bool, warns);

    QStringList files;
    // The next free color number. The second image of 6000 gets 6001 to 12000 and shares nothing
    // with the first, so this is also the palette size expected at the end.
    int first = 0;
    for (int count : colorsPerImage) {
        files << writeImage(QStringLiteral("colors%1.png").arg(files.size()), distinctColors(count, first));
        first += count;
    }
    if (warns)
        prompter->messageAnswers.push_back(QMessageBox::Open);
    openColorImages(files);

    QCOMPARE(prompter->messages.size(), size_t(warns ? 1 : 0));
    if (warns) {
        QCOMPARE(prompter->messages[0].text, QStringLiteral("Color Palette Warning!"));
        QCOMPARE(prompter->messages[0].buttons, QMessageBox::Open | QMessageBox::Abort);
        QCOMPARE(prompter->messages[0].defaultButton, QMessageBox::Abort);
    }
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), first);
    QCOMPARE(menuEntries(*window), files);
}

void TestOpenAndSelect::acceptedWarningIsAskedAgainNextTime()
{
    // Open answers only that warning, for the rest of this operation.
    const QString many1 = writeImage(QStringLiteral("m1.png"), distinctColors(6000, 0));
    // The set passes 10000 colors with this file, at 12000. The hundred colors of the third file
    // must not bring the same question again.
    const QString many2 = writeImage(QStringLiteral("m2.png"), distinctColors(6000, 6000));
    const QString many3 = writeImage(QStringLiteral("m3.png"), distinctColors(100, 12000));
    QImage big(4096, 4097, QImage::Format_ARGB32);
    big.fill(red);
    const QString large = writeImage(QStringLiteral("large.png"), big);

    // One answer for each kind of warning. Accepting the color warning does not cover the
    // dimension warning that the last file brings.
    prompter->messageAnswers = {QMessageBox::Open, QMessageBox::Open};
    openColorImages({many1, many2, many3, large});
    QCOMPARE(prompter->messageTexts(), (QStringList{QStringLiteral("Color Palette Warning!"),
                                                    QStringLiteral("Image Dimension Warning!")}));

    // The prompter keeps its messages for as long as the window lives, so the first round is
    // removed before the second is counted.
    prompter->messages.clear();
    prompter->messageAnswers = {QMessageBox::Open};
    openColorImages({many1, many2});
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("Color Palette Warning!")});
}

void TestOpenAndSelect::abortKeepsTheOpenSet_data()
{
    QTest::addColumn<QString>("warning");
    QTest::newRow("size") << QStringLiteral("Image Dimension Warning!");
    QTest::newRow("colors") << QStringLiteral("Color Palette Warning!");
}

void TestOpenAndSelect::abortKeepsTheOpenSet()
{
    QFETCH(QString, warning);
    const QString a = writeImage(QStringLiteral("a.png"), smallSprite());
    const QString b = writeImage(QStringLiteral("b.png"), distinctColors(3, 1000));
    openColorImages({a, b});
    // Builds a state with something to lose: red in a group of its own, a recipe on that group,
    // and the second image on show.
    click("originalImageViewer", {0, 0});
    trigger("actionIsolate_Selected_Color");
    const auto edited = window->editedGroup();
    PaletteGroupRemapParams recipe;
    recipe.hueShift = 0.3f;
    edited->SetRemapParams(recipe);
    imageEntries(*window)[1]->trigger();

    // The copy shares its group and color objects with the window's palette, so the checks below
    // can compare pointers. A change inside a shared object would show on both sides, which is why
    // the remapped colors are saved as plain values.
    const Palette before = window->currentPalette();
    const auto colorsBefore = before.GetAllColors();
    std::vector<QRgb> remappedBefore;
    for (const auto& color : colorsBefore)
        remappedBefore.push_back(color->GetRemappedColor().rgba());
    const auto viewsBefore = window->colorGroupViews();

    // Two ways to be too much: a bare header that declares 5000 x 5000, or 25,000,000 pixels, and
    // a real image with 10001 colors.
    QString tooMuch;
    if (warning.startsWith(QLatin1String("Image"))) {
        QFile file(dir.filePath(QStringLiteral("huge.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngHeaderOnly(5000, 5000));
        // The QFile closes at the end of this block, so its bytes are on disk before the file is
        // opened below.
        tooMuch = file.fileName();
    } else {
        tooMuch = writeImage(QStringLiteral("many.png"), distinctColors(10001));
    }
    // The recipe is unsaved work: the question about it comes first.
    prompter->messageAnswers = {QMessageBox::Discard, QMessageBox::Abort};
    // The good file stands first, so Abort comes when part of the new set has already been looked
    // at, and none of it may show.
    openColorImages({a, tooMuch});

    // Skips the question about unsaved work and compares what follows it.
    QCOMPARE(prompter->messageTexts().mid(1), QStringList{warning});
    QCOMPARE(menuEntries(*window), (QStringList{a, b}));
    QCOMPARE(window->shownFileName(), b);
    QVERIFY(imageEntries(*window)[1]->isChecked());
    QCOMPARE(window->currentPalette().GetAllColors(), colorsBefore);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), before.GetPaletteGroupCount());
    for (int i = 0; i < before.GetPaletteGroupCount(); ++i) {
        QCOMPARE(window->currentPalette().GetPaletteGroup(i), before.GetPaletteGroup(i));
        QCOMPARE(window->currentPalette().GetPaletteGroup(i)->GetAllColors(),
                 before.GetPaletteGroup(i)->GetAllColors());
    }
    // Discard was answered before Abort, yet the recipe must survive, because the new set never
    // took the place of the old one.
    QCOMPARE(edited->GetRemapParams().hueShift, 0.3f);
    // Reads the saved color objects again: their remapped values must be as they were before the
    // attempt.
    for (size_t i = 0; i < colorsBefore.size(); ++i)
        QCOMPARE(colorsBefore[i]->GetRemappedColor().rgba(), remappedBefore[i]);
    // Compares the view objects themselves, so rebuilding the group list would fail even if it
    // looked the same.
    QCOMPARE(window->colorGroupViews(), viewsBefore);
    QCOMPARE(window->editedGroup(), edited);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("topControlsWidget"))->isVisible());
}

void TestOpenAndSelect::imagesMenuNamesTheImages()
{
    QDir(dir.path()).mkpath(QStringLiteral("left"));
    QDir(dir.path()).mkpath(QStringLiteral("right"));
    const QString a = writeImage(QStringLiteral("Tom & Jerry.png"), smallSprite());
    const QString b = writeImage(QStringLiteral("left/sprite.png"), distinctColors(3, 1000));
    const QString c = writeImage(QStringLiteral("right/sprite.png"), distinctColors(2, 2000));
    // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it as it was set.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tintwerk Sprite Tool[*]"));
    openColorImages({a, b, c});

    const auto entries = imageEntries(*window);
    QStringList texts;
    for (const QAction* entry : entries)
        texts << entry->text();
    // "&&" shows as one "&" rather than underlining the next letter.
    QCOMPARE(texts, (QStringList{QStringLiteral("Tom && Jerry.png"), QStringLiteral("sprite.png \u2014 left"),
                                 QStringLiteral("sprite.png \u2014 right")}));
    QCOMPARE(entries[1]->toolTip(), QDir::toNativeSeparators(b));
    // A title has no mnemonics, so its "&" stays single, unlike in the menu text.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tom & Jerry.png (1 of 3)[*] - Tintwerk"));

    // Ctrl+PgDown and Ctrl+PgUp step through the set, round at the ends.
    auto press = [this](int key) { QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier); };
    press(Qt::Key_PageDown);
    QCOMPARE(window->shownFileName(), b);
    QVERIFY(entries[1]->isChecked());
    QCOMPARE(window->windowTitle(), QStringLiteral("sprite.png \u2014 left (2 of 3)[*] - Tintwerk"));
    press(Qt::Key_PageDown);
    QCOMPARE(window->shownFileName(), c);
    // One step on from the third image comes round to the first; Page Up then goes back from the
    // first to the third.
    press(Qt::Key_PageDown);
    QCOMPARE(window->shownFileName(), a);
    press(Qt::Key_PageUp);
    QCOMPARE(window->shownFileName(), c);
}

void TestOpenAndSelect::unreadableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text named .png") << QByteArray("this is not a picture");
    QTest::newRow("zero bytes") << QByteArray();
    // Encodes the sprite in memory. The first half of the bytes still starts with the PNG
    // signature, so the damage is found only further into the file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    smallSprite().save(&buffer, "PNG");
    QTest::newRow("truncated") << png.left(png.size() / 2);
}

void TestOpenAndSelect::unreadableFileIsReported()
{
    QFETCH(QByteArray, content);
    const QString a = writeImage(QStringLiteral("a.png"), smallSprite());
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    prompter->messageAnswers.push_back(QMessageBox::Ok);
    // The broken file comes first, so the image shown has to be the first one that could be read,
    // not the first one given.
    openColorImages({broken, a});

    // The set still opens without the unreadable file, which adds no colors; the error names it.
    QCOMPARE(menuEntries(*window), QStringList{a});
    QCOMPARE(window->openImages().size(), size_t(1));
    QCOMPARE(window->shownFileName(), a);
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 4);
    QCOMPARE(prompter->messages.size(), size_t(1));
    // The message shows paths with the platform's separators, so the expected text is converted in
    // the same way.
    QVERIFY(prompter->messages[0].informativeText.contains(QDir::toNativeSeparators(broken)));
    QVERIFY(!prompter->messages[0].informativeText.contains(QDir::toNativeSeparators(a)));

    // A later good open works.
    openColorImages({a});
    QCOMPARE(menuEntries(*window), QStringList{a});
    // Still one message in total: the second open asks and reports nothing, and no answer was
    // queued for it.
    QCOMPARE(prompter->messages.size(), size_t(1));
}

void TestOpenAndSelect::droppedFilesOpen()
{
    const QString a = writeImage(QStringLiteral("a.png"), smallSprite());
    const QString b = writeImage(QStringLiteral("b.png"), distinctColors(5, 500));
    // The events hold a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});

    // The two steps of a drag are sent by hand: the window first accepts the files as they enter
    // and then opens them on the drop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);

    QCOMPARE(menuEntries(*window), (QStringList{a, b}));
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 9);

    QMimeData text;
    // No such file is written; the drag is turned away on the strength of the name.
    text.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts from not accepted, so only the window could turn this into an acceptance.
    refused.setAccepted(false);
    QApplication::sendEvent(window.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestOpenAndSelect::clicks_data()
{
    // Each click is (x, y, shift); the expected selection lists ARGB values in order.
    QTest::addColumn<QList<QPoint>>("points");
    // Runs parallel to the points: entry i tells whether Shift is held for click i.
    QTest::addColumn<QList<bool>>("shift");
    QTest::addColumn<QList<QRgb>>("selected");

    QTest::newRow("click selects") << QList<QPoint>{{0, 0}} << QList<bool>{false} << QList<QRgb>{red};
    QTest::newRow("click replaces") << QList<QPoint>{{0, 0}, {2, 0}} << QList<bool>{false, false}
                                    << QList<QRgb>{green};
    // (0, 0) and (1, 1) are different pixels of the same red. The selection holds colors, not
    // pixels, so it does not change.
    QTest::newRow("same color twice stays")
        << QList<QPoint>{{0, 0}, {1, 1}} << QList<bool>{false, false} << QList<QRgb>{red};
    QTest::newRow("shift adds in order")
        << QList<QPoint>{{2, 0}, {0, 0}} << QList<bool>{false, true} << QList<QRgb>{green, red};
    QTest::newRow("shift twice deselects")
        << QList<QPoint>{{0, 0}, {1, 1}} << QList<bool>{true, true} << QList<QRgb>{};
    // (0, 1) is the transparent pixel. A plain click there empties the selection, and Shift in the
    // next case keeps it.
    QTest::newRow("transparent empties")
        << QList<QPoint>{{0, 0}, {0, 1}} << QList<bool>{false, false} << QList<QRgb>{};
    QTest::newRow("transparent with shift keeps")
        << QList<QPoint>{{0, 0}, {0, 1}} << QList<bool>{false, true} << QList<QRgb>{red};
    // The sprite is 4 x 2, so (9, 9) lies outside it and counts as a click on nothing.
    QTest::newRow("outside the image empties")
        << QList<QPoint>{{0, 0}, {9, 9}} << QList<bool>{false, false} << QList<QRgb>{};
}

void TestOpenAndSelect::clicks()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<bool>, shift);
    QFETCH(QList<QRgb>, selected);

    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    // Splitting off a group and selecting it shows that clicks in these views leave it alone.
    click("originalImageViewer", {3, 0});
    // The group is made from blue at (3, 0), a color that none of the cases clicks.
    window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"))->trigger();
    const auto edited = window->editedGroup();
    QVERIFY(edited);

    // Even clicks go to the original view and odd ones to the recolor view, so each case of two
    // clicks also shows that the views share one selection.
    for (int i = 0; i < points.size(); ++i)
        click(i % 2 ? "recolorImageViewer" : "originalImageViewer", points[i], shift[i]);

    // Collected in selection order, because the expected lists tell green before red from red
    // before green.
    QList<QRgb> actual;
    for (const auto& color : window->currentSelection())
        actual << color->GetColor().rgba();
    QCOMPARE(actual, selected);
    QCOMPARE(window->editedGroup(), edited);
}

void TestOpenAndSelect::groupKeyClick()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    click("originalImageViewer", {0, 0});
    click("originalImageViewer", {1, 0}, true);
    window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"))->trigger();
    // Groups now: {green, blue} and {red, dark red}; nothing is edited after the click below
    // selects the first group by its key.
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 2);
    // A new group goes to the end, so the reds are at index 1 and the remaining colors at 0.
    const auto reds = window->currentPalette().GetPaletteGroup(1);
    const auto others = window->currentPalette().GetPaletteGroup(0);

    // (2, 0) is green. In the key view a click takes the whole group, so green and blue are
    // selected and that group becomes the edited one.
    click("controlImageViewer", {2, 0});
    QCOMPARE(window->editedGroup(), others);
    QCOMPARE(window->currentSelection(), others->GetAllColors());
    QVERIFY(window->colorGroupViews()[0]->selected());
    QVERIFY(!window->colorGroupViews()[1]->selected());
    QVERIFY(window->findChild<QGroupBox*>(QStringLiteral("RecolorControlGroup"))->isEnabled());

    // With Shift each color of the clicked group toggles, and that group becomes the edited one.
    click("originalImageViewer", {0, 0}, true);
    // The selection is green, blue, red at this point. Toggling the group of reds takes red out
    // and puts dark red in, which leaves three colors with dark red last.
    click("controlImageViewer", {1, 0}, true);
    QCOMPARE(window->editedGroup(), reds);
    QCOMPARE(window->currentSelection().size(), size_t(3));
    QCOMPARE(selectedColor(2), QColor(darkRed));

    // A transparent pixel belongs to no group: Shift keeps the selection, a plain click empties it.
    click("controlImageViewer", {0, 1}, true);
    QCOMPARE(window->currentSelection().size(), size_t(3));
    click("controlImageViewer", {0, 1});
    QVERIFY(window->currentSelection().empty());
    // Emptying the selection does not end the editing of the group.
    QCOMPARE(window->editedGroup(), reds);
}

void TestOpenAndSelect::overlayFollowsSelection()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    const char* names[] = {"originalImageViewer", "controlImageViewer", "recolorImageViewer"};
    // The lambda asks for the overlay widget's visibility, because a hidden overlay is what
    // "nothing selected" looks like in a view.
    auto overlayShown = [&](const char* name) {
        return viewer(name)->findChild<QWidget*>(QStringLiteral("overlayImage"))->isVisible();
    };

    click("originalImageViewer", {0, 0});
    // Overlays arrive with a later refresh, hence the wait. One selection must show in all three
    // views.
    QTRY_VERIFY(overlayShown(names[0]) && overlayShown(names[1]) && overlayShown(names[2]));
    window->findChild<QAction*>(QStringLiteral("actionSelect_None"))->trigger();
    QTRY_VERIFY(!overlayShown(names[0]) && !overlayShown(names[1]) && !overlayShown(names[2]));
}

void TestOpenAndSelect::selectionCommands()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    auto trigger = [this](const char* name) { window->findChild<QAction*>(QLatin1String(name))->trigger(); };
    const auto all = window->currentPalette().GetAllColors();

    trigger("actionSelect_All");
    QCOMPARE(window->currentSelection(), all);
    trigger("actionSelect_None");
    QVERIFY(window->currentSelection().empty());

    // Inverse of nothing is everything; twice returns to the first selection, in palette order.
    trigger("actionSelect_Inverse");
    QCOMPARE(window->currentSelection(), all);
    // Picks green, then red. The inverse is dark red and blue, or all[1] and all[3]; inverting
    // again gives all[0] and all[2], so red now stands before green and the order of picking is
    // lost.
    click("originalImageViewer", {2, 0});
    click("originalImageViewer", {0, 0}, true);
    trigger("actionSelect_Inverse");
    QCOMPARE(window->currentSelection(), (std::vector<std::shared_ptr<PaletteColor>>{all[1], all[3]}));
    trigger("actionSelect_Inverse");
    QCOMPARE(window->currentSelection(), (std::vector<std::shared_ptr<PaletteColor>>{all[0], all[2]}));
}

void TestOpenAndSelect::createGroupFromSelection()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    auto* create = window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"));

    create->trigger(); // nothing selected: nothing happens
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 1);

    click("originalImageViewer", {2, 0});
    click("originalImageViewer", {3, 0}, true);
    create->trigger();
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 2);
    // Creating a group uses the selection up and makes the new group the edited one.
    QVERIFY(window->currentSelection().empty());
    QCOMPARE(window->colorGroupViews().size(), size_t(2));
    QVERIFY(window->colorGroupViews()[1]->selected());
    QCOMPARE(window->editedGroup()->GetColorCount(), 2);

    // Taking every color of a group removes that group; the new one is last and selected.
    click("originalImageViewer", {2, 0});
    click("originalImageViewer", {3, 0}, true);
    // Kept to show that the same two colors end up in a new group rather than in the old one left
    // as it was.
    const auto previous = window->editedGroup();
    create->trigger();
    // Still two: the old group lost both its colors and went, and the new one took the last place.
    QCOMPARE(window->colorGroupViews().size(), size_t(2));
    QVERIFY(window->colorGroupViews()[1]->GetPaletteGroup() != previous);
    QCOMPARE(window->colorGroupViews()[1]->GetPaletteGroup(), window->editedGroup());
    QVERIFY(window->colorGroupViews()[1]->selected());
}

void TestOpenAndSelect::selectContainingGroup()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    auto* containing = window->findChild<QAction*>(QStringLiteral("actionEdit_Selected_Color_Group"));
    click("originalImageViewer", {2, 0});
    window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"))->trigger();
    const auto greens = window->editedGroup();
    // The group left over after green was split off: red, dark red and blue.
    const auto rest = window->currentPalette().GetPaletteGroup(0);

    containing->trigger(); // nothing selected: nothing happens
    QCOMPARE(window->editedGroup(), greens);

    // Only the first selected color counts.
    click("originalImageViewer", {0, 0});
    // Shift adds behind red, so red stays the first color and its group is the one chosen,
    // although green's group is being edited.
    click("originalImageViewer", {2, 0}, true);
    containing->trigger();
    QCOMPARE(window->editedGroup(), rest);
    // The command moves on from colors to the group and leaves no color selected.
    QVERIFY(window->currentSelection().empty());
    QVERIFY(window->colorGroupViews()[0]->selected());
}

void TestOpenAndSelect::appendGroupWithSelection()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    auto* append = window->findChild<QAction*>(QStringLiteral("actionAppend_Group_with_Selection"));

    // Colors selected but no edited group: nothing happens.
    click("originalImageViewer", {0, 0});
    append->trigger();
    QCOMPARE(window->currentSelection().size(), size_t(1));
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 1);

    // Makes a group of red alone and empties the selection. There is now a target for the append
    // but nothing to add.
    window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"))->trigger();
    const auto reds = window->editedGroup();
    append->trigger(); // edited group but nothing selected: nothing happens
    QCOMPARE(reds->GetColorCount(), 1);

    click("originalImageViewer", {1, 0});
    append->trigger();
    // Dark red joins red, and the group stays the edited one, so further colors can be added to it
    // directly.
    QCOMPARE(reds->GetColorCount(), 2);
    QVERIFY(reds->ContainsColor(QColor(darkRed)));
    QVERIFY(window->currentSelection().empty());
    QCOMPARE(window->editedGroup(), reds);
}

void TestOpenAndSelect::resets_data()
{
    QTest::addColumn<QString>("action");
    // Holds the button as an int, which the test table stores without further registration; it
    // becomes a button again when it is queued.
    QTest::addColumn<int>("answer");
    QTest::newRow("recolors, cancel") << "actionReset_Recolors" << int(QMessageBox::Cancel);
    QTest::newRow("recolors, reset") << "actionReset_Recolors" << int(QMessageBox::Reset);
    QTest::newRow("groups, cancel") << "actionReset_Groups" << int(QMessageBox::Cancel);
    QTest::newRow("groups, reset") << "actionReset_Groups" << int(QMessageBox::Reset);
}

void TestOpenAndSelect::resets()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    const bool groups = action == QLatin1String("actionReset_Groups");

    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    click("originalImageViewer", {0, 0});
    window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"))->trigger();
    const auto reds = window->editedGroup();
    // Sets a recipe on the group directly, leaving its other values alone, so a reset has a hue
    // shift to undo.
    PaletteGroupRemapParams shifted = reds->GetRemapParams();
    shifted.hueShift = 0.25f;
    reds->SetRemapParams(shifted);
    // Selects green, so there is a selection that a reset must empty and a cancel must keep.
    click("originalImageViewer", {2, 0});

    prompter->messageAnswers.push_back(QMessageBox::StandardButton(answer));
    window->findChild<QAction*>(action)->trigger();

    const auto& asked = prompter->messages.at(0);
    QCOMPARE(asked.text, QStringLiteral("Confirm Reset"));
    QCOMPARE(asked.buttons, QMessageBox::Reset | QMessageBox::Cancel);
    // Cancel is the default, so a hasty Enter loses no work.
    QCOMPARE(asked.defaultButton, QMessageBox::Cancel);
    QVERIFY(asked.informativeText.startsWith(
        groups ? QStringLiteral("Are you sure you want to reset all groups?")
               : QStringLiteral("Are you sure you want to reset all color")));

    const bool reset = answer == QMessageBox::Reset;
    QCOMPARE(window->currentSelection().empty(), reset);
    // Resetting the recolors keeps both groups and clears their recipes. Resetting the groups
    // joins everything into one.
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), groups && reset ? 1 : 2);
    // The reds are at index 1 while two groups exist. After a group reset, index 0 is the one
    // group left.
    const auto& params = window->currentPalette().GetPaletteGroup(groups && reset ? 0 : 1)->GetRemapParams();
    QCOMPARE(params.hueShift, reset ? 0.0f : 0.25f);
    if (groups && reset) {
        // The edited group is gone, so nothing is edited any more.
        QVERIFY(!window->editedGroup());
        QVERIFY(!window->findChild<QGroupBox*>(QStringLiteral("RecolorControlGroup"))->isEnabled());
    } else {
        QCOMPARE(window->editedGroup(), reds);
        QVERIFY(window->colorGroupViews()[1]->selected());
        QVERIFY(window->findChild<QGroupBox*>(QStringLiteral("RecolorControlGroup"))->isEnabled());
    }
}

void TestOpenAndSelect::refreshesMerge()
{
    openColorImages({writeImage(QStringLiteral("a.png"), smallSprite())});
    QTRY_VERIFY(window->refreshCounts().recolor > 0);
    const auto before = window->refreshCounts();

    for (int i = 0; i < 50; ++i) {
        // Called by name, so both functions have to be known to Qt's meta-object system. A
        // misspelled or renamed one makes invokeMethod() return false.
        QVERIFY(QMetaObject::invokeMethod(window->findChild<ImageViews*>(), "updateRecolorDisplay"));
        QVERIFY(QMetaObject::invokeMethod(window->findChild<ImageViews*>(), "updateSelectedColorOverlay"));
    }
    // However busy the machine, the fifty requests come to one refresh each, and no more follow.
    QTRY_COMPARE(window->refreshCounts().recolor, before.recolor + 1);
    QTRY_COMPARE(window->refreshCounts().overlay, before.overlay + 1);
    // The waits above end as soon as the count is reached, so this pause gives a surplus refresh
    // time to show up.
    QTest::qWait(100);
    QCOMPARE(window->refreshCounts().recolor, before.recolor + 1);
    QCOMPARE(window->refreshCounts().overlay, before.overlay + 1);
    QCOMPARE(window->refreshCounts().original, before.original);
}

void TestOpenAndSelect::zoomAndShowToggles()
{
    // At a zoom of 3 the picture is 1200 pixels wide, so the views have more than 100 pixels to
    // scroll.
    QImage large(400, 300, QImage::Format_ARGB32);
    large.fill(blue);
    openColorImages({writeImage(QStringLiteral("large.png"), large)});
    window->findChild<QAction*>(QStringLiteral("actionZoom_In"))->trigger();
    // One step in goes from 1 to 2 for all three views together, and the next whole step leads to
    // 3.
    for (const char* name : {"originalImageViewer", "controlImageViewer", "recolorImageViewer"})
        QCOMPARE(viewer(name)->GetZoomFactor(), 2.0f);

    // A zero wheel step zooms nothing; a negative one zooms every view in.
    emit viewer("controlImageViewer")->imageWheelZoomed(QPoint(0, 0), 0);
    QCOMPARE(viewer("recolorImageViewer")->GetZoomFactor(), 2.0f);
    emit viewer("controlImageViewer")->imageWheelZoomed(QPoint(0, 0), -120);
    QCOMPARE(viewer("originalImageViewer")->GetZoomFactor(), 3.0f);
    // Let the pictures arrive and the deferred scroll restores run.
    QTRY_VERIFY(viewer("originalImageViewer")->horizontalScrollBar()->maximum() > 100 &&
                viewer("recolorImageViewer")->horizontalScrollBar()->maximum() > 100 &&
                viewer("controlImageViewer")->horizontalScrollBar()->maximum() > 100);
    QTest::qWait(20);

    // With the group key view hidden, scrolling the original moves the recolor view only;
    // showing the group key view again brings it to the same place.
    auto* showKey = window->findChild<QAction*>(QStringLiteral("actionShow_Control_Map"));
    showKey->setChecked(false);
    QVERIFY(!viewer("controlImageViewer")->isVisible());
    viewer("originalImageViewer")->horizontalScrollBar()->setValue(100);
    QCOMPARE(viewer("recolorImageViewer")->horizontalScrollBar()->value(), 100);
    // A hidden view is not moved along. It stays at 0 until it is shown again.
    QCOMPARE(viewer("controlImageViewer")->horizontalScrollBar()->value(), 0);
    showKey->setChecked(true);
    QCOMPARE(viewer("controlImageViewer")->horizontalScrollBar()->value(), 100);
    // Scrolls the view that was hidden: it must lead the others again, not just follow them.
    viewer("controlImageViewer")->horizontalScrollBar()->setValue(50);
    QCOMPARE(viewer("originalImageViewer")->horizontalScrollBar()->value(), 50);

    // Goes from 3 back to 1 in one step, checked on a view other than the one last scrolled.
    window->findChild<QAction*>(QStringLiteral("actionZoom_Fit"))->trigger();
    QCOMPARE(viewer("recolorImageViewer")->GetZoomFactor(), 1.0f);
}

QTEST_MAIN(TestOpenAndSelect)
#include "tst_openandselect.moc"
