#include "app/ImageMenu.h"

#include "recolorset/RecolorSetNames.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QWidget>

ImageMenu::ImageMenu(QMenu* menu, QWidget* window) : QObject(window), menu(menu)
{
    nextImage = new QAction(tr("Next Image"), window);
    nextImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(nextImage, &QAction::triggered, this, [this] { showNeighbourImage(1); });
    previousImage = new QAction(tr("Previous Image"), window);
    previousImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previousImage, &QAction::triggered, this, [this] { showNeighbourImage(-1); });
    window->addActions({nextImage, previousImage});
}

void ImageMenu::setImages(const QStringList& fileNames, const QString& shown)
{
    menu->clear();
    delete group;

    group = new QActionGroup(this);
    group->setExclusive(true);
    connect(group, &QActionGroup::triggered, this,
            [this](QAction* action) { emit imageChosen(action->data().toString()); });

    // The names the exports give the images' files, so that what the menu shows is what the
    // folder will hold: the file name, or for a second file of the same name the name made
    // distinct by its folder.
    const QStringList bases = RecolorSetNames::distinctBaseNames(fileNames);
    for (int i = 0; i < fileNames.size(); ++i) {
        // The entry carries the key of the image it shows; its text is only for the eye, and a
        // "&" in a file name must not turn into a mnemonic.
        auto* action = new QAction(
            QString(bases[i] + QStringLiteral(".png")).replace(QLatin1Char('&'), QLatin1String("&&")), group);
        action->setData(fileNames[i]);
        action->setToolTip(QDir::toNativeSeparators(fileNames[i]));
        action->setCheckable(true);
        action->setChecked(fileNames[i] == shown);
        menu->addAction(action);
    }
    menu->setToolTipsVisible(true);
    if (fileNames.size() > 1) {
        menu->addSeparator();
        menu->addAction(nextImage);
        menu->addAction(previousImage);
    }
    nextImage->setEnabled(fileNames.size() > 1);
    previousImage->setEnabled(fileNames.size() > 1);
}

QList<QAction*> ImageMenu::entries() const
{
    return group ? group->actions() : QList<QAction*>();
}

QStringList ImageMenu::fileNames() const
{
    QStringList names;
    for (const QAction* entry : entries())
        names << entry->data().toString();
    return names;
}

void ImageMenu::showNeighbourImage(int step)
{
    const QList<QAction*> all = entries();
    if (all.size() < 2)
        return;
    const int shown = std::max(0, int(all.indexOf(group->checkedAction())));
    all[(shown + step + all.size()) % all.size()]->trigger();
}
