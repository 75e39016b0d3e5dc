/*
 * Checks the preferences dialog against a real QSettings store that initTestCase() redirects into
 * a temporary folder and init() empties before each test and data row. A test usually prepares the
 * store, builds the dialog, which fills in missing keys with defaults, and then acts on the
 * controls through Form, often inside runModal(). Outcomes are compared as text: storeContents()
 * with storeOf() for what is saved, and Form::shown() with shownFor() for what is displayed.
 * Values must be in the store before the dialog is built or Revert() is called, since that is when
 * the controls load them.
 */
#include "dialogs/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include "TextsFit.h"

#include <functional>
#include <memory>

namespace {

// The keys are spelled out here because they are the format of settings already saved. A key
// renamed in the dialog makes the store comparisons fail.
const QString AutosizeKey = QStringLiteral("PaletteExportAutosize");
const QString HeightKey = QStringLiteral("PaletteExportHeight");
const QString WidthKey = QStringLiteral("PaletteExportWidth");
const QString IncludeMetadataKey = QStringLiteral("PaletteExportIncludeMetadata");
const QString FitWithinKey = QStringLiteral("PaletteExportFitWithin");
const QString PaletteAtlasKey = QStringLiteral("ExportPaletteAtlas");
const QString PreviewPageKey = QStringLiteral("ExportPreviewPage");

// What the dialog writes for keys it does not find. An accessor may answer differently when a key
// is removed later, as accessorsReadTheStoreAtEveryCall_data() lists.
const bool DefaultAutosize = true;
const int DefaultSize = 16;
const bool DefaultMetadata = true;
const int DefaultFitWithin = 4096;

// The store as any other part of the program opens it. initTestCase has pointed the native
// user-scope store into a temporary folder, so this never reaches the user's settings.
std::unique_ptr<QSettings> openStore()
{
    // Each call makes a new object, but QSettings objects for the same store share their data
    // within a process. A value set through one is visible through the others at once, without a
    // sync().
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk"));
}

// The whole store, one sorted "key=value" line per key, so a failed comparison shows all of it.
QString storeContents()
{
    const auto store = openStore();
    QStringList lines;
    const QStringList keys = store->allKeys();
    for (const QString& key : keys) {
        // Turning values into text makes a number and its textual form equal: 64 set in memory and
        // "64" read from a file both give "PaletteExportWidth=64".
        lines << key + QLatin1Char('=') + store->value(key).toString();
    }
    // storeOf() sorts its lines too, so neither side depends on the order in which keys are
    // listed.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// What storeContents() reads when the store holds exactly these preferences.
QString storeOf(bool autosize, int width, int height, bool metadata, int fitWithin = DefaultFitWithin,
                bool atlas = false, bool preview = false)
{
    // All seven keys are listed, so a comparison fails on a missing or an extra key as well as on
    // a wrong value. Booleans pass through QVariant to get the same "true" and "false" that
    // storeContents() produces. A new preference needs a line here, or every comparison with the
    // store fails.
    QStringList lines{AutosizeKey + QLatin1Char('=') + QVariant(autosize).toString(),
                      HeightKey + QLatin1Char('=') + QString::number(height),
                      IncludeMetadataKey + QLatin1Char('=') + QVariant(metadata).toString(),
                      WidthKey + QLatin1Char('=') + QString::number(width),
                      FitWithinKey + QLatin1Char('=') + QString::number(fitWithin),
                      PaletteAtlasKey + QLatin1Char('=') + QVariant(atlas).toString(),
                      PreviewPageKey + QLatin1Char('=') + QVariant(preview).toString()};
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// How the dialog's controls should read when they show these values: the four size controls
// (width label and box, height label and box) are enabled exactly when "Fixed Size" is chosen.
QString shownFor(bool autosize, int width, int height, bool metadata)
{
    // For example, shownFor(true, 16, 16, true) gives "Auto, 16 x 16, size controls 0000, metadata
    // on". Form::shown() builds the same pattern from the live controls, so the two format strings
    // must be changed together.
    return QStringLiteral("%1, %2 x %3, size controls %4, metadata %5")
        .arg(autosize ? QStringLiteral("Auto") : QStringLiteral("Fixed Size"))
        .arg(width)
        .arg(height)
        .arg(autosize ? QStringLiteral("0000") : QStringLiteral("1111"))
        .arg(metadata ? QStringLiteral("on") : QStringLiteral("off"));
}

template <typename T> T* child(const QObject& parent, const char* name)
{
    auto* found = parent.findChild<T*>(QLatin1String(name));
    // QVERIFY cannot be used in a function that returns a value, because on failure it returns
    // without one. qFatal ends the whole run instead and names the missing control, so callers
    // never receive null.
    if (!found) {
        qFatal("the dialog has no %s named %s", T::staticMetaObject.className(), name);
    }
    return found;
}

// The dialog's controls, found by object name as the form names them.
struct Form
{
    // The pointers are borrowed from the dialog, which owns the controls, so a Form must not
    // outlive it. A const Form can still click and edit, because only the pointers are const, not
    // the widgets behind them.
    explicit Form(const Preferences& dialog)
        : autoSize(child<QRadioButton>(dialog, "paletteAutoSize")),
          fixedSize(child<QRadioButton>(dialog, "paletteFixedSize")),
          widthLabel(child<QLabel>(dialog, "widthLabel")), width(child<QSpinBox>(dialog, "paletteWidth")),
          heightLabel(child<QLabel>(dialog, "heightLabel")), height(child<QSpinBox>(dialog, "paletteHeight")),
          metadata(child<QCheckBox>(dialog, "includeMetadata")),
          fitWithin(child<QComboBox>(dialog, "paletteFitWithin")),
          atlas(child<QCheckBox>(dialog, "exportPaletteAtlas")),
          preview(child<QCheckBox>(dialog, "exportPreviewPage")),
          buttons(child<QDialogButtonBox>(dialog, "buttonBox"))
    {
    }

    QString sizeControlsEnabled() const
    {
        QString flags;
        // The casts give the braced list a single element type; a QLabel pointer and a QSpinBox
        // pointer together would not compile. The order fixes the digits: "1011" would mean that
        // only the width box is disabled.
        for (const QWidget* widget : {static_cast<QWidget*>(widthLabel), static_cast<QWidget*>(width),
                                      static_cast<QWidget*>(heightLabel), static_cast<QWidget*>(height)}) {
            flags += widget->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return flags;
    }

    // The controls in the format of shownFor().
    QString shown() const
    {
        // shownFor() never produces this text, so a form with no choice or with both choices
        // checked fails every comparison instead of passing as one of them.
        QString choice = QStringLiteral("neither or both size choices");
        if (autoSize->isChecked() != fixedSize->isChecked()) {
            choice = autoSize->isChecked() ? QStringLiteral("Auto") : QStringLiteral("Fixed Size");
        }
        // The four digits come from the widgets' real state and not from the choice above, so
        // controls that do not follow the radio buttons show up as a mismatch.
        return QStringLiteral("%1, %2 x %3, size controls %4, metadata %5")
            .arg(choice)
            .arg(width->value())
            .arg(height->value())
            .arg(sizeControlsEnabled())
            .arg(metadata->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    }

    // The click is handled before this returns, so a caller inside runModal() has already ended
    // the dialog when the next statement runs. The button must exist; buttonBoxOffersOkAndCancel()
    // checks that both do.
    void click(QDialogButtonBox::StandardButton which) const { buttons->button(which)->click(); }

    // The fit-within size, the two Export All switches and whether OK can be pressed.
    QString exportChoices() const
    {
        // With the defaults this reads "fit 4096, atlas off, preview off, OK enabled", the form
        // the tests compare with.
        return QStringLiteral("fit %1, atlas %2, preview %3, OK %4")
            .arg(fitWithin->currentText())
            .arg(atlas->isChecked() ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(preview->isChecked() ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(buttons->button(QDialogButtonBox::Ok)->isEnabled() ? QStringLiteral("enabled")
                                                                    : QStringLiteral("disabled"));
    }

    QRadioButton* autoSize;
    QRadioButton* fixedSize;
    QLabel* widthLabel;
    QSpinBox* width;
    QLabel* heightLabel;
    QSpinBox* height;
    QCheckBox* metadata;
    QComboBox* fitWithin;
    QCheckBox* atlas;
    QCheckBox* preview;
    QDialogButtonBox* buttons;
};

// Opens the dialog as the main window does (reload from the store, then run modally) and lets
// `user` act once it is up; `user` ends the run. A run still going after ten seconds is ended
// with result -1, so a broken test fails instead of hanging.
int runModal(Preferences& dialog, const std::function<void()>& user)
{
    // Tests may reuse a dialog that still holds earlier edits; reloading first makes every run
    // start from the stored values.
    dialog.Revert();
    // The zero timer cannot fire before exec() starts its event loop, so the actions always meet a
    // running modal dialog. Calling `user` directly would act before the run, and exec() would
    // then wait for somebody to close the dialog.
    QTimer::singleShot(0, &dialog, user);
    // A local timer is destroyed on return, so a leftover timeout cannot end a later run of the
    // same dialog.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The result -1 equals neither Accepted (1) nor Rejected (0), so the callers' result checks
    // fail when the watchdog had to step in.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
    watchdog.start(10000);
    return dialog.exec();
}

// Lets data-driven tests name a preference by its key and still read it through the dialog's own
// accessor.
QVariant readThrough(const Preferences& dialog, const QString& key)
{
    if (key == AutosizeKey) {
        return dialog.PaletteExportAutosize();
    }
    if (key == HeightKey) {
        return dialog.PaletteExportHeight();
    }
    if (key == WidthKey) {
        return dialog.PaletteExportWidth();
    }
    if (key == FitWithinKey) {
        return dialog.PaletteExportFitWithin();
    }
    if (key == PaletteAtlasKey) {
        return dialog.ExportPaletteAtlas();
    }
    if (key == PreviewPageKey) {
        return dialog.ExportPreviewPage();
    }
    // Every key not matched above ends here, so a new preference needs its own branch or it would
    // be read as the metadata switch.
    return dialog.PaletteExportIncludeMetadata();
}

// A label's text as the user reads it, with any markup rendered away.
QString visibleText(const QLabel& label)
{
    // Only labels explicitly set to rich text are rendered. One left on automatic detection
    // returns its markup unchanged, which then fails the comparison in form().
    if (label.textFormat() != Qt::RichText) {
        return label.text();
    }
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot ending in _data
// first to get the rows for its namesake. Functions that are not tests must therefore stay out of
// that section.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; if it fails, QtTest runs none of them.
    void initTestCase();
    // Runs before each test and again before each data row, so no row sees what the one before it
    // stored.
    void init();

    void storeLivesInItsOwnFile();
    void storedValuesAreKeptAndShown_data();
    void storedValuesAreKeptAndShown();
    void okStoresTheControls_data();
    void okStoresTheControls();
    void okStoresOnceBeforeReportingAcceptance();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
    void accessorsReadTheStoreAtEveryCall_data();
    void accessorsReadTheStoreAtEveryCall();
    void storedSizesAreKeptInRange_data();
    void storedSizesAreKeptInRange();
    void storedFitWithinIsAChoice_data();
    void storedFitWithinIsAChoice();
    void okStoresTheExportChoices_data();
    void okStoresTheExportChoices();
    void okNeedsASideOfAFixedSize_data();
    void okNeedsASideOfAFixedSize();

    void windowIsNotResizable();
    void textsFit();
    void form_data();
    void form();
    void labels_data();
    void labels();
    void noteStartsInBold();
    void spinBoxRange_data();
    void spinBoxRange();
    void buttonBoxOffersOkAndCancel();

private:
    // Created with the test object and removed with it, so the folder exists for the whole run and
    // nothing is left behind.
    QTemporaryDir settingsDir;
};

void TestPreferences::initTestCase()
{
    // Without a valid folder the store could not be redirected, so the run has to stop here.
    QVERIFY(settingsDir.isValid());
    // The application's own names, as the program sets them; the preferences must not follow
    // them but keep to the names they are stored under.
    QCoreApplication::setOrganizationName(QStringLiteral("Marrowfen"));
    QCoreApplication::setApplicationName(QStringLiteral("Tintwerk"));
    // The path applies only to QSettings objects created afterwards, so it must be set before the
    // first openStore() or Preferences.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    // Qt ignores a changed native path on some platforms, where the store would remain the user's
    // own. init() clears whatever openStore() opens, so this check has to stop the run before that
    // can happen.
    QVERIFY(openStore()->fileName().startsWith(settingsDir.path() + QLatin1Char('/')));
}

void TestPreferences::init()
{
    const auto store = openStore();
    store->clear();
    // Writes the cleared store out now, so that a failure to write shows in status() on the next
    // line and not later in some unrelated test.
    store->sync();
    QCOMPARE(store->status(), QSettings::NoError);
}

void TestPreferences::storeLivesInItsOwnFile()
{
    {
        // The dialog lives only inside this block, so what is examined below is what remains after
        // its destruction.
        Preferences dialog;
    }

    QStringList files;
    QDirIterator it(settingsDir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(settingsDir.path()).relativeFilePath(it.next());
    }
    // Comparing the complete list also catches a second store, such as one created under the
    // application's own organization name set in initTestCase().
    QCOMPARE(files, QStringList{QStringLiteral("Marrowfenworks/Tintwerk.conf")});

    // The defaults are on disk once the dialog is gone, not only in memory.
    QFile file(settingsDir.filePath(files.first()));
    // The file is read as plain text because another QSettings object could answer from the data
    // shared in memory and hide that nothing had been written.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString onDisk = QString::fromUtf8(file.readAll());
    QVERIFY2(onDisk.contains(QStringLiteral("%1=%2").arg(WidthKey).arg(DefaultSize)), qPrintable(onDisk));
    QVERIFY2(onDisk.contains(QStringLiteral("%1=%2").arg(HeightKey).arg(DefaultSize)), qPrintable(onDisk));
}

// Each row puts some keys into the store and lists what all four values should be afterwards. Keys
// left out are expected to take their defaults.
void TestPreferences::storedValuesAreKeptAndShown_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("autosize");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("metadata");

    QTest::newRow("empty store gets the defaults")
        << QVariantMap{} << DefaultAutosize << DefaultSize << DefaultSize << DefaultMetadata;
    // Only the missing keys are filled in: the width stays 64 while the height becomes 16.
    QTest::newRow("stored width 64 survives")
        << QVariantMap{{WidthKey, 64}} << DefaultAutosize << 64 << DefaultSize << DefaultMetadata;
    QTest::newRow("stored fixed size without metadata")
        << QVariantMap{{AutosizeKey, false}, {IncludeMetadataKey, false}} << false << DefaultSize
        << DefaultSize << false;
    // Both ends of the size range must pass through unchanged. A width of 0 is a real value and
    // must not be mistaken for a missing one.
    QTest::newRow("everything stored, range limits")
        << QVariantMap{{AutosizeKey, false}, {WidthKey, 0}, {HeightKey, 65536}, {IncludeMetadataKey, false}}
        << false << 0 << 65536 << false;
}

void TestPreferences::storedValuesAreKeptAndShown()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, autosize);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, metadata);

    {
        const auto store = openStore();
        // This has to happen before the dialog is built, because its construction loads the
        // controls and fills the gaps.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            store->setValue(it.key(), it.value());
        }
    }

    Preferences dialog;
    const Form form(dialog);
    // No button has been pressed yet, so the defaults seen here were written while the dialog was
    // being built.
    QCOMPARE(storeContents(), storeOf(autosize, width, height, metadata));
    QCOMPARE(form.shown(), shownFor(autosize, width, height, metadata));
    QCOMPARE(dialog.PaletteExportAutosize(), autosize);
    QCOMPARE(dialog.PaletteExportWidth(), width);
    QCOMPARE(dialog.PaletteExportHeight(), height);
    QCOMPARE(dialog.PaletteExportIncludeMetadata(), metadata);

    // Opening and pressing OK without touching anything stores the same values again.
    QCOMPARE(runModal(dialog, [&form] { form.click(QDialogButtonBox::Ok); }), int(QDialog::Accepted));
    // Loading and saving must be a round trip: a value altered on its way into a control and back
    // would differ here.
    QCOMPARE(storeContents(), storeOf(autosize, width, height, metadata));
}

void TestPreferences::okStoresTheControls_data()
{
    QTest::addColumn<bool>("autosize");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("metadata");

    QTest::newRow("fixed size") << false << 40 << 24 << true;
    // The sizes are typed under "Fixed Size" before the choice goes back to Auto; they must be
    // saved although their boxes are disabled by then.
    QTest::newRow("auto keeps the sizes typed before") << true << 40 << 24 << true;
    // A height of 0 can be accepted with OK because the width is given; okNeedsASideOfAFixedSize()
    // covers the rule.
    QTest::newRow("fixed size at range limits, no metadata") << false << 65536 << 0 << false;
    QTest::newRow("one row of any width") << false << 0 << 1 << true;
    QTest::newRow("auto without metadata") << true << DefaultSize << DefaultSize << false;
}

void TestPreferences::okStoresTheControls()
{
    QFETCH(bool, autosize);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, metadata);

    Preferences dialog;
    const Form form(dialog);
    // The enabled states are recorded during the run and compared after it. A failing QCOMPARE
    // inside the lambda would leave only the lambda, and the dialog would stay open until the
    // watchdog ended it.
    QString enabledAfterFixed;
    QString enabledAfterAuto;
    const int result = runModal(dialog, [&] {
        // Every row goes through "Fixed Size" first, so the enabled state of the size controls is
        // seen in that mode even when the row ends in Auto.
        form.fixedSize->click();
        enabledAfterFixed = form.sizeControlsEnabled();
        form.width->setValue(width);
        form.height->setValue(height);
        if (autosize) {
            form.autoSize->click();
            enabledAfterAuto = form.sizeControlsEnabled();
        }
        // A click toggles the box, so it is sent only when the present state differs from the
        // wanted one.
        if (form.metadata->isChecked() != metadata) {
            form.metadata->click();
        }
        form.click(QDialogButtonBox::Ok);
    });

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(enabledAfterFixed, QStringLiteral("1111"));
    if (autosize) {
        QCOMPARE(enabledAfterAuto, QStringLiteral("0000"));
    }
    // One comparison covers all seven keys, including those this test never touches, which must
    // keep their defaults.
    QCOMPARE(storeContents(), storeOf(autosize, width, height, metadata));
    QCOMPARE(dialog.PaletteExportAutosize(), autosize);
    QCOMPARE(dialog.PaletteExportWidth(), width);
    QCOMPARE(dialog.PaletteExportHeight(), height);
    QCOMPARE(dialog.PaletteExportIncludeMetadata(), metadata);
}

void TestPreferences::okStoresOnceBeforeReportingAcceptance()
{
    // Whoever hears that the dialog was accepted must already find the new values, and nothing
    // may store the controls again afterwards (as a second by-name connection of the OK slot
    // would): the listener overwrites the width, and that must be what stays.
    const int typed = 40;
    // Differs from both the typed 40 and the default 16, so the final check can tell which write
    // came last.
    const int laterChange = 999;
    Preferences dialog;
    const Form form(dialog);
    QSignalSpy finished(&dialog, &QDialog::finished);
    int widthWhenAccepted = 0;
    // The listener is called directly while the dialog is being accepted, so it reads the width at
    // the very moment any other listener would. Its own write then serves as a marker for later
    // saves.
    connect(&dialog, &QDialog::accepted, this, [&] {
        widthWhenAccepted = dialog.PaletteExportWidth();
        openStore()->setValue(WidthKey, laterChange);
    });

    const int result = runModal(dialog, [&form, typed] {
        form.fixedSize->click();
        form.width->setValue(typed);
        form.click(QDialogButtonBox::Ok);
    });

    QCOMPARE(result, int(QDialog::Accepted));
    // A second acceptance from the same click would raise this count above one.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(widthWhenAccepted, typed);
    // If the controls were saved again after the signal, the width would be back at 40.
    QCOMPARE(dialog.PaletteExportWidth(), laterChange);
}

void TestPreferences::cancelStoresNothing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("window closed") << "close";
}

