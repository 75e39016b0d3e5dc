#pragma once

class QBoxLayout;
class QWidget;

/// Fills or empties a row of widgets (a widget with a horizontal box layout) in bulk: the row
/// is laid out once, however many widgets it takes.
///
/// Three costs of Qt grow with the square of the count when thousands of widgets go straight
/// into one visible layout: every widget added to a shown parent is shown, and laid out, on its
/// own; every repaint of a widget walks all the siblings stacked above it; and every event
/// posted to a new widget is first compared with all events still waiting. So the row stays
/// hidden while this object lives, the widgets go into bundles of a few dozen (the row holds
/// the bundles, each bundle its widgets, spaced as the row is), and the events that widgets
/// post about themselves are delivered after each bundle rather than piling up.
class WidgetRowFill
{
public:
    /// Hides \a row, which must have a QBoxLayout, for as long as this object lives.
    explicit WidgetRowFill(QWidget* row);
    /// Shows the row again unless it was hidden before.
    ~WidgetRowFill();

    WidgetRowFill(const WidgetRowFill&) = delete;
    WidgetRowFill& operator=(const WidgetRowFill&) = delete;

    /// Appends \a widget after the row's present widgets; its bundle (the row's last one while
    /// it has room) becomes its parent.
    void add(QWidget* widget);
    /// Deletes every widget of the row, and the bundles that held them.
    void clear();
    /// Deletes every widget after the first \a count, and the bundles left empty.
    void keepFirst(int count);

    /// How many widgets a bundle holds at most.
    static constexpr int bundleSize = 64;

private:
    // The row's last bundle and its widget count, or null when the row is empty.
    void findLastBundle();

    QWidget* row;
    QBoxLayout* rowLayout;
    bool wasHidden;
    QWidget* bundle = nullptr;
    int inBundle = 0;
};
