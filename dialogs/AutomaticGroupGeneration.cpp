#include "dialogs/AutomaticGroupGeneration.h"
#include "ui_AutomaticGroupGeneration.h"

#include <QShowEvent>

AutomaticGroupGeneration::AutomaticGroupGeneration(QWidget* parent)
    : AutomaticGroupGeneration(ColorClustering::Settings(), parent)
{
}

AutomaticGroupGeneration::AutomaticGroupGeneration(const ColorClustering::Settings& initial, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AutomaticGroupGeneration>()), clustering(initial)
{
    ui->setupUi(this);

    // The default settings equal the form's values, so a dialog made with them reports nothing
    // from here; with other settings, the controls store what they can show, and no request
    // goes out while Preview is off.
    groupCount = 4;
    ui->colorGroupCount->setValue(groupCount);
    ui->hueBoost->setValue(int(initial.hueWeight * 100));
    ui->saturationWeight->setValue(int(initial.saturationWeight * 100));
    ui->valueWeight->setValue(int(initial.valueWeight * 100));
    ui->CIEDistance->setChecked(initial.useCIEDistance);
}

AutomaticGroupGeneration::~AutomaticGroupGeneration() = default;

void AutomaticGroupGeneration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system showing the dialog again (after a minimize) is no new opening: the
    // preview is on show already.
    if (!event->spontaneous())
        preview();
}

void AutomaticGroupGeneration::preview()
{
    if (ui->autoGenerate->isChecked())
        emit generateGroups(groupCount, true);
}

void AutomaticGroupGeneration::on_colorGroupCount_valueChanged(int value)
{
    groupCount = value;
    preview();
}

void AutomaticGroupGeneration::on_hueBoost_valueChanged(int value)
{
    clustering.hueWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_saturationWeight_valueChanged(int value)
{
    clustering.saturationWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_valueWeight_valueChanged(int value)
{
    clustering.valueWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_CIEDistance_toggled(bool checked)
{
    clustering.useCIEDistance = checked;
    preview();
    // CIE positions ignore the hue boost.
    ui->hueBoost->setEnabled(!checked);
}

void AutomaticGroupGeneration::on_autoGenerate_toggled(bool checked)
{
    if (checked)
        emit generateGroups(groupCount, true);
}

void AutomaticGroupGeneration::on_regenerateIndex_clicked()
{
    emit generateGroups(groupCount, true);
    accept();
}

void AutomaticGroupGeneration::on_cancelButton_clicked()
{
    reject();
}
