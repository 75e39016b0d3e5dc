#pragma once

#include <QWidget>

#include <memory>

class ClickableSwatch;
class PaletteGroup;

namespace Ui {
class PaletteGroupView;
}

/// A framed pair of swatches for one color group: the group's original centroid above its
/// recolor centroid. Clicking either swatch reports the view; the frame is drawn yellow
/// while the view is selected and black otherwise. The view keeps its group alive.
class PaletteGroupView : public QWidget
{
    Q_OBJECT

public:
    /// Shows \a group, unselected. An empty handle leaves both swatches unpainted.
    explicit PaletteGroupView(std::shared_ptr<PaletteGroup> group, QWidget* parent = nullptr);
    ~PaletteGroupView() override;

    /// Holds \a group instead of the current one and repaints the swatches from it. An empty
    /// handle releases the current group and leaves the swatches as they are.
    void SetPaletteGroup(std::shared_ptr<PaletteGroup> group);
    /// The group shown, or an empty handle.
    std::shared_ptr<PaletteGroup> GetPaletteGroup() const;

    /// Marks the view as selected (yellow frame) or not (black frame) and repaints the
    /// swatches.
    void setSelected(bool selected);
    /// Whether the view is marked as selected.
    bool selected() const { return groupSelected; }

    /// Repaints both swatches from the centroids the group currently holds and brings the
    /// tooltip up to date; does nothing without a group.
    void updateSwatchColors();

    /// The group's number as the user counts them (from 1), shown in the tooltip; 0, the
    /// initial value, leaves the number out.
    void setGroupNumber(int number);
    int groupNumber() const { return number; }

signals:
    /// Emitted when either swatch is clicked, after the swatch's own signal below.
    void paletteGroupClicked(PaletteGroupView* view);
    /// Emitted when the upper (original color) swatch is clicked.
    void paletteGroupControlClicked(PaletteGroupView* view);
    /// Emitted when the lower (recolor) swatch is clicked.
    void paletteGroupShiftedClicked(PaletteGroupView* view);

private slots:
    void swatchClicked(ClickableSwatch* swatch);

private:
    void paintSwatch(ClickableSwatch* swatch, const QColor& color);
    void updateToolTip();

    std::unique_ptr<Ui::PaletteGroupView> ui;
    std::shared_ptr<PaletteGroup> paletteGroup;
    bool groupSelected = false;
    int number = 0;
};
