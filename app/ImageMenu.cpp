/*
 * Keeps a menu of mutually exclusive entries, each holding its file's path as data, and announces
 * a choice by signal. Filling the menu rebuilds the entries and their labels from one list.
 * Stepping triggers the neighbouring entry, so it reaches imageChosen the same way a click does.
 * Paths are read back from the action group while labels sit in a separate list, so the two must
 * keep the same order.
 */
#include "app/ImageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHash>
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
    // Clearing deletes only actions the menu owns, so the two step actions, owned by the window,
    // survive to be added again. The entries belong to the group and go with it.
    menu->clear();
    delete group;

    group = new QActionGroup(this);
    group->setExclusive(true);
    connect(group, &QActionGroup::triggered, this,
            [this](QAction* action) { emit imageChosen(action->data().toString()); });

    names = distinctNames(fileNames);
    for (int i = 0; i < fileNames.size(); ++i) {
        // The entry carries the key of the image it shows; its text is only for the eye, and a
        // "&" in a file name must not turn into a mnemonic.
        auto* action = new QAction(QString(names[i]).replace(QLatin1Char('&'), QLatin1String("&&")), group);
        action->setData(fileNames[i]);
        action->setToolTip(QDir::toNativeSeparators(fileNames[i]));
        action->setCheckable(true);
        // Checking an entry from code does not emit triggered, so a rebuild announces no choice.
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
    // With no entry checked, indexOf gives -1, which is taken as the first entry.
    const int shown = std::max(0, int(all.indexOf(group->checkedAction())));
    // Adding the size keeps the index from going negative: with 3 entries, a step of -1 from entry
    // 0 gives (0 - 1 + 3) % 3 = 2.
    all[(shown + step + all.size()) % all.size()]->trigger();
}

QString ImageMenu::shownName(const QString& fileName) const
{
    return names.value(fileNames().indexOf(fileName));
}

QStringList ImageMenu::distinctNames(const QStringList& fileNames)
{
    QHash<QString, QList<int>> byName;
    QStringList result;
    for (int i = 0; i < fileNames.size(); ++i) {
        result << QFileInfo(fileNames[i]).fileName();
        byName[result.last()] << i;
    }
    for (const QList<int>& same : qAsConst(byName)) {
        if (same.size() < 2)
            continue;
        // Folders from the innermost outwards; a name made from the folder as a renamed file
        // ("sprite (b).png") could be mistaken for a real file of that name.
        QList<QStringList> folders;
        int deepest = 0;
        for (int i : same) {
            folders << QDir::fromNativeSeparators(QFileInfo(fileNames[i]).path()).split(QLatin1Char('/'));
            deepest = std::max(deepest, int(folders.last().size()));
        }
        for (int depth = 1; depth <= deepest; ++depth) {
            QStringList suffixes;
            for (const QStringList& parts : folders)
                suffixes << QDir::toNativeSeparators(
                    parts.mid(std::max(0, int(parts.size()) - depth)).join(QLatin1Char('/')));
            // Two equal suffixes send the search one folder further out: for /a/x/s.png and
            // /b/x/s.png, depth 1 gives "x" twice, depth 2 gives "a/x" and "b/x". The deepest
            // level is accepted even with duplicates, so a path listed twice still gets a name.
            if (suffixes.removeDuplicates() > 0 && depth < deepest)
                continue;
            for (int k = 0; k < same.size(); ++k) {
                const QStringList& parts = folders[k];
                const QString suffix =
                    parts.mid(std::max(0, int(parts.size()) - depth)).join(QLatin1Char('/'));
                result[same[k]] += QStringLiteral(" \u2014 ") + QDir::toNativeSeparators(suffix);
            }
            break;
        }
    }
    return result;
}
