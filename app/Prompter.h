#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class Progress;
enum class ProgressDisplay;
class QWidget;

/// A message box as the window asks it: a short text, an informative text, the buttons to offer
/// and the one that Enter picks.
struct PromptMessage
{
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    /// Texts for buttons whose standard text would not say what they do ("Export All...").
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

/// Every question the window puts to the user through a modal platform dialog goes through here,
/// so that a test can answer in place of a person. This default implementation shows the real
/// dialogs; tests derive from it and script the answers.
class Prompter
{
public:
    virtual ~Prompter() = default;

    /// The files chosen in the platform's multi-selection open dialog, or an empty list.
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                                         const QString& filter);
    /// The file chosen in the platform's open dialog, or a null string.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                                    const QString& filter);
    /// The file name chosen in the platform's save dialog, or a null string.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                    const QString& filter);
    /// The same, for a filter list offering several kinds of file: `selectedFilter` names the
    /// filter shown first and receives the one chosen.
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                    const QString& filter, QString* selectedFilter);
    /// The folder chosen in the platform's folder dialog, or a null string.
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);

    /// A line of text typed into a modal input dialog that starts with `text`, or a null string
    /// when the user cancelled.
    virtual QString getText(QWidget* parent, const QString& title, const QString& label, const QString& text);
    /// A whole number between `minimum` and `maximum` chosen in a modal input dialog that starts
    /// at `value`, or `ok` set to false when the user cancelled.
    virtual int getInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                       int maximum, bool* ok);

    /// Shows a parentless, untitled, modal message box and returns the button that closed it.
    virtual QMessageBox::StandardButton showMessage(const PromptMessage& message);

    /// Progress of work in `steps` steps: a dialog with a Cancel button appears when the work
    /// takes longer than half a second.
    std::unique_ptr<Progress> startProgress(QWidget* parent, const QString& label, int steps);
    /// The same, with the dialog coming up as `display` says. Destroying the progress closes the
    /// dialog: do so before any message about how the work ended, or the dialog stays behind it.
    virtual std::unique_ptr<Progress> startProgress(QWidget* parent, const QString& label, int steps,
                                                    ProgressDisplay display);
};
