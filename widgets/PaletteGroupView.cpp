#include "widgets/PaletteGroupView.h"

#include "model/PaletteGroup.h"
#include "ui_PaletteGroupView.h"

#include <QPalette>

#include <utility>

PaletteGroupView::PaletteGroupView(std::shared_ptr<PaletteGroup> group, QWidget* parent)
    : QWidget(parent), ui(new Ui::PaletteGroupView), paletteGroup(std::move(group))
{
    ui->setupUi(this);

    connect(ui->recolorSwatch, &ClickableSwatch::swatchClicked, this, &PaletteGroupView::swatchClicked);
    connect(ui->colorSwatch, &ClickableSwatch::swatchClicked, this, &PaletteGroupView::swatchClicked);

    updateSwatchColors();
    setSelected(false);
}

PaletteGroupView::~PaletteGroupView() = default;

void PaletteGroupView::SetPaletteGroup(std::shared_ptr<PaletteGroup> group)
{
    paletteGroup = std::move(group);
    updateSwatchColors();
}

std::shared_ptr<PaletteGroup> PaletteGroupView::GetPaletteGroup() const
{
    return paletteGroup;
}

void PaletteGroupView::setSelected(bool selected)
{
    groupSelected = selected;
    const QString sheet = selected ? QStringLiteral("#frame { border: 2px solid yellow; }")
                                   : QStringLiteral("#frame { border: 2px solid black; }");
    // The window marks every view of the strip at each change of the edited group, and
    // restyling a shown widget is slow: with thousands of groups only the changed ones may pay.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
    updateSwatchColors();
}

void PaletteGroupView::updateSwatchColors()
{
    // The window empties a view before it deletes it; there is nothing to show then.
    if (!paletteGroup)
        return;

    paintSwatch(ui->colorSwatch, paletteGroup->GetOriginalColorCentroid());
    paintSwatch(ui->recolorSwatch, paletteGroup->GetRemapColorCentroid());
    // The window hands the view its group again whenever the group's recipe changes, so the
    // tooltip follows the transparent switch from here.
    updateToolTip();
}

void PaletteGroupView::setGroupNumber(int groupNumber)
{
    number = groupNumber;
    if (paletteGroup)
        updateToolTip();
}

void PaletteGroupView::updateToolTip()
{
    const int count = paletteGroup->GetColorCount();
    const bool transparent = paletteGroup->GetRemapParams().transparent;
    QString text;
    if (count == 1)
        text = transparent ? tr("1 color, transparent") : tr("1 color");
    else
        text = transparent ? tr("%1 colors, transparent").arg(count) : tr("%1 colors").arg(count);
    setToolTip(number > 0 ? tr("Group %1: %2").arg(number).arg(text) : text);
}

void PaletteGroupView::paintSwatch(ClickableSwatch* swatch, const QColor& color)
{
    // Every color group, so that a view in an inactive or disabled window still shows the
    // group's real colors.
    QPalette swatchPalette = palette();
    swatchPalette.setBrush(QPalette::All, QPalette::Window, QBrush(color, Qt::SolidPattern));
    swatch->setPalette(swatchPalette);
    swatch->setAutoFillBackground(true);
}

void PaletteGroupView::swatchClicked(ClickableSwatch* swatch)
{
    if (swatch == ui->colorSwatch)
        emit paletteGroupControlClicked(this);
    else if (swatch == ui->recolorSwatch)
        emit paletteGroupShiftedClicked(this);
    emit paletteGroupClicked(this);
}
