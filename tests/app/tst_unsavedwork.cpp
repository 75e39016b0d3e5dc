/*
 * Drives the main window with scripted answers to check when it asks before unexported work is
 * lost, which exports count as saving that work, and how images join an open set. Each test starts
 * in init with a window showing one four-pixel sprite and ends in cleanup, which fails if an
 * answer is left over. Answers must therefore be queued before the command that uses them, in the
 * order the questions come, and only when the question will really be asked. The sprite, a second
 * image and an exported index image are written once and shared by the tests.
 */
#include "WindowTest.h"
#include "common/PixelImages.h"

#include "app/TintwerkMain.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 180, 40);
const QRgb blue = qRgb(20, 40, 200);
const QRgb yellow = qRgb(220, 210, 20);
// Fully transparent pixels do not become palette colors: the group made from an image holding this
// one is expected to list the other colors only.
const QRgb clear = qRgba(0, 0, 0, 0);

// The ways by which the open set can be replaced or closed, each of which has to ask first.
enum class Command { Open, OpenIndex, Drop, Close, Quit };
// None means that no question is expected. ExportAllFails presses the same button as ExportAll but
// finds its target blocked, so the two differ only in the folder's state.
enum class Answer { None, ExportAll, ExportAllFails, Discard, Cancel };

} // namespace

// QTest keeps table columns as QVariant, which needs both enums known as metatypes. The macro
// specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Answer)

class TestUnsavedWork : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void askedBeforeWorkIsDropped_data();
    void askedBeforeWorkIsDropped();
    void exportsMarkTheWorkSaved();
    void onlyExportsHoldingTheWholeWorkSaveIt_data();
    void onlyExportsHoldingTheWholeWorkSaveIt();
    void addedImagesJoinOneNewGroup();
    void droppedFilesCanBeAdded();
    void cancelledOpenKeepsTheSet();
    void cancelledExportSaysWhatWasWritten();

private:
    void editSomething();
    QString folder(const QString& name);
    void drop(const QStringList& files);

    // Absolute paths, set once in initTestCase and only read afterwards. They are compared with
    // the shown file name, so they must be spelled exactly as they are handed to the window.
    QString sprite;
    QString other;
    QString indexImage;
};

void TestUnsavedWork::initTestCase()
{
    // The folders have to exist first, since the paths and images below are all placed in dir.
    QVERIFY(prepareFolders());
    sprite = dir.filePath(QStringLiteral("sprite.png"));
    other = dir.filePath(QStringLiteral("other.png"));
    QVERIFY(row({red, green, clear, blue}).save(sprite));
    QVERIFY(row({yellow, red, yellow, clear}).save(other));

    // An exported set to reopen: the other sprite's index image beside its original palette.
    Palette palette;
    palette.AddImageColors(row({yellow, red, yellow, clear}));
    palette.Reset();
    ImageSet images{{other, std::make_shared<QImage>(row({yellow, red, yellow, clear}))}};
    const QString exported = folder(QStringLiteral("exported"));
    WriteReport report;
    RecolorSetWriter(palette, ExportSettings()).writeRecolorSet(images, exported, report);
    QVERIFY(report.ok());
    // The file name contains a palette hash, so the image is found by pattern. Checking for
    // exactly one match keeps first() from being called on an empty list.
    const QStringList written = QDir(exported).entryList({QStringLiteral("*_indexed_*")});
    QCOMPARE(written.size(), 1);
    indexImage = QDir(exported).filePath(written.first());
}

void TestUnsavedWork::init()
{
    QVERIFY(openWindow());
    openColorImages({sprite});
}

