#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

/// The labels and buttons of a shown dialog whose text does not fit the room the dialog gives
/// them, each as "name: needs W x H, has W x H"; empty when every text fits. Asks the widgets
/// what they need rather than comparing rendered pixels, so it holds for any font.
inline QStringList clippedTexts(const QWidget& dialog)
{
    QStringList clipped;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if ((!label && !button) || !widget->isVisible())
            continue;
        if (label && label->text().isEmpty())
            continue;
        QSize needs = widget->sizeHint();
        // A word-wrapped text may take more lines instead of more width.
        if (label && label->wordWrap())
            needs = QSize(0, label->heightForWidth(label->width()));
        if (needs.width() > widget->width() || needs.height() > widget->height()) {
            clipped << QStringLiteral("%1: needs %2 x %3, has %4 x %5")
                           .arg(widget->objectName())
                           .arg(needs.width())
                           .arg(needs.height())
                           .arg(widget->width())
                           .arg(widget->height());
        }
    }
    return clipped;
}
