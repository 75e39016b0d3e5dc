#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutDialog;
}

// The "About Tintwerk" window: logo, name, version and the license note.
// The main window creates one per opening and runs it modally.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

private:
    std::unique_ptr<Ui::AboutDialog> ui;
};
