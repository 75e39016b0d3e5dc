#include "dialogs/Preferences.h"

#include "ui_Preferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString AutosizeKey = QStringLiteral("PaletteExportAutosize");
const QString HeightKey = QStringLiteral("PaletteExportHeight");
const QString WidthKey = QStringLiteral("PaletteExportWidth");
const QString IncludeMetadataKey = QStringLiteral("PaletteExportIncludeMetadata");
const QString FitWithinKey = QStringLiteral("PaletteExportFitWithin");
const QString PaletteAtlasKey = QStringLiteral("ExportPaletteAtlas");
const QString PreviewPageKey = QStringLiteral("ExportPreviewPage");

const int DefaultSize = 16;
// The range of the size spin boxes, the command line's with 0 for the side worked out; a size
// read from the store is kept inside it.
const int MinimumSize = 0;
const int MaximumSize = 65536;
const int DefaultFitWithin = 4096;

} // namespace

Preferences::Preferences(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Preferences>())
{
    // setupUi ends by connecting the on_<object>_<signal> slots by name, so they must not be
    // connected again here: a second connectSlotsByName would run Apply() twice per OK. The
    // button box is then tied to accept() and reject() behind them, which means OK stores the
    // controls before the dialog closes and reports itself accepted; both are done before
    // exec() returns to the caller.
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (int size : FitWithinChoices())
        ui->paletteFitWithin->addItem(QString::number(size), size);
    for (QSpinBox* side : {ui->paletteWidth, ui->paletteHeight})
        connect(side, qOverload<int>(&QSpinBox::valueChanged), this, &Preferences::updateOkButton);

    // Named explicitly rather than taken from the application, so the preferences stay where
    // they are whatever organisation name the application object carries.
    settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Marrowfenworks"),
                             QStringLiteral("Tintwerk"), this);
    settings->sync();
    WriteDefaults();
    Revert();
}

Preferences::~Preferences()
{
    settings->sync();
}

bool Preferences::PaletteExportAutosize() const
{
    return settings->value(AutosizeKey).toBool();
}

int Preferences::PaletteExportHeight() const
{
    return storedSize(HeightKey);
}

int Preferences::PaletteExportWidth() const
{
    return storedSize(WidthKey);
}

int Preferences::storedSize(const QString& key) const
{
    // The store is a text file the user can edit by hand: a size the spin boxes could never
    // produce would otherwise reach the palette writer as it stands (a 60000 pixel wide
    // palette image), so it is clamped to their range, and anything that is no number at
    // all, or no value at all, counts as the default.
    bool isNumber = false;
    const int size = settings->value(key).toInt(&isNumber);
    return isNumber ? qBound(MinimumSize, size, MaximumSize) : DefaultSize;
}

int Preferences::PaletteExportFitWithin() const
{
    // Any other number comes from a hand-edited store; the dialog can show only a choice.
    bool isNumber = false;
    const int stored = settings->value(FitWithinKey).toInt(&isNumber);
    if (!isNumber)
        return DefaultFitWithin;
    int fit = FitWithinChoices().constFirst();
    for (int choice : FitWithinChoices())
        if (choice <= stored)
            fit = choice;
    return fit;
}

const QList<int>& Preferences::FitWithinChoices()
{
    static const QList<int> choices{2048, 4096, 8192, 16384};
    return choices;
}

bool Preferences::PaletteExportIncludeMetadata() const
{
    return settings->value(IncludeMetadataKey).toBool();
}

bool Preferences::ExportPaletteAtlas() const
{
    return settings->value(PaletteAtlasKey).toBool();
}

bool Preferences::ExportPreviewPage() const
{
    return settings->value(PreviewPageKey).toBool();
}

void Preferences::WriteDefaults()
{
    setDefault(AutosizeKey, true);
    setDefault(HeightKey, DefaultSize);
    setDefault(WidthKey, DefaultSize);
    setDefault(IncludeMetadataKey, true);
    setDefault(FitWithinKey, DefaultFitWithin);
    setDefault(PaletteAtlasKey, false);
    setDefault(PreviewPageKey, false);
}

void Preferences::setDefault(const QString& key, const QVariant& value)
{
    if (!settings->contains(key)) {
        settings->setValue(key, value);
    }
}

void Preferences::Apply()
{
    // The sizes are stored even while "Auto" is chosen, so switching back to "Fixed Size"
    // later finds the last size the user typed.
    settings->setValue(AutosizeKey, ui->paletteAutoSize->isChecked());
    settings->setValue(HeightKey, ui->paletteHeight->value());
    settings->setValue(WidthKey, ui->paletteWidth->value());
    settings->setValue(IncludeMetadataKey, ui->includeMetadata->isChecked());
    settings->setValue(FitWithinKey, ui->paletteFitWithin->currentData().toInt());
    settings->setValue(PaletteAtlasKey, ui->exportPaletteAtlas->isChecked());
    settings->setValue(PreviewPageKey, ui->exportPreviewPage->isChecked());
}

void Preferences::Revert()
{
    // Checking one radio button unchecks the other, and the toggle of "Fixed Size" enables or
    // disables the size controls to match.
    if (PaletteExportAutosize()) {
        ui->paletteAutoSize->setChecked(true);
    } else {
        ui->paletteFixedSize->setChecked(true);
    }
    ui->paletteHeight->setValue(PaletteExportHeight());
    ui->paletteWidth->setValue(PaletteExportWidth());
    ui->includeMetadata->setChecked(PaletteExportIncludeMetadata());
    ui->paletteFitWithin->setCurrentIndex(ui->paletteFitWithin->findData(PaletteExportFitWithin()));
    ui->exportPaletteAtlas->setChecked(ExportPaletteAtlas());
    ui->exportPreviewPage->setChecked(ExportPreviewPage());
    updateOkButton();
}

void Preferences::on_buttonBox_accepted()
{
    Apply();
}

void Preferences::on_paletteFixedSize_toggled(bool checked)
{
    ui->paletteWidth->setEnabled(checked);
    ui->paletteHeight->setEnabled(checked);
    ui->widthLabel->setEnabled(checked);
    ui->heightLabel->setEnabled(checked);
    updateOkButton();
}

void Preferences::updateOkButton()
{
    const bool noSize = ui->paletteFixedSize->isChecked() && ui->paletteWidth->value() == 0 &&
                        ui->paletteHeight->value() == 0;
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!noSize);
}