void TestPreferences::cancelStoresNothing()
{
    QFETCH(QString, how);

    Preferences dialog;
    const Form form(dialog);
    // Taken after construction, so it already contains the defaults; the comparison at the end
    // then concerns only what the cancelled run did.
    const QString storedBefore = storeContents();
    QString shownWhileEditing;
    const int result = runModal(dialog, [&] {
        form.fixedSize->click();
        form.width->setValue(100);
        form.height->setValue(200);
        form.metadata->click();
        // Recorded to prove that the edits reached the controls. Otherwise an unchanged store
        // could simply mean that nothing had been edited.
        shownWhileEditing = form.shown();
        if (how == QLatin1String("cancel")) {
            form.click(QDialogButtonBox::Cancel);
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            // Closing a QDialog's window counts as rejecting it, so all three rows expect the same
            // result.
            dialog.close();
        }
    });

    QCOMPARE(result, int(QDialog::Rejected));
    // The metadata box was clicked once, so it shows the opposite of its default.
    QCOMPARE(shownWhileEditing, shownFor(false, 100, 200, !DefaultMetadata));
    // The whole store is compared, so even one edited value saved on the way out is noticed.
    QCOMPARE(storeContents(), storedBefore);

    // The next opening reloads the stored values; the cancelled edits are gone.
    dialog.Revert();
    QCOMPARE(form.shown(), shownFor(DefaultAutosize, DefaultSize, DefaultSize, DefaultMetadata));
}

