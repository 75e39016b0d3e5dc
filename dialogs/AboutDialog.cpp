#include "dialogs/AboutDialog.h"

#include "ui_AboutDialog.h"

#include <QDialogButtonBox>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);

    // Close has the reject role, so the button and Escape both end in reject().
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here, where Ui::AboutDialog is complete, so that unique_ptr can delete it.
AboutDialog::~AboutDialog() = default;
