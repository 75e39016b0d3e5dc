/*
 * Checks how an ImageMenu lists a set of images in a QMenu, steps through them and gives files of
 * one name distinct labels. A test hands setImages() a file list and the shown file, then reads
 * back the action texts, the check marks or the imageChosen signal. The stepping commands are
 * looked up on the window, since the menu leaves them out when there is a single image. Paths are
 * plain strings here and no image file is created.
 */
#include "app/ImageMenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

class TestImageMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entriesNameTheExportedFiles();
    void stepsGoRoundFromTheShownImage_data();
    void stepsGoRoundFromTheShownImage();
    void stepsNeedTwoImages();
    void namesTellFoldersApart_data();
    void namesTellFoldersApart();

private:
    QStringList entryTexts() const;
    QAction* step(const char* text) const;

    std::unique_ptr<QWidget> window;
    QMenu* menu = nullptr;
    ImageMenu* images = nullptr;
};

void TestImageMenu::init()
{
    window = std::make_unique<QWidget>();
    // The menu is a child of the widget, so the raw pointer is good for as long as the widget
    // lives.
    menu = new QMenu(window.get());
    images = new ImageMenu(menu, window.get());
}

void TestImageMenu::cleanup()
{
    // Takes the menu down with its parent widget. The raw pointers dangle from here until init()
    // assigns them again before the next test.
    window.reset();
}

// Being checkable is what tells an image entry from the stepping commands, which can sit in the
// same menu.
QStringList TestImageMenu::entryTexts() const
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isCheckable())
            texts << action->text();
    return texts;
}

// Matches the exact text among the window's actions. An unknown text ends the program through
// qFatal, so callers use the result without a null check.
QAction* TestImageMenu::step(const char* text) const
{
    for (QAction* action : window->actions())
        if (action->text() == QLatin1String(text))
            return action;
    qFatal("no action %s", text);
}

void TestImageMenu::entriesNameTheExportedFiles()
{
    const QStringList files = {QStringLiteral("/art/a/hero.png"), QStringLiteral("/art/b/hero.png"),
                               QStringLiteral("/art/fire&ice.png")};
    images->setImages(files, files[1]);
    QCOMPARE(images->fileNames(), files);
    const QStringList texts = entryTexts();
    QCOMPARE(texts.size(), 3);
    // Two files of one name are told apart; a "&" stays a character, not a mnemonic.
    QVERIFY(texts[0] != texts[1]);
    QCOMPARE(texts[2], QStringLiteral("fire&&ice.png"));
    // Stays -1 when no entry is checked, which fails the comparison just as a wrong index does.
    int checked = -1;
    // The image entries are expected first and in file order, so index i of the menu stands for
    // files[i].
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < 3; ++i)
        if (actions[i]->isChecked())
            checked = i;
    QCOMPARE(checked, 1);
    QVERIFY(menu->actions().contains(step("Next Image")));
}

void TestImageMenu::stepsGoRoundFromTheShownImage_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // With three files, 2 + 1 goes round to 0 and 0 - 1 goes round to 2.
    QTest::newRow("next") << 0 << 1 << 1;
    QTest::newRow("next from the last") << 2 << 1 << 0;
    QTest::newRow("previous from the first") << 0 << -1 << 2;
}

void TestImageMenu::stepsGoRoundFromTheShownImage()
{
    QFETCH(int, shown);
    QFETCH(int, step);
    QFETCH(int, expected);
    const QStringList files = {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
    images->setImages(files, files[shown]);
    // Starts listening after setImages(), so the count covers the triggered step alone.
    QSignalSpy chosen(images, &ImageMenu::imageChosen);
    // The local int named step hides the method, hence this->.
    this->step(step > 0 ? "Next Image" : "Previous Image")->trigger();
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), files[expected]);
}

void TestImageMenu::stepsNeedTwoImages()
{
    images->setImages({QStringLiteral("a.png")}, QStringLiteral("a.png"));
    QVERIFY(!step("Next Image")->isEnabled());
    QVERIFY(!step("Previous Image")->isEnabled());
    QVERIFY(!menu->actions().contains(step("Next Image")));
    QSignalSpy chosen(images, &ImageMenu::imageChosen);
    // Calls past the disabled action: the method itself has to ignore a step when there is one
    // image.
    images->showNeighbourImage(1);
    QCOMPARE(chosen.count(), 0);
    // A second setImages() on the same object must enable the commands again.
    images->setImages({QStringLiteral("a.png"), QStringLiteral("b.png")}, QStringLiteral("a.png"));
    QVERIFY(step("Next Image")->isEnabled());
}

void TestImageMenu::namesTellFoldersApart_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    const QString dash = QStringLiteral(" \u2014 ");
    // Folder parts are shown with the platform's separators, so the expected names pass through
    // the same conversion.
    auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    QTest::newRow("one name each") << QStringList{"/art/a/hero.png", "/art/b/villain.png"}
                                   << QStringList{"hero.png", "villain.png"};
    // A real "sprite (b).png" must not be mistaken for a renamed "sprite.png".
    QTest::newRow("name like a renamed one")
        << QStringList{"/art/a/sprite.png", "/art/b/sprite.png", "/art/c/sprite (b).png"}
        << QStringList{"sprite.png" + dash + "a", "sprite.png" + dash + "b", "sprite (b).png"};
    // Both nearest folders are "same", so the label takes one folder more: "a/same" against
    // "b/same".
    QTest::newRow("first folders alike")
        << QStringList{"/x/a/same/hero.png", "/x/b/same/hero.png", "/x/solo.png"}
        << QStringList{"hero.png" + dash + native("a/same"), "hero.png" + dash + native("b/same"),
                       "solo.png"};
    // The first path has no further folder to add and keeps its leading slash, which sets "/same"
    // apart from "x/same".
    QTest::newRow("one folder inside the other")
        << QStringList{"/same/hero.png", "/x/same/hero.png"}
        << QStringList{"hero.png" + dash + native("/same"), "hero.png" + dash + native("x/same")};
}

void TestImageMenu::namesTellFoldersApart()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QCOMPARE(ImageMenu::distinctNames(files), names);
    images->setImages(files, files[0]);
    // The lookup by path must agree with distinctNames(), and an unlisted path gives an empty
    // name.
    QCOMPARE(images->shownName(files[1]), names[1]);
    QVERIFY(images->shownName(QStringLiteral("/not/listed.png")).isEmpty());
}

QTEST_MAIN(TestImageMenu)
#include "tst_imagemenu.moc"
