/*
 * Pins down what a newly built main window offers: its frame and titles, the welcome text, the
 * order of the menus, the text, key and state of the listed actions, and the change between the
 * welcome and working faces. Each test builds a window of its own after initTestCase() has
 * registered the resources and set up temporary settings. Widgets and actions are looked up by
 * object name, so those names are part of what is tested. The tests change faces with
 * setUIEnabledState() alone and load no image.
 */
#include "ScriptedPrompter.h"

#include "app/TintwerkMain.h"
#include "dialogs/AboutDialog.h"
#include "widgets/ImageViewer.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// Flattens a menu into one string of object names, with "-" for a separator, so a single
// comparison covers order, grouping and completeness. The Edit menu, for example, gives
// "actionUndo actionRedo".
QString describeMenu(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return entries.join(QLatin1Char(' '));
}

} // namespace

class TestTintwerkMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windowFrame();
    void welcomeText();
    void menusInOrder();
    void noTwoCommandsShareAKey();
    void actions_data();
    void actions();
    void faces();
    void aboutDialogOpensFreshEachTime();

private:
    // Belongs to the test object, so the folder lasts through all the tests and is removed after
    // the last one.
    QTemporaryDir settingsDir;

    // Searches all descendants of the window for both type and name; a widget of the right name
    // but another class counts as missing. A miss ends the whole run through qFatal(), which is
    // why callers use the result without a check.
    template <typename T> T* child(TintwerkMain& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("missing child %s", name);
        return found;
    }
};

void TestTintwerkMain::initTestCase()
{
    // Qt needs this explicit call where resources are linked in from a static library, as they do
    // not register themselves there.
    Q_INIT_RESOURCE(Resources);
    QVERIFY(settingsDir.isValid());
    useTemporarySettings(settingsDir);
}

void TestTintwerkMain::windowFrame()
{
    TintwerkMain window;
    QCOMPARE(window.objectName(), QStringLiteral("TintwerkMain"));
    // "[*]" is where the title marks unsaved work; it is not shown.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tintwerk Sprite Tool[*]"));
    QVERIFY(!window.isWindowModified());
    // Designed at 800 x 500; only where the fonts make its layout need more may it be larger.
    QVERIFY(window.width() >= 800 && window.height() >= 500);
    // boundedTo() takes the smaller width and the smaller height, so it returns the hint unchanged
    // only if the hint fits into 800 x 500. A hint of 700 x 520 becomes 700 x 500, differs, and
    // the exact size is then not demanded.
    if (window.minimumSizeHint().boundedTo(QSize(800, 500)) == window.minimumSizeHint())
        QCOMPARE(window.size(), QSize(800, 500));
    QVERIFY(!window.windowIcon().isNull());

    QCOMPARE(child<ImageViewer>(window, "originalImageViewer")->title(), QStringLiteral("Original"));
    QCOMPARE(child<ImageViewer>(window, "controlImageViewer")->title(), QStringLiteral("Group Key"));
    QCOMPARE(child<ImageViewer>(window, "recolorImageViewer")->title(), QStringLiteral("Recolor"));

    auto* groups = child<QGroupBox>(window, "colorRemapGroup");
    QCOMPARE(groups->title(), QStringLiteral("Color Groups"));
    QCOMPARE(groups->minimumHeight(), 150);
    auto* recolor = child<QGroupBox>(window, "RecolorControlGroup");
    QCOMPARE(recolor->title(), QStringLiteral("Recolor Settings"));
    QCOMPARE(recolor->minimumSize(), QSize(450, 150));
    // Together with the minimum of 150 this fixes the height, while the width may grow from 450.
    QCOMPARE(recolor->maximumHeight(), 150);
    QCOMPARE(child<QPushButton>(window, "resetPalette")->text(), QStringLiteral("Reset All"));
    auto* resetSelected = child<QPushButton>(window, "singleGroupResetButton");
    QCOMPARE(resetSelected->text(), QStringLiteral("Reset Selected"));
    QCOMPARE(resetSelected->toolTip(),
             QStringLiteral("Reset the recolor settings to use the original color."));
}