// A modified window asks before it closes, so Discard is queued for it. After a test that has
// already closed the window no question comes, and a Discard queued anyway would be reported as
// unused; hence the check for visibility.
void TestUnsavedWork::cleanup()
{
    if (window->isVisible() && window->isWindowModified()) {
        prompter->messageAnswers.push_back(QMessageBox::Discard);
        window->close();
    }
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

// Returns an empty folder of that name, deleting what an earlier test or table row left there. The
// tests that count files rely on this, and so does the failing export, whose mkdir would return
// false if the blocking folder were still there from an earlier row.
QString TestUnsavedWork::folder(const QString& name)
{
    const QString path = dir.filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Makes the first group the edited one, as a click on its view does, then moves its value slider.
// The slider counts in hundredths, so -20 becomes a valueShift of -0.2. A failed check here
// returns only from this helper; the calling test goes on.
void TestUnsavedWork::editSomething()
{
    auto* view = window->colorGroupViews().at(0);
    emit view->paletteGroupClicked(view);
    child<LinearSlider>("valueSlider")->setValue(-20.0f);
    QVERIFY(window->isWindowModified());
}

// Sends the enter event and then the drop, as a real drag would, but straight to the window.
// sendEvent returns only when the event has been handled, so the mime data may live on the stack.
void TestUnsavedWork::drop(const QStringList& files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
}

// Crosses five commands with five situations, giving 25 rows. The command may go ahead when
// nothing was edited, when the export succeeds or when the work is discarded; a failed export must
// stop it just as Cancel does.
void TestUnsavedWork::askedBeforeWorkIsDropped_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("proceeds");

    const std::pair<const char*, Command> commands[] = {{"open", Command::Open},
                                                        {"open index images", Command::OpenIndex},
                                                        {"drop", Command::Drop},
                                                        {"close", Command::Close},
                                                        {"quit", Command::Quit}};
    for (const auto& [name, command] : commands) {
        QTest::addRow("%s, nothing to lose", name) << command << false << Answer::None << true;
        QTest::addRow("%s, Export All", name) << command << true << Answer::ExportAll << true;
        QTest::addRow("%s, Export All fails", name) << command << true << Answer::ExportAllFails << false;
        QTest::addRow("%s, Discard", name) << command << true << Answer::Discard << true;
        QTest::addRow("%s, Cancel", name) << command << true << Answer::Cancel << false;
    }
}

void TestUnsavedWork::askedBeforeWorkIsDropped()
{
    QFETCH(Command, command);
    QFETCH(bool, edited);
    QFETCH(Answer, answer);
    QFETCH(bool, proceeds);
    if (edited)
        editSomething();
    // This copy shares its group objects with the window's palette, so comparing groups later
    // tells whether they are the same objects, not whether their recipes are unchanged.
    const Palette before = window->currentPalette();

    // A drop first asks whether to add or replace, and only then about unsaved work, so this
    // answer has to be queued ahead of the ones below.
    if (command == Command::Drop)
        prompter->messageAnswers.push_back(QMessageBox::No); // open as a new set
    const QString exportTo = folder(QStringLiteral("saved"));
    switch (answer) {
    case Answer::None:
        break;
    case Answer::ExportAll:
        prompter->messageAnswers.push_back(QMessageBox::Save);
        prompter->fileAnswers.push_back(exportTo);
        prompter->messageAnswers.push_back(QMessageBox::Ok); // "... have all been saved ..."
        break;
    case Answer::ExportAllFails: {
        prompter->messageAnswers.push_back(QMessageBox::Save);
        prompter->fileAnswers.push_back(exportTo);
        // A folder standing where the index image should go cannot be replaced by a file.
        const QString hash = window->currentPalette().GetPaletteStructureMD5(true);
        // The blocking folder takes the very name the export will choose, which includes the hash
        // of the current palette. With any other name the export would succeed and the row would
        // test nothing.
        QVERIFY(QDir(exportTo).mkdir(QStringLiteral("sprite_indexed_p%1.png").arg(hash)));
        prompter->messageAnswers.push_back(QMessageBox::Ok); // "Some files could not be saved."
        break;
    }
    case Answer::Discard:
        prompter->messageAnswers.push_back(QMessageBox::Discard);
        break;
    case Answer::Cancel:
        prompter->messageAnswers.push_back(QMessageBox::Cancel);
        break;
    }
    const bool opensFiles = command == Command::Open || command == Command::OpenIndex;
    // The file dialog appears only if the command gets past the question. For a row that stops
    // earlier, a queued file would be left over and fail cleanup. A drop brings its own files and
    // needs no entry.
    if (opensFiles && proceeds)
        prompter->fileListAnswers.push_back({command == Command::Open ? other : indexImage});

    bool closed = false;
    switch (command) {
    case Command::Open:
        trigger("actionOpen_Color_Image");
        break;
    case Command::OpenIndex:
        trigger("actionOpen_Index_Image");
        break;
    case Command::Drop:
        drop({other});
        break;
    case Command::Close:
        closed = window->close();
        break;
    case Command::Quit:
        trigger("actionQuit");
        // Triggering an action returns nothing, so whether Quit went through is read from the
        // window's visibility.
        closed = !window->isVisible();
        break;
    }

    const QString question =
        QStringLiteral("The groups or recolors have changed since they were last exported.");
    // The check works both ways: edited work must raise the question, and an unedited set must
    // not.
    const bool asked = prompter->messageTexts().contains(question);
    QCOMPARE(asked, edited);
    if (asked) {
        // The iterator can be dereferenced without a check because asked has shown that a message
        // with this text exists.
        const auto& message = *std::find_if(prompter->messages.begin(), prompter->messages.end(),
                                            [&](const auto& m) { return m.text == question; });
        QCOMPARE(message.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // With Cancel as the default, pressing Enter without reading keeps the work.
        QCOMPARE(message.defaultButton, QMessageBox::Cancel);
        QCOMPARE(message.buttonTexts.value(QMessageBox::Save), QStringLiteral("Export All..."));
    }
    // One open image gives three files: its index image, the original palette and the recolor
    // palette.
    if (answer == Answer::ExportAll)
        QCOMPARE(QDir(exportTo).entryList(QDir::Files).size(), 3);

    if (command == Command::Close || command == Command::Quit) {
        QCOMPARE(closed, proceeds);
    } else {
        // A stopped command still shows the sprite. One that went ahead shows the index image for
        // OpenIndex and the other sprite for Open and Drop.
        const QString expected = !proceeds ? sprite : command == Command::OpenIndex ? indexImage : other;
        QCOMPARE(window->shownFileName(), expected);
    }
    if (!proceeds) {
        // The work is still there, still unsaved, and will be asked about again.
        QCOMPARE(window->currentPalette().GetPaletteGroup(0), before.GetPaletteGroup(0));
        // Same group object does not mean same recipe, so the shift set by editSomething is
        // checked by its number.
        QCOMPARE(window->currentPalette().GetPaletteGroup(0)->GetRemapParams().valueShift, -0.2f);
        QVERIFY(window->isWindowModified());
    }
}

// Follows the modified flag through edit, Export All, undo, palette export and a further edit. The
// order matters, since each step starts from the state the one before has left.
void TestUnsavedWork::exportsMarkTheWorkSaved()
{
    editSomething();
    prompter->fileAnswers.push_back(folder(QStringLiteral("all")));
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_All");
    QVERIFY(!window->isWindowModified());

    // Undoing past the export makes the work unsaved again; the original palette saves it too.
    child<QAction>("actionUndo")->trigger();
    QVERIFY(window->isWindowModified());
    // Exporting a single palette asks for a file name, whereas Export All asks for a folder.
    prompter->fileAnswers.push_back(
        QDir(folder(QStringLiteral("palette"))).filePath(QStringLiteral("p.png")));
    trigger("actionExport_Original_Palette");
    QVERIFY(!window->isWindowModified());

    // The recolor palette alone does not hold the groups.
    editSomething();
    // The undo above had put the value back, so moving the slider to -20 counted as a real change
    // once more.
    prompter->fileAnswers.push_back(
        QDir(folder(QStringLiteral("recolor"))).filePath(QStringLiteral("r.png")));
    trigger("actionExport_Recolor_Palette");
    QVERIFY(window->isWindowModified());
}

void TestUnsavedWork::onlyExportsHoldingTheWholeWorkSaveIt_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("metadata");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("saved");

    // The original palette's metadata holds the groups and recipes but no transparency switch;
    // a whole set adds the recolor palette, whose pixels show it. Without metadata neither holds
    // the groups, and no other export holds them at all.
    struct Case
    {
        const char* name;
        const char* action;
        bool savesOpaque;
        bool savesTransparent;
    };
    const Case cases[] = {{"original palette", "actionExport_Original_Palette", true, false},
                          {"whole set", "actionExport_All", true, true},
                          {"recolor palette", "actionExport_Recolor_Palette", false, false},
                          {"index images", "actionExport_Index_Image", false, false},
                          {"recolored images", "actionExport_Recolored_Images", false, false}};
    for (const Case& c : cases) {
        for (bool metadata : {true, false}) {
            for (bool transparent : {false, true}) {
                // Metadata is required in every case; the transparency then picks the column. Of
                // the 20 rows three are saved: the original palette with opaque groups, and the
                // whole set with either kind, all with metadata. The original palette with a
                // transparent group gives true && false, so it stays unsaved.
                const bool saved = metadata && (transparent ? c.savesTransparent : c.savesOpaque);
                QTest::addRow("%s, %s metadata, %s", c.name, metadata ? "with" : "without",
                              transparent ? "a transparent group" : "all opaque")
                    << QString::fromLatin1(c.action) << metadata << transparent << saved;
            }
        }
    }
}

void TestUnsavedWork::onlyExportsHoldingTheWholeWorkSaveIt()
{
    QFETCH(QString, action);
    QFETCH(bool, metadata);
    QFETCH(bool, transparent);
    QFETCH(bool, saved);

    QSettings settings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk"));
    settings.setValue(QStringLiteral("PaletteExportIncludeMetadata"), metadata);
    // The setting is stored outside the window and would carry over into later rows and tests, so
    // it is put back to true even when a check returns early. The guard refers to settings, which
    // must therefore be declared before it.
    const auto restore =
        qScopeGuard([&settings] { settings.setValue(QStringLiteral("PaletteExportIncludeMetadata"), true); });

    editSomething();
    if (transparent)
        child<QCheckBox>("opaqueCheckbox")->setChecked(false);
    // The checkbox says opaque while the recipe stores transparent, so unticking it must give
    // true.
    QCOMPARE(window->currentPalette().GetPaletteGroup(0)->GetRemapParams().transparent, transparent);

    const QString target = folder(QStringLiteral("saving"));
    // Matches both palette actions, which ask for a file; the other three ask for a folder.
    const bool onePalette = action.endsWith(QLatin1String("Palette"));
    prompter->fileAnswers.push_back(onePalette ? QDir(target).filePath(QStringLiteral("p.png")) : target);
    // Only Export All is expected to end with a message. An answer queued for the other actions
    // would go unused.
    if (action == QLatin1String("actionExport_All"))
        prompter->messageAnswers.push_back(QMessageBox::Ok); // "... have all been saved ..."
    trigger(action.toLatin1().constData());

    // Something must have been written, or an export that did nothing would pass the rows that
    // expect the work to stay unsaved.
    QVERIFY(!QDir(target).entryList(QDir::Files).isEmpty());
    QCOMPARE(window->isWindowModified(), !saved);
}

void TestUnsavedWork::addedImagesJoinOneNewGroup()
{
    // Two groups, one recolored.
    click("originalImageViewer", {1, 0});
    // The click on column 1 picked green. Isolating it leaves red and blue in group 0 and puts
    // green in group 1, which is the group the hue slider then changes.
    trigger("actionIsolate_Selected_Color");
    child<LinearSlider>("hueSlider")->setValue(45.0f);
    const Palette before = window->currentPalette();
    // The member lists are copied now because the palette copy shares its groups with the window.
    // Read from it after the command, they would show any change on both sides of the comparison.
    std::vector<std::vector<std::shared_ptr<PaletteColor>>> members;
    for (int i = 0; i < before.GetPaletteGroupCount(); ++i)
        members.push_back(before.GetPaletteGroup(i)->GetAllColors());

    const QString more = dir.filePath(QStringLiteral("more.png"));
    const QRgb purple = qRgb(150, 20, 160);
    // Purple appears twice, red is already in the set and one pixel is transparent, so only purple
    // and yellow are new, in that order.
    QVERIFY(row({purple, red, clear, yellow, purple}).save(more));
    // The sprite is chosen again on purpose: it must be skipped with a message while the new file
    // is still added, giving two open images, not three.
    prompter->fileListAnswers.push_back({more, sprite});
    prompter->messageAnswers.push_back(QMessageBox::Ok); // the sprite is open already
    trigger("actionAdd_Color_Images");

    const Palette& after = window->currentPalette();
    QCOMPARE(after.GetPaletteGroupCount(), 3);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(after.GetPaletteGroup(i), before.GetPaletteGroup(i));
        QCOMPARE(after.GetPaletteGroup(i)->GetAllColors(), members[size_t(i)]);
    }
    // The slider works in degrees and the recipe in turns: 45 / 360 = 0.125.
    QCOMPARE(after.GetPaletteGroup(1)->GetRemapParams().hueShift, 0.125f);
    std::vector<QRgb> added;
    for (const auto& color : after.GetPaletteGroup(2)->GetAllColors())
        added.push_back(color->GetColor().rgba());
    QCOMPARE(added, (std::vector<QRgb>{purple, yellow}));
    QCOMPARE(window->openImages().size(), size_t(2));
    QVERIFY(window->isWindowModified());

    // The hash is that of the same groups with the new one after them.
    Palette expected;
    expected.AddImageColors(row({red, green, clear, blue}));
    expected.AddImageColors(row({purple, red, clear, yellow, purple}));
    // Reset comes before the groups are made. Creating the two groups then leaves red and blue in
    // the first, followed by green and by purple with yellow, the same order as in the window.
    expected.Reset();
    expected.CreateGroup({expected.GetPaletteColor(QColor(green))});
    expected.CreateGroup(
        {expected.GetPaletteColor(QColor(purple)), expected.GetPaletteColor(QColor(yellow))});
    QCOMPARE(after.GetPaletteStructureMD5(true), expected.GetPaletteStructureMD5(true));

    // Adding the same file again adds nothing, and says so.
    prompter->fileListAnswers.push_back({more});
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionAdd_Color_Images");
    QCOMPARE(prompter->messages.back().text, QStringLiteral("This image is open already."));
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 3);
    QCOMPARE(window->openImages().size(), size_t(2));
}