void TestPreferences::accessorsReadTheStoreAtEveryCall_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<QVariant>("missing");

    // With its key missing, this accessor answers false although the default is true. The true
    // comes from the value written at construction, not from the accessor; the metadata row below
    // behaves the same way.
    QTest::newRow("autosize") << AutosizeKey << QVariant(false) << QVariant(true) << QVariant(false);
    // A missing size is no size the dialog could have stored: it reads as the default.
    QTest::newRow("height") << HeightKey << QVariant(300) << QVariant(9) << QVariant(DefaultSize);
    QTest::newRow("width") << WidthKey << QVariant(64) << QVariant(2000) << QVariant(DefaultSize);
    QTest::newRow("include metadata")
        << IncludeMetadataKey << QVariant(false) << QVariant(true) << QVariant(false);
    QTest::newRow("fit within") << FitWithinKey << QVariant(8192) << QVariant(2048)
                                << QVariant(DefaultFitWithin);
    QTest::newRow("palette atlas") << PaletteAtlasKey << QVariant(true) << QVariant(false) << QVariant(false);
    QTest::newRow("preview page") << PreviewPageKey << QVariant(true) << QVariant(false) << QVariant(false);
}

void TestPreferences::accessorsReadTheStoreAtEveryCall()
{
    QFETCH(QString, key);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(QVariant, missing);

    // Built before the store is changed, because construction fills in missing keys. The later
    // reads must then come from the store, as the dialog is neither reloaded nor edited in
    // between.
    const Preferences dialog;
    const auto store = openStore();
    store->setValue(key, first);
    QCOMPARE(readThrough(dialog, key), first);
    store->setValue(key, second);
    QCOMPARE(readThrough(dialog, key), second);
    // Removing the key after construction leaves a gap that the existing dialog does not fill,
    // which is the only way to see the accessor's own fallback.
    store->remove(key);
    QCOMPARE(readThrough(dialog, key), missing);
}

