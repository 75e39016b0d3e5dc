/*
 * Puts questions to the user through Qt's stock modal dialogs and hands the answers back in a form
 * the caller can test for a cancel. The file, folder and number questions go straight to
 * QFileDialog and QInputDialog, while the text question and the message box adapt what goes in or
 * comes out. Progress is a QProgressDialog owned by the object that startProgress returns: the
 * caller feeds it the count of finished steps through advance, stops when that answers false, and
 * closes the dialog by destroying the object.
 */
#include "app/Prompter.h"

#include "app/Progress.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QProgressDialog>

#include <limits>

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

QString Prompter::getText(QWidget* parent, const QString& title, const QString& label, const QString& text)
{
    // QInputDialog gives an empty string on Cancel, and a user may also accept an empty line, so
    // only this flag tells the two apart. Callers must test isNull(), since isEmpty() holds for
    // both.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return QString();
    // An emptied line may come back null, which would read as a cancel.
    return answer.isNull() ? QStringLiteral("") : answer;
}

int Prompter::getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                     int maximum, bool* ok)
{
    // The 1 is the step of the spin box. After a cancel the result is just the starting value, so
    // only `ok` tells.
    return QInputDialog::getInt(parent, title, label, value, minimum, maximum, 1, ok);
}

QMessageBox::StandardButton Prompter::showMessage(const PromptMessage& message)
{
    QMessageBox box;
    box.setText(message.text);
    box.setInformativeText(message.informativeText);
    box.setStandardButtons(message.buttons);
    // The buttons exist only once setStandardButtons has run. A text for a button that is not
    // offered finds none and is skipped.
    for (auto text = message.buttonTexts.cbegin(); text != message.buttonTexts.cend(); ++text) {
        if (QAbstractButton* button = box.button(text.key()))
            button->setText(text.value());
    }
    // Left at NoButton, the choice of default falls to QMessageBox itself.
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {

class DialogProgress : public Progress
{
public:
    // Each case sets the minimum duration before setValue(0), because that call starts the clock
    // the duration is measured against.
    DialogProgress(QWidget* parent, const QString& label, int steps, ProgressDisplay display)
        : dialog(label, QCoreApplication::translate("Prompter", "Cancel"), 0, steps, parent)
    {
        dialog.setWindowModality(Qt::WindowModal);
        switch (display) {
        case ProgressDisplay::WhenSlow:
            dialog.setMinimumDuration(500);
            dialog.setValue(0);
            break;
        case ProgressDisplay::AtOnce:
            dialog.setMinimumDuration(0);
            dialog.setValue(0);
            dialog.show();
            // The first step keeps the GUI thread busy: the dialog must be painted before it.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            break;
        case ProgressDisplay::Never:
            // The dialog's own timer would bring it up in the event loop of a later message box.
            dialog.setMinimumDuration(std::numeric_limits<int>::max());
            dialog.setValue(0);
            break;
        }
    }

    bool advance(int done) override
    {
        // A modal progress dialog lets the event loop run here, so the window repaints.
        dialog.setValue(done);
        // Read after setValue, so that a click on Cancel handled in there stops the work at this
        // very step.
        return !dialog.wasCanceled();
    }

private:
    QProgressDialog dialog;
};

} // namespace

std::unique_ptr<Progress> Prompter::startProgress(QWidget* parent, const QString& label, int steps)
{
    // The call is virtual, so a class that overrides just the overload with `display` catches this
    // one too.
    return startProgress(parent, label, steps, ProgressDisplay::WhenSlow);
}

std::unique_ptr<Progress> Prompter::startProgress(QWidget* parent, const QString& label, int steps,
                                                  ProgressDisplay display)
{
    return std::make_unique<DialogProgress>(parent, label, steps, display);
}
