#include "app/Prompter.h"

#include "app/Progress.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>

QStringList Prompter::getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                                       const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString Prompter::getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString Prompter::getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString Prompter::getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                  const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
}

QString Prompter::getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

QMessageBox::StandardButton Prompter::showMessage(const PromptMessage& message)
{
    QMessageBox box;
    box.setText(message.text);
    box.setInformativeText(message.informativeText);
    box.setStandardButtons(message.buttons);
    for (auto text = message.buttonTexts.cbegin(); text != message.buttonTexts.cend(); ++text) {
        if (QAbstractButton* button = box.button(text.key()))
            button->setText(text.value());
    }
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {

class DialogProgress : public Progress
{
public:
    DialogProgress(QWidget* parent, const QString& label, int steps) : dialog(label, QCoreApplication::translate("Prompter", "Cancel"), 0, steps, parent)
    {
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(500);
        dialog.setValue(0);
    }

    bool advance(int done) override
    {
        // A modal progress dialog lets the event loop run here, so the window repaints.
        dialog.setValue(done);
        return !dialog.wasCanceled();
    }

private:
    QProgressDialog dialog;
};

} // namespace

std::unique_ptr<Progress> Prompter::startProgress(QWidget* parent, const QString& label, int steps)
{
    return std::make_unique<DialogProgress>(parent, label, steps);
}