void TestPreferences::storedSizesAreKeptInRange_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");

    for (const QString& key : {WidthKey, HeightKey}) {
        // The key goes into each row's name, so the rows for width and height can be told apart in
        // the results and run separately.
        const QByteArray name = key.toLatin1();
        // As a hand-edited file holds them: text, not numbers.
        QTest::newRow((name + ": 100000 reads as 65536").constData())
            << key << QVariant(QStringLiteral("100000")) << 65536;
        // The first value past the limit, to catch a bound that is off by one; 65536 itself has
        // its own row below.
        QTest::newRow((name + ": 65537 reads as 65536").constData()) << key << QVariant(65537) << 65536;
        QTest::newRow((name + ": 7 reads as it is").constData()) << key << QVariant(QStringLiteral("7")) << 7;
        QTest::newRow((name + ": 0 reads as it is").constData()) << key << QVariant(0) << 0;
        // Too small a number is raised to the nearest limit and does not turn into the default of
        // 16.
        QTest::newRow((name + ": negative reads as 0").constData()) << key << QVariant(-40) << 0;
        QTest::newRow((name + ": limits read as they are").constData()) << key << QVariant(65536) << 65536;
        // Converting such text to a number yields 0, which is a valid size here. The failed
        // conversion must therefore be recognized as such to give 16.
        QTest::newRow((name + ": non-number reads as the default").constData())
            << key << QVariant(QStringLiteral("wide")) << DefaultSize;
        QTest::newRow((name + ": empty text reads as the default").constData())
            << key << QVariant(QString()) << DefaultSize;
    }
}

