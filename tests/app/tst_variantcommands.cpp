/*
 * Runs the variant commands through menu actions, keys and the tab bar, and checks that the
 * document, the bar and the undo history agree afterwards. Every test begins with a two-pixel
 * sprite whose only group is open for editing, because hue changes are sent through the recipe
 * editor. Names come from text answers that must be queued before the command asks for them.
 * Variant indexes count from 0, while the default names and the Alt number keys count from 1.
 */
#include "WindowTest.h"

#include "app/VariantCommands.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "widgets/RecipeEditor.h"
#include "widgets/VariantBar.h"

#include <QTabBar>
#include <QUndoStack>
#include <QtTest>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 180, 40);

} // namespace

/// The variants as the artist drives them: the Variants menu, its keys and the variant bar.
class TestVariantCommands : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareFolders()); }
    void init();
    void cleanup() { QVERIFY2(closeWindow(), "the script held answers nobody asked for"); }

    void newVariantCopiesTheShownOneAndShowsIt();
    void refusedNameIsExplainedAndAskedAgain_data();
    void refusedNameIsExplainedAndAskedAgain();
    void cancelledNameChangesNothing();
    void renameKeepsWhatIsTyped();
    void deleteAndUndoBringBackTheVariant();
    void keysSwitchVariants();
    void recolorViewShowsTheShownVariant();
    void undoOfAnEditInAnotherVariantShowsThatVariant();
    void commandsNeedAnOpenSet();

private:
    const RecolorDocument& document() const { return window->currentDocument(); }
    QStringList barNames() const { return window->variantTabs().names(); }
    // Gives the edited group a hue shift through the recipe editor, as a slider does.
    void shiftHue(float shift)
    {
        PaletteGroupRemapParams recipe = document().palette().GetPaletteGroup(0)->GetRemapParams();
        // Sets the shift and does not add to it, so shiftHue(0.0f) removes an earlier one. The
        // rest of the recipe is carried over from the shown variant.
        recipe.hueShift = shift;
        emit child<RecipeEditor>("recipeEditor")
            ->recipeEdited(RecipeEditor::Control::HueShift, recipe, false);
    }
    float shownHueShift() const { return document().palette().GetPaletteGroup(0)->GetRemapParams().hueShift; }
    void newVariant(const QString& name)
    {
        prompter->textAnswers.push_back(name);
        trigger("actionNew_Variant");
    }
    // Sent to the window itself, so the keys go through its shortcuts as typed ones would.
    void key(int keys) { QTest::keySequence(window.get(), QKeySequence(keys)); }
};

void TestVariantCommands::init()
{
    QVERIFY(openWindow());
    // A new QImage holds undefined pixels, so both are set before it is written.
    QImage sprite(2, 1, QImage::Format_ARGB32);
    sprite.setPixel(0, 0, red);
    sprite.setPixel(1, 0, green);
    openColorImages({writeImage(QStringLiteral("sprite.png"), sprite)});
    // The one group is the edited group, so that the recipe editor edits it.
    click("originalImageViewer", {0, 0});
    trigger("actionEdit_Selected_Color_Group");
    // Without an edited group the recipe editor would have nothing to change, and later checks
    // would fail for a confusing reason.
    QVERIFY(window->editedGroup());
}

void TestVariantCommands::newVariantCopiesTheShownOneAndShowsIt()
{
    QCOMPARE(barNames(), QStringList({QStringLiteral("Variant 1")}));
    // The shift is made before the new variant, so finding 0.25 in the shown one afterwards proves
    // that the recipe was copied.
    shiftHue(0.25f);
    newVariant(QStringLiteral("Team Red"));

    QCOMPARE(prompter->inputStartTexts, QStringList({QStringLiteral("Variant 2")}));
    QCOMPARE(document().variantCount(), 2);
    QCOMPARE(document().shownVariant(), 1);
    QCOMPARE(barNames(), QStringList({QStringLiteral("Variant 1"), QStringLiteral("Team Red")}));
    QCOMPARE(window->variantTabs().shown(), 1);
    QCOMPARE(shownHueShift(), 0.25f);
    QCOMPARE(document().undoStack()->undoText(), QStringLiteral("New Variant"));
    QVERIFY(window->isWindowModified());
}