void TestUnsavedWork::droppedFilesCanBeAdded()
{
    prompter->messageAnswers.push_back(QMessageBox::Yes);
    drop({other});
    // Exactly one message is expected: the set is unedited, so the question about unsaved work
    // must not follow.
    QCOMPARE(prompter->messageTexts(),
             QStringList{QStringLiteral("Add the dropped images to the open set?")});
    QCOMPARE(prompter->messages[0].buttonTexts.value(QMessageBox::Yes), QStringLiteral("Add to Set"));
    QCOMPARE(window->openImages().size(), size_t(2));
    // Adding images leaves the view on the image that was shown before.
    QCOMPARE(window->shownFileName(), sprite);

    // No test here writes none.png; the question is raised by the dropped path alone, and Cancel
    // must leave the two images as they are.
    prompter->messageAnswers.push_back(QMessageBox::Cancel);
    drop({dir.filePath(QStringLiteral("none.png"))});
    QCOMPARE(window->openImages().size(), size_t(2));
}

void TestUnsavedWork::cancelledOpenKeepsTheSet()
{
    QStringList many;
    for (int i = 0; i < 5; ++i) {
        many << dir.filePath(QStringLiteral("many%1.png").arg(i));
        QVERIFY(row({qRgb(i * 40, 10, 10), blue}).save(many.last()));
    }
    const Palette before = window->currentPalette();
    // Cancels once the first step has been reported, so loading stops with four of the five files
    // to go. Nothing of the partly loaded set may reach the window.
    prompter->cancelProgressAfter = 1;
    openColorImages(many);
    QCOMPARE(prompter->progressLabels.size(), 1);
    QCOMPARE(window->shownFileName(), sprite);
    QCOMPARE(window->openImages().size(), size_t(1));
    QCOMPARE(window->currentPalette().GetAllColors(), before.GetAllColors());
    QCOMPARE(window->currentPalette().GetPaletteGroup(0), before.GetPaletteGroup(0));

    // A value of -1 turns cancelling off. Opening the same files in full shows that the cancel,
    // not the files, stopped the first attempt.
    prompter->cancelProgressAfter = -1;
    openColorImages(many);
    QCOMPARE(window->openImages().size(), size_t(5));
    QCOMPARE(prompter->progressReports.back(), 5);
}

void TestUnsavedWork::cancelledExportSaysWhatWasWritten()
{
    // Two open images are needed, so that a cancel after the first step leaves an index image
    // unwritten.
    prompter->messageAnswers.push_back(QMessageBox::Yes);
    drop({other});
    editSomething();
    const QString target = folder(QStringLiteral("cancelled"));
    prompter->fileAnswers.push_back(target);
    prompter->cancelProgressAfter = 1;
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_All");

    // One index image was written, then Cancel: no palette, no success claimed, work unsaved.
    const QStringList files = QDir(target).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // The index image of other.png is written first, although the sprite was opened before it.
    QVERIFY(files[0].startsWith(QLatin1String("other_indexed_p")));
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("The export was cancelled."));
    // The message shows paths with the platform's separators, so the expected path is converted
    // before the search.
    QVERIFY(prompter->messages.back().informativeText.contains(
        QDir::toNativeSeparators(QDir(target).filePath(files[0]))));
    QVERIFY(window->isWindowModified());
}

// Creates the QApplication that widgets need before running the tests. The moc file is included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