void TestPreferences::storedSizesAreKeptInRange()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(int, read);

    // Stored before the dialog exists, so that both the accessor and the spin box have to cope
    // with the value.
    openStore()->setValue(key, stored);
    Preferences dialog;
    QCOMPARE(readThrough(dialog, key).toInt(), read);
    // The dialog shows what the exporters would use.
    const Form form(dialog);
    // The key selects the box to compare; agreement with the accessor means the user sees the same
    // size that is read for an export.
    QCOMPARE((key == WidthKey ? form.width : form.height)->value(), read);
}

void TestPreferences::storedFitWithinIsAChoice_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");

    QTest::newRow("each choice as it is: 2048") << QVariant(2048) << 2048;
    QTest::newRow("each choice as it is: 8192") << QVariant(8192) << 8192;
    QTest::newRow("each choice as it is: 16384") << QVariant(QStringLiteral("16384")) << 16384;
    // Values are rounded down to a choice: 8192 would exceed the stored 5000, so 4096 is the
    // largest that still fits.
    QTest::newRow("between choices: the one below") << QVariant(5000) << 4096;
    // Nothing lies below 100, so rounding down has no answer and the smallest choice is used.
    QTest::newRow("below every choice: the smallest") << QVariant(100) << 2048;
    QTest::newRow("above every choice: the largest") << QVariant(65536) << 16384;
    // Unreadable text gives the default 4096. Treating it as the number 0 would give 2048, as in
    // the row for values below every choice.
    QTest::newRow("no number: the default") << QVariant(QStringLiteral("huge")) << DefaultFitWithin;
}