// Each reason is a word looked for in the message, ignoring case, so the wording may change around
// it. Variant_1 differs from Variant 1 as a name but collides with it as a file name.
void TestVariantCommands::refusedNameIsExplainedAndAskedAgain_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("same name in other case") << "variant 1"
                                             << "alike";
    QTest::newRow("empty") << ""
                           << "name";
    QTest::newRow("same file name") << "Variant_1"
                                    << "file";
}

void TestVariantCommands::refusedNameIsExplainedAndAskedAgain()
{
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    // The refused name is followed by a valid one, with a single Ok between them for the
    // explanation. If the command did not ask again, Blue would be left over and cleanup would
    // fail.
    prompter->textAnswers = {refused, QStringLiteral("Blue")};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionNew_Variant");

    QCOMPARE(prompter->messages.size(), std::size_t(1));
    QVERIFY2(prompter->messages[0].text.contains(reason, Qt::CaseInsensitive),
             qPrintable(prompter->messages[0].text));
    // The second question starts from what was typed, so that a slip is mended, not retyped.
    QCOMPARE(prompter->inputStartTexts.value(1), refused);
    QCOMPARE(barNames(), QStringList({QStringLiteral("Variant 1"), QStringLiteral("Blue")}));
}

void TestVariantCommands::cancelledNameChangesNothing()
{
    // Opening the group for editing may already have left history, so the count is compared with
    // this start value, not with zero.
    const int steps = document().undoStack()->count();
    // A null string stands for a cancelled name dialog.
    newVariant(QString());
    QCOMPARE(document().variantCount(), 1);
    prompter->textAnswers.push_back(QString());
    trigger("actionRename_Variant");
    QCOMPARE(document().variantName(0), QStringLiteral("Variant 1"));
    QCOMPARE(document().undoStack()->count(), steps);
}

void TestVariantCommands::renameKeepsWhatIsTyped()
{
    // The accents, the slash and the double space must all survive: a name is not trimmed or
    // altered to suit file names.
    const QString name = QStringLiteral("Été / Boss  2");
    prompter->textAnswers.push_back(name);
    trigger("actionRename_Variant");
    QCOMPARE(document().variantName(0), name);
    QCOMPARE(barNames(), QStringList({name}));
    QCOMPARE(document().undoStack()->undoText(), QStringLiteral("Rename Variant"));
}

void TestVariantCommands::deleteAndUndoBringBackTheVariant()
{
    // The last remaining variant cannot be deleted.
    QVERIFY(!child<QAction>("actionDelete_Variant")->isEnabled());
    // Variant 1 gets 0.1 and B gets 0.3, so the recipe found after the undo can be told apart from
    // that of its neighbor at index 0.
    shiftHue(0.1f);
    newVariant(QStringLiteral("B"));
    shiftHue(0.3f);
    newVariant(QStringLiteral("C"));
    window->variants().showNextVariant(-1); // B
    trigger("actionDelete_Variant");
    QCOMPARE(barNames(), QStringList({QStringLiteral("Variant 1"), QStringLiteral("C")}));

    trigger("actionUndo");
    QCOMPARE(barNames(),
             QStringList({QStringLiteral("Variant 1"), QStringLiteral("B"), QStringLiteral("C")}));
    // Reads B's recipe by index, without showing it: undo must bring back its contents and its
    // place as well as its name.
    QCOMPARE(document().variantRecipe(1, *document().palette().GetPaletteGroup(0)).hueShift, 0.3f);
}

