// "Export Palette File...": the save dialog's filters choose original or recolored colors and
// the format; the suggested name carries the hash; refusals, write failures and dropped alpha
// reach the user.

#include "WindowTest.h"

#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileFormat.h"
#include "recolorset/PaletteFileWriter.h"
#include "recolorset/RecolorSetWriter.h"

#include <QSettings>

#include <deque>
#include <utility>

namespace {

/// Answers the save dialog with a file name and the filter the user picked.
class FilterPrompter : public ScriptedPrompter
{
public:
    using ScriptedPrompter::getSaveFileName;

    // Answers are used front first, one per save dialog. An empty file name plays the user
    // cancelling the dialog.
    std::deque<std::pair<QString, int>> saveAnswers; // file name, index of the chosen filter
    QStringList offeredFilters;
    QString preselectedFilter;

    // Records what the window offered, then plays the next answer. The caller must pass a valid
    // selectedFilter, since it is both read and written here.
    QString getSaveFileName(QWidget*, const QString& caption, const QString& directory, const QString& filter,
                            QString* selectedFilter) override
    {
        captions << caption;
        directories << directory;
        // Qt joins name filters with ";;", so after the split an answer's index is the filter's
        // zero-based position in the dialog.
        offeredFilters = filter.split(QStringLiteral(";;"));
        // Read before the answer overwrites it, so this holds the filter the window itself
        // proposed.
        preselectedFilter = *selectedFilter;
        // qFail only records the failure and does not leave the function. The explicit return
        // keeps front() from being called on an empty deque.
        if (saveAnswers.empty()) {
            QTest::qFail("unexpected save question", __FILE__, __LINE__);
            return {};
        }
        // The binding holds a copy of the pair, so the name and index stay valid after pop_front
        // destroys the element.
        const auto [fileName, chosen] = saveAnswers.front();
        saveAnswers.pop_front();
        *selectedFilter = offeredFilters.value(chosen);
        return fileName;
    }
};

// Eight colors: one half transparent; two groups after the test regroups them.
QImage sprite()
{
    // Pixel i lands in column i % 4, row i / 4. The three dark greys, i = 4 to 6, are therefore at
    // (0,1), (1,1) and (2,1), where openTwoGroups clicks.
    QImage image(4, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFFFF0000u, 0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu,
                           0xFF101010u, 0xFF202020u, 0xFF303030u, 0xFFFFFFFFu};
    for (int i = 0; i < 8; ++i)
        image.setPixel(i % 4, i / 4, pixels[i]);
    return image;
}

// 300 colors, more than a color table holds.
QImage manyColors()
{
    // Red wraps at 256 and green counts the wraps, so no color repeats: i = 0 gives (0, 0, 99) and
    // i = 256 gives (0, 1, 99).
    QImage image(30, 10, QImage::Format_ARGB32);
    for (int i = 0; i < 300; ++i)
        image.setPixel(i % 30, i / 30, qRgb(i % 256, i / 256, 99));
    return image;
}

// A file that cannot be opened reads as empty, so a missing export fails the caller's search for
// its mark.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QObject has to be the first base class, because moc requires that under multiple inheritance.
class TestExportPaletteFile : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The folders must exist before the images are saved into them. PNG is lossless and keeps
        // alpha, so the half transparent red survives.
        QVERIFY(prepareFolders());
        QVERIFY(sprite().save(dir.filePath(QStringLiteral("sprite.png"))));
        QVERIFY(manyColors().save(dir.filePath(QStringLiteral("many.png"))));
    }

    void init()
    {
        // Cleared before the window opens, so that settings stored by an earlier test or run
        // cannot carry over.
        QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).clear();
        QVERIFY(openWindow());
        auto scripted = std::make_unique<FilterPrompter>();
        // Both raw pointers are taken before the move, which leaves scripted null. The window
        // receives the prompter itself.
        filterPrompter = scripted.get();
        prompter = scripted.get();
        window->setPrompter(std::move(scripted));
    }

    void cleanup()
    {
        // Checked before closeWindow, while the window that was given the prompter is still open.
        // A leftover answer means an expected save dialog never appeared.
        QVERIFY(filterPrompter->saveAnswers.empty());
        QVERIFY2(closeWindow(), "a scripted answer was not used");
    }

    // Qt Test runs slots in declaration order. This one expects no .gpl file in the folder, and
    // later rows write some there, so it has to stay first.
    void offersEveryFormatForBothPalettes();
    void writesTheChosenColorsAndFormat_data();
    void writesTheChosenColorsAndFormat();
    void colorTableOfTooManyColorsIsRefused();
    void unwritableFileIsReported();