void TestPreferences::storedFitWithinIsAChoice()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);

    openStore()->setValue(FitWithinKey, stored);
    Preferences dialog;
    QCOMPARE(dialog.PaletteExportFitWithin(), read);
    // Checks the expected value as well: a row that names a size no longer offered fails here.
    QVERIFY(Preferences::FitWithinChoices().contains(read));
    // The dialog shows what the exporters would use.
    const Form form(dialog);
    QCOMPARE(form.fitWithin->currentText(), QString::number(read));
}

void TestPreferences::okStoresTheExportChoices_data()
{
    QTest::addColumn<int>("fitWithin");
    QTest::addColumn<bool>("atlas");
    QTest::addColumn<bool>("preview");

    QTest::newRow("defaults") << DefaultFitWithin << false << false;
    QTest::newRow("smallest, atlas") << 2048 << true << false;
    QTest::newRow("largest, preview page") << 16384 << false << true;
    // Both switches together with a size that is not the default, to show that the three values
    // are saved independently.
    QTest::newRow("8192, both") << 8192 << true << true;
}

void TestPreferences::okStoresTheExportChoices()
{
    QFETCH(int, fitWithin);
    QFETCH(bool, atlas);
    QFETCH(bool, preview);

    Preferences dialog;
    const Form form(dialog);
    QStringList offered;
    for (int i = 0; i < form.fitWithin->count(); ++i)
        offered << form.fitWithin->itemText(i);
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // macro arguments. The comparison fixes the order of the choices as well as their values.
    QCOMPARE(offered, (QStringList{"2048", "4096", "8192", "16384"}));
    QCOMPARE(form.exportChoices(), QStringLiteral("fit 4096, atlas off, preview off, OK enabled"));

    const int result = runModal(dialog, [&] {
        // On a combo box that is not editable this selects the item with that text and does
        // nothing if there is none, so a row with an unknown size would fail in the comparisons
        // below.
        form.fitWithin->setCurrentText(QString::number(fitWithin));
        // Both switches start unchecked, as the check above established, so a single click turns
        // one on.
        if (atlas)
            form.atlas->click();
        if (preview)
            form.preview->click();
        form.click(QDialogButtonBox::Ok);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The palette sizes and the metadata switch were not touched and must be stored with their
    // defaults.
    QCOMPARE(storeContents(),
             storeOf(DefaultAutosize, DefaultSize, DefaultSize, DefaultMetadata, fitWithin, atlas, preview));
    QCOMPARE(dialog.PaletteExportFitWithin(), fitWithin);
    QCOMPARE(dialog.ExportPaletteAtlas(), atlas);
    QCOMPARE(dialog.ExportPreviewPage(), preview);

    // Reopened, the dialog shows them again.
    dialog.Revert();
    QCOMPARE(form.exportChoices(), QStringLiteral("fit %1, atlas %2, preview %3, OK enabled")
                                       .arg(fitWithin)
                                       .arg(atlas ? "on" : "off")
                                       .arg(preview ? "on" : "off"));
}

void TestPreferences::okNeedsASideOfAFixedSize_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("fixed, both sides") << true << 16 << 16 << true;
    QTest::newRow("fixed, width alone") << true << 16 << 0 << true;
    QTest::newRow("fixed, height alone") << true << 0 << 1 << true;
    // With a fixed size, 0 means that a side is worked out from the other, so 0 by 0 leaves
    // nothing to work from and OK is refused.
    QTest::newRow("fixed, neither side") << true << 0 << 0 << false;
    // Under Auto the two sizes are not used, so the same zeros do not block OK.
    QTest::newRow("auto, neither side") << false << 0 << 0 << true;
}

void TestPreferences::okNeedsASideOfAFixedSize()
{
    QFETCH(bool, fixed);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, okEnabled);

    Preferences dialog;
    const Form form(dialog);
    // The dialog is never run here; OK must follow the controls on every change, so its state is
    // read directly after each one.
    QPushButton* ok = form.buttons->button(QDialogButtonBox::Ok);
    (fixed ? form.fixedSize : form.autoSize)->click();
    form.width->setValue(width);
    form.height->setValue(height);
    QCOMPARE(ok->isEnabled(), okEnabled);
    // Choosing the other way of sizing, or giving a side, always allows OK again.
    form.autoSize->click();
    QVERIFY(ok->isEnabled());
    form.fixedSize->click();
    // Switching modes keeps the sizes, so the row's own values decide again: 0 by 0 is refused,
    // while 16 by 0 and 0 by 1 are allowed.
    QCOMPARE(ok->isEnabled(), width != 0 || height != 0);
    // One side is enough, so this must allow OK whatever the height is.
    form.width->setValue(1);
    QVERIFY(ok->isEnabled());

    // A store holding no size at all opens with OK refused too, until a side is given.
    openStore()->setValue(AutosizeKey, false);
    // These writes go past the controls, which still show a width of 1 with OK enabled. The
    // refusal checked below can therefore only come from Revert() loading the zeros.
    openStore()->setValue(WidthKey, 0);
    openStore()->setValue(HeightKey, 0);
    dialog.Revert();
    QVERIFY(!ok->isEnabled());
}

