#pragma once

#include <QObject>

#include <memory>
#include <vector>

class Palette;
class PaletteGroup;
class PaletteGroupView;
class QWidget;

/// The color group strip: one PaletteGroupView per group of a palette, in group order, numbered
/// from 1, in a row that scrolls inside the window. It shows groups and reports clicks; it never
/// changes them.
class PaletteGroupStrip : public QObject
{
    Q_OBJECT

public:
    /// Fills `row`, a widget with a box layout whose last item is a stretch.
    explicit PaletteGroupStrip(QWidget* row);

    /// Shows the palette's groups. The views there are show the new groups (a regrouping keeps
    /// most of them); only the difference in count is made or deleted.
    void showGroups(const Palette& palette);
    /// Deletes every view.
    void clear();
    /// The views, in group order.
    const std::vector<PaletteGroupView*>& views() const { return groupViews; }
    /// The view showing the group, or nullptr.
    PaletteGroupView* viewOf(const std::shared_ptr<PaletteGroup>& group) const;
    /// Marks the view as the edited one (nullptr: none).
    void setSelectedView(PaletteGroupView* view);
    /// Shows the group again in its view (its recipe changed).
    void refreshGroup(const std::shared_ptr<PaletteGroup>& group);

signals:
    void groupClicked(PaletteGroupView* view);

private:
    QWidget* row;
    std::vector<PaletteGroupView*> groupViews;
};