private:
    // Opens the sprite and splits it into two groups, the second made transparent.
    void openTwoGroups();

    // Not owned; init points it at a new prompter for every test and data row.
    FilterPrompter* filterPrompter = nullptr;
};

void TestExportPaletteFile::openTwoGroups()
{
    openColorImages({dir.filePath(QStringLiteral("sprite.png"))});
    // These clicks gather the three dark greys, which the isolate action moves into a group of
    // their own.
    click("originalImageViewer", {0, 1});
    click("originalImageViewer", {1, 1}, true);
    click("originalImageViewer", {2, 1}, true);
    trigger("actionIsolate_Selected_Color");
    const Palette& palette = window->currentPalette();
    QCOMPARE(palette.GetPaletteGroupCount(), 2);
    PaletteGroupRemapParams transparent;
    transparent.transparent = true;
    // Group indexes start at 0, so this is the group that exported files call "Group 2". Only its
    // recoloring turns transparent; the original colors stay as they were.
    palette.GetPaletteGroup(1)->SetRemapParams(transparent);
}

void TestExportPaletteFile::offersEveryFormatForBothPalettes()
{
    openTwoGroups();
    // Computed from the window's palette after the regrouping, so the expected name follows the
    // state being exported.
    const QString hash = RecolorSetWriter(window->currentPalette(), ExportSettings()).paletteHash();
    filterPrompter->saveAnswers.push_back({QString(), 0});
    trigger("actionExport_Palette_File");

    QCOMPARE(prompter->captions.last(), QStringLiteral("Export Palette File"));
    QCOMPARE(prompter->directories.last(), dir.filePath(QStringLiteral("Palette_p%1.gpl").arg(hash)));
    // The order matters to the other tests, which pick filters by index: 0 to 4 are original
    // colors, 5 to 9 recolored ones in the same format order. Index 7 is thus recolored JASC.
    const QStringList expected{"Original Palette as GIMP Palette (*.gpl)",
                               "Original Palette as Adobe Swatch Exchange (*.ase)",
                               "Original Palette as JASC Palette (*.pal)",
                               "Original Palette as Adobe Color Table (*.act)",
                               "Original Palette as Hex Color List (*.hex)",
                               "Recolor Palette as GIMP Palette (*.gpl)",
                               "Recolor Palette as Adobe Swatch Exchange (*.ase)",
                               "Recolor Palette as JASC Palette (*.pal)",
                               "Recolor Palette as Adobe Color Table (*.act)",
                               "Recolor Palette as Hex Color List (*.hex)"};
    QCOMPARE(filterPrompter->offeredFilters, expected);
    QCOMPARE(filterPrompter->preselectedFilter, expected.first());
    // Cancelled: nothing written, nothing said.
    QCOMPARE(QDir(dir.path()).entryList({"*.gpl"}, QDir::Files), QStringList());
    QVERIFY(prompter->messages.empty());
}