void TestPreferences::windowIsNotResizable()
{
    Preferences dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tintwerk Preferences"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.size(), dialog.minimumSize());
    const QSize size = dialog.size();
    // With equal minimum and maximum sizes, Qt clamps the request back to the only size allowed,
    // so the larger size must have no effect.
    dialog.resize(size + QSize(200, 100));
    QCOMPARE(dialog.size(), size);
}

void TestPreferences::textsFit()
{
    Preferences dialog;
    dialog.show();
    // The texts are measured after the window is exposed, when the layout has given the controls
    // their final sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList clipped = clippedTexts(dialog);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

// One row for each named control. form() uses only the width and height of the geometry, as the
// least room the control must get, so a layout is free to move it. Controls without a caption
// expect an empty text.
void TestPreferences::form_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    const QString box = QStringLiteral("groupBox");
    QTest::newRow("groupBox") << "groupBox"
                              << "QGroupBox"
                              << "Preferences" << QRect(10, 10, 421, 201) << "Palette Format";
    QTest::newRow("paletteAutoSize") << "paletteAutoSize"
                                     << "QRadioButton" << box << QRect(30, 30, 81, 20) << "Auto";
    // The text is what the reader sees: form() passes labels through visibleText(), so markup in
    // the label does not belong in the row.
    QTest::newRow("label_2") << "label_2"
                             << "QLabel" << box << QRect(140, 30, 271, 41)
                             << "Auto chooses the smallest 16 x [power of 2] that will contain your palette, "
                                "wider when it would pass the size to fit within.";
    QTest::newRow("paletteFixedSize") << "paletteFixedSize"
                                      << "QRadioButton" << box << QRect(30, 70, 100, 20) << "Fixed Size";
    QTest::newRow("widthLabel") << "widthLabel"
                                << "QLabel" << box << QRect(120, 70, 59, 21) << "Width:";
    QTest::newRow("paletteWidth") << "paletteWidth"
                                  << "QSpinBox" << box << QRect(190, 70, 71, 22) << "";
    QTest::newRow("heightLabel") << "heightLabel"
                                 << "QLabel" << box << QRect(260, 70, 59, 21) << "Height:";
    QTest::newRow("paletteHeight") << "paletteHeight"
                                   << "QSpinBox" << box << QRect(330, 70, 71, 22) << "";
    QTest::newRow("fitWithinLabel") << "fitWithinLabel"
                                    << "QLabel" << box << QRect(0, 0, 40, 16) << "Fit within:";
    QTest::newRow("paletteFitWithin") << "paletteFitWithin"
                                      << "QComboBox" << box << QRect(0, 0, 71, 20) << "";
    QTest::newRow("fitWithinUnit") << "fitWithinUnit"
                                   << "QLabel" << box << QRect(0, 0, 40, 16) << "pixels on a side";
    QTest::newRow("includeMetadata") << "includeMetadata"
                                     << "QCheckBox" << box << QRect(50, 110, 141, 20) << "Include Metadata";
    QTest::newRow("label") << "label"
                           << "QLabel" << box << QRect(30, 140, 371, 61)
                           << "Note: Metadata uses extra space in your palette to make it possible for "
                              "Tintwerk to reopen your palettes after export.";
    QTest::newRow("exportAllBox") << "exportAllBox"
                                  << "QGroupBox"
                                  << "Preferences" << QRect(0, 0, 341, 60)
                                  << "Export Index Images and Palettes";
    QTest::newRow("exportPaletteAtlas") << "exportPaletteAtlas"
                                        << "QCheckBox"
                                        << "exportAllBox" << QRect(0, 0, 141, 20)
                                        << "Also write the palette atlas (Variants_pHASH.png and .json)";
    QTest::newRow("exportPreviewPage")
        << "exportPreviewPage"
        << "QCheckBox"
        << "exportAllBox" << QRect(0, 0, 141, 20) << "Also write the preview page (Preview_pHASH.html)";
    QTest::newRow("buttonBox") << "buttonBox"
                               << "QDialogButtonBox"
                               << "Preferences" << QRect(90, 210, 341, 32) << "";
}

