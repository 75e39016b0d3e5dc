#pragma once

#include <QStringList>
#include <QWidget>

class QTabBar;
class QToolButton;

/// The recolor variants of the open set as a row of tabs: a click shows a variant, a drag
/// reorders, a double click renames, the tab's context menu renames or deletes, and the button
/// beside the tabs asks for a new variant. The bar only reports what the user asked for; the
/// window changes the set and then gives the bar the variants as they are.
class VariantBar : public QWidget
{
    Q_OBJECT

public:
    explicit VariantBar(QWidget* parent = nullptr);

    /// Shows these variants with this one current, without reporting anything.
    void setVariants(const QStringList& names, int shown);

    QStringList names() const;
    int shown() const;
    /// The tabs themselves, for finding where a tab lies.
    QTabBar* tabs() const { return tabBar; }

signals:
    void variantChosen(int variant);
    void variantMoved(int from, int to);
    void renameRequested(int variant);
    void deleteRequested(int variant);
    void newRequested();

private:
    void showTabMenu(const QPoint& position);

    QTabBar* tabBar = nullptr;
    QToolButton* newButton = nullptr;
    // Set while the bar itself changes its tabs, so that QTabBar's own signals are not taken for
    // the user's.
    bool rebuilding = false;
    // The tab of the shown variant, as the bar was last told or the user's moves took it.
    int current = -1;
};
