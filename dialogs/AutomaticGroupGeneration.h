#pragma once

#include "model/ColorClustering.h"

#include <QDialog>

#include <memory>

namespace Ui {
class AutomaticGroupGeneration;
}

/// The dialog in which the artist asks for automatic grouping: how many groups, how strongly hue,
/// saturation and value count, and whether CIE color metrics are used.
///
/// The dialog only keeps the clustering settings its controls show (settings()) and asks for a
/// regrouping through generateGroups(); the main window regroups with those settings, keeps a
/// backup and restores it when the dialog is rejected. The window keeps one instance, so the
/// controls and the settings keep their state from one opening to the next.
class AutomaticGroupGeneration : public QDialog
{
    Q_OBJECT

public:
    /// A dialog showing the default settings.
    explicit AutomaticGroupGeneration(QWidget* parent = nullptr);
    /// A dialog showing the given settings, as the sliders can hold them (whole hundredths).
    explicit AutomaticGroupGeneration(const ColorClustering::Settings& initial, QWidget* parent = nullptr);
    ~AutomaticGroupGeneration() override;

    /// The settings the controls show, stored before every request is emitted.
    ColorClustering::Settings settings() const { return clustering; }

signals:
    /// Emitted when the palette should be regrouped into `groupCount` groups: on every change
    /// while "Preview" is checked, when it becomes checked, when the dialog opens with it checked
    /// (as it was left the last time), and once more on "Generate".
    /// `saveRecolors` is always true.
    void generateGroups(int groupCount, bool saveRecolors);

protected:
    /// A dialog that opens with "Preview" checked shows its preview at once, as the box says.
    void showEvent(QShowEvent* event) override;

private slots:
    void on_colorGroupCount_valueChanged(int value);
    void on_hueBoost_valueChanged(int value);
    void on_saturationWeight_valueChanged(int value);
    void on_valueWeight_valueChanged(int value);
    void on_CIEDistance_toggled(bool checked);
    void on_autoGenerate_toggled(bool checked);
    void on_regenerateIndex_clicked();
    void on_cancelButton_clicked();

private:
    void preview();

    std::unique_ptr<Ui::AutomaticGroupGeneration> ui;
    int groupCount = 4;
    ColorClustering::Settings clustering;
};