void TestPreferences::form()
{
    QFETCH(QString, objectName);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    Preferences dialog;
    const auto* widget = dialog.findChild<QWidget*>(objectName);
    QVERIFY(widget);
    // The meta object names the widget's actual class, so a subclass put in place of the plain Qt
    // widget would fail here, although findChild() would accept it.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    // The layout gives every control at least its designed room, more where its text needs it.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(widget->width() >= geometry.width() && widget->height() >= geometry.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(widget->width()).arg(widget->height())));

    // Stays empty for spin boxes, the combo box and the button box, which have no caption; their
    // rows expect exactly that. Check boxes and radio buttons share the button branch.
    QString shownText;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        shownText = visibleText(*label);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        shownText = button->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        shownText = group->title();
    }
    QCOMPARE(shownText, text);
}

void TestPreferences::labels_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("richText");

    // The flags are combined into an int because the column is declared as int; labels() converts
    // the label's alignment in the same way.
    const int leftTop = Qt::AlignLeft | Qt::AlignTop;
    const int rightCentered = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("label_2") << "label_2" << leftTop << true << true;
    QTest::newRow("widthLabel") << "widthLabel" << rightCentered << false << false;
    QTest::newRow("heightLabel") << "heightLabel" << rightCentered << false << false;
    QTest::newRow("label") << "label" << leftTop << true << true;
}

void TestPreferences::labels()
{
    QFETCH(QString, objectName);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(bool, richText);

    Preferences dialog;
    const auto* label = dialog.findChild<QLabel*>(objectName);
    QVERIFY(label);
    QCOMPARE(int(label->alignment()), alignment);
    QCOMPARE(label->wordWrap(), wordWrap);
    // Only one direction is checked: a label expected to be plain is not held to a particular text
    // format.
    if (richText) {
        QCOMPARE(label->textFormat(), Qt::RichText);
    }
}

void TestPreferences::noteStartsInBold()
{
    Preferences dialog;
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(label);
    // Rendering the text first lets the test look at the resulting font, so it does not depend on
    // which tags make the note bold.
    QTextDocument document;
    document.setHtml(label->text());

    // A found cursor's format is that of the last character it covers.
    const QTextCursor note = document.find(QStringLiteral("Note:"));
    QVERIFY(!note.isNull());
    QVERIFY(note.charFormat().font().bold());
    // Starts directly after the bold word, so it also shows that the bold ends there and does not
    // run on through the note.
    const QTextCursor rest = document.find(QStringLiteral("Metadata uses"));
    QVERIFY(!rest.isNull());
    QVERIFY(!rest.charFormat().font().bold());
}

void TestPreferences::spinBoxRange_data()
{
    QTest::addColumn<QString>("objectName");

    QTest::newRow("width") << "paletteWidth";
    QTest::newRow("height") << "paletteHeight";
}

void TestPreferences::spinBoxRange()
{
    QFETCH(QString, objectName);

    Preferences dialog;
    auto* spinBox = dialog.findChild<QSpinBox*>(objectName);
    QVERIFY(spinBox);
    // The command line's range, 1 to 65536, and 0 for the side worked out from the other.
    QCOMPARE(spinBox->minimum(), 0);
    QCOMPARE(spinBox->maximum(), 65536);
    // A spin box displays this text in place of the number at its minimum, so it stands for 0 only
    // as long as the minimum is 0.
    QCOMPARE(spinBox->specialValueText(), QStringLiteral("As needed"));
    spinBox->setValue(0);
    // Reads the text actually displayed, which confirms that the special text takes the place of
    // "0".
    QCOMPARE(spinBox->text(), QStringLiteral("As needed"));
}

void TestPreferences::buttonBoxOffersOkAndCancel()
{
    Preferences dialog;
    const Form form(dialog);
    QCOMPARE(form.buttons->orientation(), Qt::Horizontal);
    // The complete set is compared, so an added button fails as well as a missing one.
    // Form::click() relies on these two being present.
    QCOMPARE(form.buttons->standardButtons(),
             QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

// Creates the application object before any widget is built and runs the class above; the
// generated moc code must follow because the class is defined in this source file.
QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