void TestVariantCommands::keysSwitchVariants()
{
    newVariant(QStringLiteral("B"));
    newVariant(QStringLiteral("C"));
    QCOMPARE(document().shownVariant(), 2);
    // With three variants, the step from index 2 goes to 0, and the step back from 0 returns to 2.
    key(Qt::ALT | Qt::Key_PageDown); // wraps around
    QCOMPARE(document().shownVariant(), 0);
    key(Qt::ALT | Qt::Key_PageUp);
    QCOMPARE(document().shownVariant(), 2);
    key(Qt::ALT | Qt::Key_2);
    QCOMPARE(document().shownVariant(), 1);
    QCOMPARE(window->variantTabs().shown(), 1);
    // Switching is no edit: the history did not grow.
    QCOMPARE(document().undoStack()->undoText(), QStringLiteral("New Variant"));

    // The bar's tabs switch as well, and a drag reorders through the history.
    QTabBar* tabs = window->variantTabs().tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(document().shownVariant(), 0);
    // moveTab emits the same signal as a drag. Variant 1 goes from index 0 to 2, and since it was
    // the shown one, the shown index follows it to 2.
    tabs->moveTab(0, 2);
    QCOMPARE(barNames(),
             QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Variant 1")}));
    QCOMPARE(document().shownVariant(), 2);
    QCOMPARE(document().undoStack()->undoText(), QStringLiteral("Move Variant"));
}

void TestVariantCommands::recolorViewShowsTheShownVariant()
{
    shiftHue(0.5f);
    // The comparison is repeated until it holds or times out, which lets the view catch up with
    // the recipe.
    QTRY_COMPARE(child<ImageViewer>("recolorImageViewer")->image().pixel(0, 0),
                 document().palette().GetPaletteColor(QColor(red))->GetRemappedColor().rgba());
    const QRgb first = child<ImageViewer>("recolorImageViewer")->image().pixel(0, 0);
    newVariant(QStringLiteral("B"));
    // B starts with the copied shift of 0.5. Setting it to zero brings back the original red, so
    // the two variants give clearly different pixels.
    shiftHue(0.0f);
    QTRY_COMPARE(child<ImageViewer>("recolorImageViewer")->image().pixel(0, 0), red);
    key(Qt::ALT | Qt::Key_1);
    QTRY_COMPARE(child<ImageViewer>("recolorImageViewer")->image().pixel(0, 0), first);
}

void TestVariantCommands::undoOfAnEditInAnotherVariantShowsThatVariant()
{
    newVariant(QStringLiteral("B"));
    shiftHue(0.2f);
    key(Qt::ALT | Qt::Key_1);
    QCOMPARE(shownHueShift(), 0.0f);

    trigger("actionUndo");
    // Both variants have a hue shift of 0.0 at this point, so the shift alone could not show that
    // undo went back to B; the index is what proves it.
    QCOMPARE(document().shownVariant(), 1);
    QCOMPARE(window->variantTabs().shown(), 1);
    QCOMPARE(shownHueShift(), 0.0f);
    // Leaves B again, so that redo also has to switch to it before the 0.2 can be seen.
    key(Qt::ALT | Qt::Key_1);
    trigger("actionRedo");
    QCOMPARE(document().shownVariant(), 1);
    QCOMPARE(shownHueShift(), 0.2f);
}

void TestVariantCommands::commandsNeedAnOpenSet()
{
    // Replaces the window from init with one that has no images open.
    window = std::make_unique<TintwerkMain>();
    auto scripted = std::make_unique<ScriptedPrompter>();
    // The raw pointer is taken before ownership moves to the window. It stays usable only as long
    // as the window keeps that prompter.
    prompter = scripted.get();
    window->setPrompter(std::move(scripted));
    for (const char* name : {"actionNew_Variant", "actionRename_Variant", "actionDelete_Variant",
                             "actionNext_Variant", "actionMove_Variant_Left"})
        QVERIFY2(!child<QAction>(name)->isEnabled(), name);
    QVERIFY(!window->variantTabs().isEnabled());
}

QTEST_MAIN(TestVariantCommands)
#include "tst_variantcommands.moc"