void TestTintwerkMain::welcomeText()
{
    TintwerkMain window;
    // The label is found by type, as the first one inside the welcome bar.
    auto* label = window.findChild<QWidget*>(QStringLiteral("OpenImageToBeginBar"))->findChild<QLabel*>();
    QVERIFY(label);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->margin(), 15);

    QTextDocument document;
    // Going through a text document compares what the user reads and not the markup: each
    // paragraph becomes a line, and empty lines are dropped by the split.
    document.setHtml(label->text());
    const QStringList paragraphs = document.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to precede the indexed checks: a failed comparison leaves the test here, so
    // paragraphs[4] is read only when it exists.
    QCOMPARE(paragraphs.size(), 5);
    QCOMPARE(paragraphs[0], QStringLiteral("Welcome to Tintwerk!"));
    QVERIFY(
        paragraphs[1].startsWith(QStringLiteral("Tintwerk helps you to convert full color sprite artwork")));
    QVERIFY(paragraphs[2].startsWith(QStringLiteral("Color images are full-color original artwork")));
    // Images can join a set that is being worked on: the text tells how, not that they cannot.
    QVERIFY(!paragraphs[2].contains(QStringLiteral("not currently possible")));
    QVERIFY(paragraphs[2].contains(QStringLiteral("Add Color Images...")));
    QVERIFY(paragraphs[2].contains(QStringLiteral("one new color group")));
    QVERIFY(paragraphs[3].startsWith(QStringLiteral("Index images are images you have already processed")));
    QCOMPARE(paragraphs[4],
             QStringLiteral("\"Palette_pB25030C1.png\" will work with \"Sprite_indexed_pB25030C1.png\" "
                            "because their palette hashes match."));
}

void TestTintwerkMain::noTwoCommandsShareAKey()
{
    // A key that two actions hold triggers neither of them.
    TintwerkMain window;
    // Maps the text of a key to the action that holds it. A key is looked up before it is
    // inserted, so the second holder fails, and so does one action that lists the same key twice.
    QMap<QString, QString> holder;
    for (const QAction* action : window.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) {
            // Text and object name together identify an action in the failure message even if one
            // of them is empty.
            const QString name = action->objectName() + QLatin1Char(' ') + action->text();
            QVERIFY2(!holder.contains(key.toString()),
                     qPrintable(key.toString() + QStringLiteral(": ") + holder.value(key.toString()) +
                                QStringLiteral(", ") + name));
            holder.insert(key.toString(), name);
        }
    // Guards against an empty search, which would pass the loop without checking a thing.
    // toString() gives the portable form by default, so the spelling of the key does not depend on
    // platform or language.
    QVERIFY(holder.contains(QStringLiteral("Alt+PgDown")));
}

void TestTintwerkMain::menusInOrder()
{
    TintwerkMain window;
    QStringList titles;
    // Each entry of the menu bar must open a menu, since the name is read from that menu and the
    // text from the entry.
    for (const QAction* action : window.menuBar()->actions())
        titles << action->menu()->objectName() + QLatin1Char('=') + action->text();
    // Object names and titles do not run in step: menuHistory is shown as Edit, and menuEdit as
    // Selection. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(titles, (QStringList{"menuFile=File", "menuHistory=Edit", "menuEdit=Selection",
                                  "menuClusters=Color Groups", "menuView=View", "menuVariants=Variants",
                                  "menuImages=Images"}));

    // A command added to a menu, moved or regrouped needs the same change in these strings. For
    // actions without a row in actions_data(), such as actionUndo, this is where their place is
    // pinned.
    QCOMPARE(describeMenu(child<QMenu>(window, "menuFile")),
             QStringLiteral(
                 "actionOpen_Color_Image actionAdd_Color_Images actionOpen_Index_Image - "
                 "actionOpen_Original_Palette "
                 "actionOpen_Palette_as_Recolor actionAdd_Recolor_Palettes_as_Variants - actionExport_All - "
                 "actionExport_Index_Image actionExport_Original_Palette actionExport_Recolor_Palette "
                 "actionExport_Recolored_Images actionExport_Recolored_Images_of_Every_Variant "
                 "actionExport_Contact_Sheet actionExport_Palette_Atlas actionExport_Preview_Page "
                 "actionExport_Palette_File - actionTintwerk_Preferences - "
                 "actionQuit"));
    QCOMPARE(describeMenu(child<QMenu>(window, "menuHistory")), QStringLiteral("actionUndo actionRedo"));
    QCOMPARE(describeMenu(child<QMenu>(window, "menuEdit")),
             QStringLiteral("actionEdit_Selected_Color_Group - actionAppend_Group_with_Selection "
                            "actionIsolate_Selected_Color - actionSelect_None actionSelect_Inverse "
                            "actionSelect_All"));
    QCOMPARE(describeMenu(child<QMenu>(window, "menuClusters")),
             QStringLiteral("actionAutomatic_Group_Generation - actionReset_Selected_Recolor "
                            "actionReset_Recolors actionReset_Groups"));
    QCOMPARE(describeMenu(child<QMenu>(window, "menuView")),
             QStringLiteral("actionZoom_In actionZoom_Out actionZoom_Fit - actionShow_Original_Color "
                            "actionShow_Control_Map actionShow_Remapped_Color actionShow_Gallery - "
                            "actionShow_Range_Buttons - actionAbout_Tintwerk"));
    QCOMPARE(describeMenu(child<QMenu>(window, "menuVariants")),
             QStringLiteral("actionNew_Variant actionRename_Variant actionDelete_Variant - "
                            "actionMove_Variant_Left actionMove_Variant_Right - actionNext_Variant "
                            "actionPrevious_Variant"));
    // With no image loaded the menu holds a placeholder alone.
    QCOMPARE(describeMenu(child<QMenu>(window, "menuImages")), QStringLiteral("actionNo_Images_Loaded"));
}

