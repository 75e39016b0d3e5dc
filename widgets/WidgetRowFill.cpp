#include "widgets/WidgetRowFill.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QWidget>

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
    while (QLayoutItem* item = rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bundle = nullptr;
    inBundle = 0;
}
