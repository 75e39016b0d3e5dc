#include "dialogs/AutomaticGroupGeneration.h"
#include "ui_AutomaticGroupGeneration.h"

#include "model/PaletteColor.h"

AutomaticGroupGeneration::AutomaticGroupGeneration(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AutomaticGroupGeneration>())
{
    ui->setupUi(this);

    // The settings outlive the dialog and may have been changed by an earlier instance; at
    // program start they equal the form's values, so nothing is reported from here.
    groupCount = 4;
    ui->colorGroupCount->setValue(groupCount);
    ui->hueBoost->setValue(int(PaletteColor::HueWeight * 100));
    ui->saturationWeight->setValue(int(PaletteColor::SaturationWeight * 100));
    ui->valueWeight->setValue(int(PaletteColor::ValueWeight * 100));
    ui->CIEDistance->setChecked(PaletteColor::UseCIEDistance);
}

AutomaticGroupGeneration::~AutomaticGroupGeneration() = default;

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
    PaletteColor::HueWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_saturationWeight_valueChanged(int value)
{
    PaletteColor::SaturationWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_valueWeight_valueChanged(int value)
{
    PaletteColor::ValueWeight = float(value) / 100.0f;
    preview();
}

void AutomaticGroupGeneration::on_CIEDistance_toggled(bool checked)
{
    PaletteColor::UseCIEDistance = checked;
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
