/*
 * Appends widgets to a row in bundles and removes them again, working directly on the row's
 * layout. The current bundle and its fill are cached between calls to add(), which looks them up
 * in the layout when the cache is empty. clear() and keepFirst() reset that cache, since they may
 * delete the bundle it points to.
 */
#include "widgets/WidgetRowFill.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QWidget>

// isHidden() is the row's own flag, so a row that is merely inside a hidden parent still counts as
// not hidden and gets show() at the end.
WidgetRowFill::WidgetRowFill(QWidget* row)
    : row(row), rowLayout(qobject_cast<QBoxLayout*>(row->layout())), wasHidden(row->isHidden())
{
    Q_ASSERT(rowLayout);
    row->hide();
}

WidgetRowFill::~WidgetRowFill()
{
    if (!wasHidden)
        row->show();
}

void WidgetRowFill::add(QWidget* widget)
{
    if (!bundle)
        findLastBundle();
    if (!bundle || inBundle == bundleSize) {
        if (bundle) {
            // Polish and layout requests of the bundle just completed; delivered now, while
            // the queue is short, they cost nothing, and they would be delivered later anyway.
            QCoreApplication::sendPostedEvents();
        }
        bundle = new QWidget;
        auto* bundleLayout = new QHBoxLayout(bundle);
        bundleLayout->setSpacing(rowLayout->spacing());
        bundleLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(bundle);
        inBundle = 0;
    }
    bundle->layout()->addWidget(widget);
    ++inBundle;
    // Spare room is shared by the widgets, as in one flat row, not by the bundles.
    rowLayout->setStretchFactor(bundle, inBundle);
}

void WidgetRowFill::clear()
{
    // takeAt() passes ownership of the item to the caller but leaves its widget alone, so both are
    // deleted; a bundle takes its child widgets with it.
    while (QLayoutItem* item = rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bundle = nullptr;
    inBundle = 0;
}

void WidgetRowFill::keepFirst(int count)
{
    int seen = 0;
    for (int b = 0; b < rowLayout->count();) {
        QWidget* each = rowLayout->itemAt(b)->widget();
        QLayout* eachLayout = each ? each->layout() : nullptr;
        const int held = eachLayout ? eachLayout->count() : 0;
        // With bundles of 64, 64 and 22 and a count of 100, this gives 64, 36 and 0.
        const int keep = qBound(0, count - seen, held);
        seen += held;
        if (keep == 0) {
            delete rowLayout->takeAt(b);
            delete each;
            // The next bundle has moved down to index b, so b stays.
            continue;
        }
        // Going backwards keeps the remaining indexes valid.
        for (int w = held - 1; w >= keep; --w) {
            QLayoutItem* item = eachLayout->takeAt(w);
            delete item->widget();
            delete item;
        }
        rowLayout->setStretchFactor(each, keep);
        ++b;
    }
    // The next add() finds the last bundle again and fills its free places.
    bundle = nullptr;
    inBundle = 0;
}

void WidgetRowFill::findLastBundle()
{
    const int count = rowLayout->count();
    QWidget* last = count > 0 ? rowLayout->itemAt(count - 1)->widget() : nullptr;
    // Leaves bundle null, so add() starts a new one.
    if (!last || !last->layout())
        return;
    bundle = last;
    inBundle = last->layout()->count();
}
