#include "app/ImageMenu.h"

#include <QAction>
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
    menu = new QMenu(window.get());
    images = new ImageMenu(menu, window.get());
}

void TestImageMenu::cleanup()
{
    window.reset();
}

QStringList TestImageMenu::entryTexts() const
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isCheckable())
            texts << action->text();
    return texts;
}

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
    int checked = -1;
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
    QSignalSpy chosen(images, &ImageMenu::imageChosen);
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
    images->showNeighbourImage(1);
    QCOMPARE(chosen.count(), 0);
    images->setImages({QStringLiteral("a.png"), QStringLiteral("b.png")}, QStringLiteral("a.png"));
    QVERIFY(step("Next Image")->isEnabled());
}

QTEST_MAIN(TestImageMenu)
#include "tst_imagemenu.moc"