// The name of each row is the object name of an action; actions() reads it back as the current
// data tag to find the action under test.
void TestTintwerkMain::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabledOnWelcome");
    QTest::addColumn<bool>("enabledWhenWorking");
    QTest::addColumn<int>("checkState"); // -1 not checkable, 0 unchecked, 1 checked

    // The defaults describe a plain command that is enabled while working and cannot be checked,
    // so a row spells out only what differs. The row for Quit gives true and thereby means enabled
    // on both faces, not checkable.
    auto row = [](const char* name, const char* text, const char* shortcut, bool onWelcome,
                  bool working = true, int check = -1) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(shortcut) << onWelcome << working
                            << check;
    };
    row("actionOpen_Color_Image", "Open Color Images...", "Ctrl+O", true);
    // Adding needs a set to add to, so unlike Open Color Images this is disabled on the welcome
    // face.
    row("actionAdd_Color_Images", "Add Color Images...", "Ctrl+Shift+A", false);
    row("actionOpen_Index_Image", "Open Index Images...", "Ctrl+Shift+O", true);
    row("actionOpen_Original_Palette", "Open Original Palette...", "", false);
    row("actionOpen_Palette_as_Recolor", "Open Recolor Palette...", "", false);
    row("actionExport_All", "Export Index Images and Palettes...", "Ctrl+E", false);
    row("actionExport_Index_Image", "Export Index Images...", "", false);
    row("actionExport_Original_Palette", "Export Original Palette...", "", false);
    row("actionExport_Recolor_Palette", "Export Recolor Palette...", "", false);
    row("actionExport_Recolored_Images", "Export Recolored Images...", "", false);
    row("actionExport_Palette_File", "Export Palette File...", "", false);
    row("actionExport_Palette_Atlas", "Export Palette Atlas...", "", false);
    row("actionExport_Preview_Page", "Export Preview Page...", "", false);
    row("actionTintwerk_Preferences", "Preferences...", "", true);
    row("actionEdit_Selected_Color_Group", "Select Containing Group", "S", false);
    row("actionAppend_Group_with_Selection", "Append Group with Selection", "A", false);
    row("actionIsolate_Selected_Color", "Create Group from Selection", "C", false);
    row("actionSelect_None", "Select None", "Esc", false);
    row("actionSelect_Inverse", "Select Inverse", "Ctrl+I", false);
    row("actionSelect_All", "Select All", "Ctrl+A", false);
    row("actionAutomatic_Group_Generation", "Automatic Group Generation...", "Ctrl+G", false);
    row("actionReset_Selected_Recolor", "Reset Selected Recolor", "", false);
    row("actionReset_Recolors", "Reset All Recolors...", "Ctrl+R", false);
    row("actionReset_Groups", "Reset Groups...", "Ctrl+Shift+R", false);
    row("actionZoom_In", "Zoom In", "Ctrl++", false);
    row("actionZoom_Out", "Zoom Out", "Ctrl+-", false);
    row("actionZoom_Fit", "Actual Size", "Ctrl+0", false);
    // The three views start switched on and can be toggled on either face; the range buttons start
    // switched off.
    row("actionShow_Original_Color", "Show Original", "1", true, true, 1);
    row("actionShow_Control_Map", "Show Group Key", "2", true, true, 1);
    row("actionShow_Remapped_Color", "Show Recolor", "3", true, true, 1);
    row("actionShow_Range_Buttons", "Show Range Buttons", "", true, true, 0);
    row("actionAbout_Tintwerk", "About Tintwerk...", "", true);
    row("actionQuit", "Quit", "Ctrl+Q", true);
    // The one row that is disabled on both faces: the entry informs and is not a command.
    row("actionNo_Images_Loaded", "No Images Loaded", "", false, false);
}

