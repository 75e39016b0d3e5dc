#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Prompter;
class QAction;
class QMenu;
class QWidget;
class RecolorDocument;
class VariantBar;

/// The commands on the open set's recolor variants: the Variants menu and the variant bar. New,
/// rename, delete and move go through the document as steps of its history; choosing a variant
/// (by the bar, by Alt+Page Down / Alt+Page Up, or by Alt+1 to Alt+9) only shows it; Control and
/// the page keys step through the images. Names are
/// asked for through the prompter, and a refused name is explained and asked for again.
class VariantCommands : public QObject
{
    Q_OBJECT

public:
    /// Fills `menu` with the commands and keeps `bar` showing the document's variants. The
    /// prompter is asked for each time, as the window's may be replaced.
    VariantCommands(RecolorDocument& document, std::function<Prompter&()> prompter, QMenu* menu,
                    VariantBar* bar, QWidget* window);

    /// Enables the commands when there is a set to work on.
    void setEnabled(bool enabled);

    void newVariant();
    void renameVariant(int variant);
    void deleteVariant(int variant);
    /// Moves the shown variant one place to the left (-1) or right (+1).
    void moveShownVariant(int step);
    /// Shows the variant `step` places after the shown one, wrapping around.
    void showNextVariant(int step);

private:
    void showVariants();
    /// Asks for a name until the document takes it or the user cancels; a null string then.
    QString askName(const QString& title, const QString& label, QString text, int variant);
    void updateActions();

    RecolorDocument& document;
    std::function<Prompter&()> prompter;
    VariantBar* bar;
    QWidget* window;
    bool enabled = false;
    QAction* newAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* moveLeftAction = nullptr;
    QAction* moveRightAction = nullptr;
    QAction* nextAction = nullptr;
    QAction* previousAction = nullptr;
};