void TestExportPaletteFile::writesTheChosenColorsAndFormat_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("recolor");
    QTest::addColumn<QByteArray>("mark"); // bytes the file must hold
    QTest::addColumn<QString>("notice");

    // Only the half transparent red counts here. The second group's transparency belongs to the
    // recoloring, so its heading carries no "(transparent)".
    QTest::newRow("original, GIMP") << "o.gpl" << 0 << "o.gpl" << false << QByteArray("\n# Group 2\n")
                                    << "Palette files keep no transparency: 1 color(s) were written opaque.";
    // Four colors lose transparency: the three greys of the transparent group and the half
    // transparent red.
    QTest::newRow("recolor, GIMP") << "r.gpl" << 5 << "r.gpl" << true
                                   << QByteArray("\n# Group 2 (transparent)\n")
                                   << "Palette files keep no transparency: 4 color(s) were written opaque.";
    // The name has no suffix, so filter 7 supplies ".pal". The count of 8 shows that transparent
    // colors are still written.
    QTest::newRow("suffix added from the filter")
        << "mine" << 7 << "mine.pal" << true << QByteArray("JASC-PAL\r\n0100\r\n8\r\n")
        << "Palette files keep no transparency: 4 color(s) were written opaque.";
    // Filter 1 stands for Adobe Swatch Exchange, yet the name's .hex decides the format. The
    // filter still decides that original colors are written.
    QTest::newRow("suffix of the name wins")
        << "x.hex" << 1 << "x.hex" << false << QByteArray("ff0000\n")
        << "Palette files keep no transparency: 1 color(s) were written opaque.";
}

void TestExportPaletteFile::writesTheChosenColorsAndFormat()
{
    QFETCH(QString, answer);
    QFETCH(int, filter);
    QFETCH(QString, written);
    QFETCH(bool, recolor);
    QFETCH(QByteArray, mark);
    QFETCH(QString, notice);

    openTwoGroups();
    const QString fileName = dir.filePath(written);
    // Removes any earlier file, so old bytes cannot pass for this export.
    QFile::remove(fileName);
    filterPrompter->saveAnswers.push_back({dir.filePath(answer), filter});
    // Queued before the trigger, because the dialog and the notice are answered while the action
    // runs.
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_Palette_File");

    QCOMPARE(prompter->messageTexts(), QStringList{notice});
    const QByteArray bytes = fileBytes(fileName);
    QVERIFY2(bytes.contains(mark), bytes.constData());
    // The file is the library's encoding of the colors the filter asked for.
    const auto format = PaletteFileFormats::fromFileName(fileName);
    // Must hold before format is dereferenced below.
    QVERIFY(format);
    const PaletteFileContent content = PaletteFileContent::fromPalette(
        window->currentPalette(), recolor, QFileInfo(fileName).completeBaseName());
    // Compares every byte with the library's encoder. The literal mark above is independent of
    // that encoder, so it also catches a change in the encoder itself.
    QCOMPARE(bytes, PaletteFileWriter::encode(*format, content));
}

void TestExportPaletteFile::colorTableOfTooManyColorsIsRefused()
{
    openColorImages({dir.filePath(QStringLiteral("many.png"))});
    // Filter 3 is the original palette as Adobe Color Table, the format with the 256 color limit.
    filterPrompter->saveAnswers.push_back({dir.filePath(QStringLiteral("many.act")), 3});
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_Palette_File");
    QCOMPARE(prompter->messageTexts(),
             QStringList{"An Adobe Color Table holds at most 256 colors; this palette has 300."});
    // The refusal must come before the file is created, leaving not even an empty one.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("many.act"))));
}

void TestExportPaletteFile::unwritableFileIsReported()
{
    openTwoGroups();
    // The parent folders do not exist, which makes the write fail.
    const QString fileName = dir.filePath(QStringLiteral("no/such/folder/p.gpl"));
    filterPrompter->saveAnswers.push_back({fileName, 0});
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_Palette_File");
    QCOMPARE(prompter->messageTexts(), QStringList{"Some files could not be saved."});
    // Only the path and the colon are compared, not the text that follows them.
    QVERIFY2(prompter->messages.back().informativeText.startsWith(QDir::toNativeSeparators(fileName) + ": "),
             qPrintable(prompter->messages.back().informativeText));
    QVERIFY(!QFile::exists(fileName));
    // The failed export must not create the missing folders either.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("no"))).exists());
}

// Supplies main() and runs the slots. The .moc include is needed because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_MAIN(TestExportPaletteFile)
#include "tst_exportpalettefile.moc"
