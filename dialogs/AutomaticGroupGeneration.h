#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AutomaticGroupGeneration;
}

/// The dialog in which the artist asks for automatic grouping: how many groups, how strongly hue,
/// saturation and value count, and whether CIE color metrics are used.
///
/// The dialog only sets the class-wide clustering settings of PaletteColor and asks for a
/// regrouping through generateGroups(); the main window regroups, keeps a backup and restores it
/// when the dialog is rejected. The window keeps one instance, so the controls keep their state
/// from one opening to the next.
class AutomaticGroupGeneration : public QDialog
{
    Q_OBJECT

public:
    explicit AutomaticGroupGeneration(QWidget* parent = nullptr);
    ~AutomaticGroupGeneration() override;

signals:
    /// Emitted when the palette should be regrouped into `groupCount` groups: on every change
    /// while "Preview" is checked, when it becomes checked, and once more on "Generate".
    /// `saveRecolors` is always true.
    void generateGroups(int groupCount, bool saveRecolors);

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
};
