/*
 * Keeps a row of tabs in step with a list of variant names and turns the user's actions on the
 * tabs into signals. setVariants() is the way in: it reshapes the tabs silently and records which
 * one is current. From then on the handlers compare QTabBar's signals with that record, which
 * keeps a reordering from being reported as a choice.
 */
#include "widgets/VariantBar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

VariantBar::VariantBar(QWidget* parent) : QWidget(parent)
{
    tabBar = new QTabBar(this);
    tabBar->setObjectName(QStringLiteral("variantTabs"));
    tabBar->setMovable(true);
    tabBar->setExpanding(false);
    tabBar->setDocumentMode(true);
    tabBar->setContextMenuPolicy(Qt::CustomContextMenu);
    newButton = new QToolButton(this);
    newButton->setObjectName(QStringLiteral("newVariantButton"));
    newButton->setText(QStringLiteral("+"));
    newButton->setToolTip(tr("New variant: a copy of the shown one"));
    newButton->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tabBar);
    layout->addWidget(newButton);
    layout->addStretch(1);

    // A moved tab that is current stays current under its new index, and QTabBar reports that
    // as a change of the current tab after the move: only a tab other than the shown variant's
    // is a choice.
    connect(tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (rebuilding || index < 0 || index == current)
            return;
        current = index;
        emit variantChosen(index);
    });
    connect(tabBar, &QTabBar::tabMoved, this, [this](int from, int to) {
        if (rebuilding)
            return;
        // Follows the shown variant through the move. With current at 2, moving tab 0 to 3 shifts
        // it left to 1; moving tab 3 to 0 shifts it right to 3.
        if (current == from)
            current = to;
        else if (from < current && current <= to)
            --current;
        else if (to <= current && current < from)
            ++current;
        emit variantMoved(from, to);
    });
    connect(tabBar, &QTabBar::tabBarDoubleClicked, this, [this](int index) {
        // A double click beside the tabs comes with index -1.
        if (index >= 0)
            emit renameRequested(index);
    });
    connect(tabBar, &QWidget::customContextMenuRequested, this, &VariantBar::showTabMenu);
    connect(newButton, &QToolButton::clicked, this, &VariantBar::newRequested);
}

void VariantBar::setVariants(const QStringList& names, int shown)
{
    rebuilding = true;
    const QSignalBlocker blocker(tabBar);
    // Surplus tabs go from the end and the rest are renamed in place, so the tabs need no
    // rebuilding when only names change.
    while (tabBar->count() > names.size())
        tabBar->removeTab(tabBar->count() - 1);
    for (int i = 0; i < names.size(); ++i) {
        if (i < tabBar->count())
            tabBar->setTabText(i, names[i]);
        else
            tabBar->addTab(names[i]);
    }
    tabBar->setCurrentIndex(shown);
    // Read back instead of copying the argument, since QTabBar ignores an index out of range; with
    // no tabs this is -1.
    current = tabBar->currentIndex();
    rebuilding = false;
}

QStringList VariantBar::names() const
{
    QStringList list;
    for (int i = 0; i < tabBar->count(); ++i)
        list << tabBar->tabText(i);
    return list;
}

int VariantBar::shown() const
{
    return tabBar->currentIndex();
}

void VariantBar::showTabMenu(const QPoint& position)
{
    const int index = tabBar->tabAt(position);
    if (index < 0)
        return;
    QMenu menu(this);
    QAction* rename = menu.addAction(tr("Rename..."));
    QAction* remove = menu.addAction(tr("Delete"));
    // The last variant cannot be deleted from here.
    remove->setEnabled(tabBar->count() > 1);
    // Blocks until the menu closes and gives null if it was dismissed, which matches neither
    // action, so nothing is emitted.
    QAction* chosen = menu.exec(tabBar->mapToGlobal(position));
    if (chosen == rename)
        emit renameRequested(index);
    else if (chosen == remove)
        emit deleteRequested(index);
}
