/*
 * Checks which exports of a recolor set clear the document's modified mark and which leave it, and
 * that a cancelled or failed export leaves it too. Before each test, and before each data row,
 * init() empties the shared folder, renews the prompter and loads a one-image document with an
 * unsaved group edit, so a test starts from a modified document. A test queues its answers in the
 * prompter first, because the export takes them while it runs, and then compares the files on
 * disk, the recorded messages and the mark.
 */
#include "ScriptedPrompter.h"
#include "app/RecolorSetExports.h"
#include "common/PixelImages.h"
#include "common/Recipes.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum class Export { WholeSet, OriginalPalette, RecolorPalette, IndexImages, RecoloredImages };

} // namespace

// QVariant has to know the enum before addColumn() and QFETCH can carry it; the macro specializes
// a Qt template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Export)

class TestRecolorSetExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedMarkFollowsWhatTheExportCaptures_data();
    void savedMarkFollowsWhatTheExportCaptures();
    void cancelledChoiceWritesNothing();
    void unwritableFolderIsReported();

private:
    RecolorSetExports exports(bool includeMetadata = true);

    QTemporaryDir folder;
    RecolorDocument document;
    ScriptedPrompter prompter;
};

void TestRecolorSetExports::init()
{
    QVERIFY(folder.isValid());
    // This deletes the folder itself as well as its contents, hence the mkpath() after it.
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.path()));
    prompter = ScriptedPrompter();

    const QImage sprite = row({qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200)});
    Palette palette;
    palette.AddImageColors(sprite);
    palette.Reset();
    // The image is handed over in memory and no hero.png is written; its path makes the temporary
    // folder the place where the dialogs are expected to open.
    document.replaceSet({{folder.filePath(QStringLiteral("hero.png")), std::make_shared<QImage>(sprite)}},
                        std::move(palette));
    // Unsaved work: the reds in a group of their own, shifted.
    const auto group = document.createGroup({document.palette().GetAllColors().front()});
    document.changeRecipe(group, recipe(0.25f), RecipeControl::Hue, false);
    // Rows that expect a cleared mark would pass without any export if the document started
    // unmodified.
    QVERIFY(document.isModified());
}

RecolorSetExports TestRecolorSetExports::exports(bool includeMetadata)
{
    ExportSettings settings;
    settings.includeMetadata = includeMetadata;
    return RecolorSetExports(document, settings, folder.path(), prompter, nullptr);
}

void TestRecolorSetExports::savedMarkFollowsWhatTheExportCaptures_data()
{
    QTest::addColumn<Export>("kind");
    QTest::addColumn<bool>("includeMetadata");
    QTest::addColumn<bool>("transparentGroup");
    QTest::addColumn<bool>("saved");

    QTest::newRow("whole set") << Export::WholeSet << true << false << true;
    // The recolor palette of the set carries the transparency the original palette cannot.
    QTest::newRow("whole set, transparent group") << Export::WholeSet << true << true << true;
    // Without metadata even the whole set leaves the document modified, though its three files are
    // written.
    QTest::newRow("whole set without groups") << Export::WholeSet << false << false << false;
    QTest::newRow("original palette") << Export::OriginalPalette << true << false << true;
    QTest::newRow("original palette, transparent group") << Export::OriginalPalette << true << true << false;
    QTest::newRow("original palette without groups") << Export::OriginalPalette << false << false << false;
    QTest::newRow("recolor palette") << Export::RecolorPalette << true << false << false;
    QTest::newRow("index images") << Export::IndexImages << true << false << false;
    QTest::newRow("recolored images") << Export::RecoloredImages << true << false << false;
}

void TestRecolorSetExports::savedMarkFollowsWhatTheExportCaptures()
{
    QFETCH(Export, kind);
    QFETCH(bool, includeMetadata);
    QFETCH(bool, transparentGroup);
    QFETCH(bool, saved);

    if (transparentGroup)
        document.changeRecipe(document.palette().GetPaletteGroup(0), recipe(0.0f, 1.0f, true),
                              RecipeControl::Opacity, false);
    const QString out = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // Palette exports are answered with a file name, the others with a folder: an original palette
    // gets out/palette.png, index images get out.
    const bool toFolder = kind != Export::OriginalPalette && kind != Export::RecolorPalette;
    prompter.fileAnswers.push_back(toFolder ? out : out + QStringLiteral("/palette.png"));
    if (kind == Export::WholeSet)
        prompter.messageAnswers.push_back(QMessageBox::Ok);

    RecolorSetExports exporter = exports(includeMetadata);
    // Starts false so that a kind without a case fails the check below.
    bool written = false;
    switch (kind) {
    case Export::WholeSet:
        written = exporter.wholeSet();
        break;
    case Export::OriginalPalette:
        written = exporter.originalPalette();
        break;
    case Export::RecolorPalette:
        written = exporter.recolorPalette();
        break;
    case Export::IndexImages:
        written = exporter.indexImages();
        break;
    case Export::RecoloredImages:
        written = exporter.recoloredImages();
        break;
    }
    QVERIFY(written);
    // The folder out is new for each row, so the count holds only what this export wrote.
    const int expectedFiles = kind == Export::WholeSet ? 3 : 1;
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), expectedFiles);
    QCOMPARE(document.isModified(), !saved);
    // The one message of a successful export is the whole set's notice that it is done.
    QCOMPARE(prompter.messages.size(), size_t(kind == Export::WholeSet ? 1 : 0));
}

void TestRecolorSetExports::cancelledChoiceWritesNothing()
{
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    // An empty path stands for a cancelled dialog, one for each of the three exports tried.
    prompter.fileAnswers = {QString(), QString(), QString()};
    RecolorSetExports exporter = exports();
    QVERIFY(!exporter.wholeSet());
    QVERIFY(!exporter.originalPalette());
    QVERIFY(!exporter.paletteFile());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    // Cancelling is a choice and not a failure, so the user is told nothing.
    QVERIFY(prompter.messages.empty());
    QVERIFY(document.isModified());
    // The dialogs opened where the shown image lies.
    QCOMPARE(prompter.directories.constFirst(), folder.path());
}

void TestRecolorSetExports::unwritableFolderIsReported()
{
    // A folder inside a plain file can be neither made nor written, whoever runs the test.
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompter.fileAnswers.push_back(blocker.fileName() + QStringLiteral("/out"));
    prompter.messageAnswers.push_back(QMessageBox::Ok);

    QVERIFY(!exports().wholeSet());
    QCOMPARE(prompter.messageTexts(), QStringList{QStringLiteral("Some files could not be saved.")});
    // The message has to lead the user to the path that failed, not just say that something did.
    QVERIFY(prompter.messages.front().informativeText.contains(QStringLiteral("blocker")));
    QVERIFY(document.isModified());
}

QTEST_MAIN(TestRecolorSetExports)
#include "tst_recolorsetexports.moc"