void TestTintwerkMain::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabledOnWelcome);
    QFETCH(bool, enabledWhenWorking);
    QFETCH(int, checkState);

    TintwerkMain window;
    // Does not use child(), so a missing action fails its own row and the remaining rows still
    // run.
    auto* action = window.findChild<QAction*>(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(action);
    // The window itself must own the action, not the menu that shows it.
    QCOMPARE(action->parent(), &window);
    QCOMPARE(action->text(), text);
    // An empty text makes an empty key sequence, so rows with "" check that the action has no key.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    if (shortcut.size() == 1 || shortcut == QLatin1String("Esc")) {
        // Single-key shortcuts must not pick up a modifier.
        QCOMPARE(action->shortcut().count(), 1);
        // The entry holds the key code with its modifiers as extra bits, and the mask keeps those
        // bits alone. Plain S gives 0, while Shift+S would leave the Shift bit.
        QCOMPARE(action->shortcut()[0] & int(Qt::KeyboardModifierMask), 0);
    }
    if (action->objectName() == QLatin1String("actionQuit")) {
        // On macOS the role moves it to the application menu, where Quit belongs.
        QCOMPARE(action->menuRole(), QAction::QuitRole);
    }
    // On many keyboards plus is typed as Shift and the equals key, so the second shortcut lets
    // Ctrl and that key zoom in without Shift. value(1) gives an empty sequence if there is no
    // second shortcut, which fails the comparison.
    if (action->objectName() == QLatin1String("actionZoom_In"))
        QCOMPARE(action->shortcuts().value(1), QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // A check state of -1 asks for an action that is not checkable; 0, as for the range buttons,
    // asks for one that is checkable and off.
    QCOMPARE(action->isCheckable(), checkState >= 0);
    if (checkState >= 0)
        QCOMPARE(action->isChecked(), checkState == 1);

    // Checked on the first face, after the change and after the way back, so a state that sticks
    // from working is found.
    QCOMPARE(action->isEnabled(), enabledOnWelcome);
    window.setUIEnabledState(true);
    QCOMPARE(action->isEnabled(), enabledWhenWorking);
    window.setUIEnabledState(false);
    QCOMPARE(action->isEnabled(), enabledOnWelcome);
}

void TestTintwerkMain::faces()
{
    TintwerkMain window;
    // isVisible() is true only when the widget and its parents up to the window are shown, so the
    // checks below mean nothing before the window is on screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* viewers = child<QWidget>(window, "topControlsWidget");
    auto* welcome = child<QWidget>(window, "OpenImageToBeginBar");
    auto* bottom = child<QWidget>(window, "bottomControls");
    auto* recolor = child<QWidget>(window, "RecolorControlGroup");
    auto* resetAll = child<QPushButton>(window, "resetPalette");
    auto* resetSelected = child<QPushButton>(window, "singleGroupResetButton");

    QVERIFY(!viewers->isVisible());
    QVERIFY(welcome->isVisible());
    // The bottom part belongs to both faces; it is the buttons that change between enabled and
    // disabled.
    QVERIFY(bottom->isVisible());
    QVERIFY(!recolor->isEnabled());
    QVERIFY(!resetAll->isEnabled());
    QVERIFY(!resetSelected->isEnabled());

    window.setUIEnabledState(true);
    QVERIFY(viewers->isVisible());
    QVERIFY(!welcome->isVisible());
    QVERIFY(bottom->isVisible());
    QVERIFY(resetAll->isEnabled());
    QVERIFY(resetSelected->isEnabled());
    // The editor follows the selected group, not the face.
    QVERIFY(!recolor->isEnabled());

    window.setUIEnabledState(false);
    QVERIFY(!viewers->isVisible());
    QVERIFY(welcome->isVisible());
    QVERIFY(!resetAll->isEnabled());
}

void TestTintwerkMain::aboutDialogOpensFreshEachTime()
{
    TintwerkMain window;
    auto* about = child<QAction>(window, "actionAbout_Tintwerk");

    // The second round shows that closing the first dialog leaves the action able to open another.
    for (int opening = 0; opening < 2; ++opening) {
        // A QPointer turns null when its object is destroyed, which is how the deletion is
        // observed below.
        QPointer<AboutDialog> shown;
        // trigger() does not return while the modal dialog is open, so the closing has to be
        // arranged beforehand. The timer fires inside the dialog's own event loop, notes the
        // dialog and rejects it, and that lets trigger() return.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            if (shown)
                shown->reject();
        });
        about->trigger();

        QVERIFY2(shown, "the about dialog was not shown modally");
        QCOMPARE(shown->parent(), &window);
        // The dialog is closed but must still exist here; had it been deleted already, the pointer
        // would be null and the check above would have failed.
        QVERIFY(!shown->isVisible());
        // Deletion waits for the event loop; then nothing of this opening is left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shown.isNull());
        // The window is the dialog's parent, so a dialog that was merely hidden would still be
        // found among its children.
        QVERIFY(window.findChildren<AboutDialog*>().isEmpty());
    }
}

QTEST_MAIN(TestTintwerkMain)
#include "tst_tintwerkmain.moc"
