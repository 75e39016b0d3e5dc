/*
 * Turns menu actions, window shortcuts and signals of the variant bar into calls on the document,
 * then brings the bar and the actions back in line when the document reports a change. The
 * handlers leave the bar alone: a change reaches it through the document's two signals and
 * showVariants(), which also refreshes the actions. The list of variants and the shown one are
 * read from the document each time, so the only state kept here besides pointers is the enabled
 * flag. The public commands test that flag themselves, as they can be called without going through
 * an action.
 */
#include "app/VariantCommands.h"

#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "widgets/VariantBar.h"

#include <QAction>
#include <QMenu>

#include <stdexcept>

VariantCommands::VariantCommands(RecolorDocument& document, std::function<Prompter&()> prompter, QMenu* menu,
                                 VariantBar* bar, QWidget* window)
    : QObject(window), document(document), prompter(std::move(prompter)), bar(bar), window(window)
{
    auto add = [&](const QString& text, const QString& name, const QKeySequence& shortcut,
                   const std::function<void()>& run) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // With this as the context object, Qt drops the connection when this object is destroyed,
        // so the captured pointer is not used afterwards.
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    newAction = add(tr("New Variant..."), QStringLiteral("actionNew_Variant"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { newVariant(); });
    // The lambdas capture only this, and the constructor's parameter hides the member of the same
    // name, hence this->document.
    renameAction = add(tr("Rename Variant..."), QStringLiteral("actionRename_Variant"),
                       QKeySequence(Qt::Key_F2), [this] { renameVariant(this->document.shownVariant()); });
    deleteAction = add(tr("Delete Variant"), QStringLiteral("actionDelete_Variant"), QKeySequence(),
                       [this] { deleteVariant(this->document.shownVariant()); });
    menu->addSeparator();
    moveLeftAction =
        add(tr("Move Variant Left"), QStringLiteral("actionMove_Variant_Left"),
            QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_PageUp), [this] { moveShownVariant(-1); });
    moveRightAction =
        add(tr("Move Variant Right"), QStringLiteral("actionMove_Variant_Right"),
            QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_PageDown), [this] { moveShownVariant(1); });
    menu->addSeparator();
    nextAction = add(tr("Next Variant"), QStringLiteral("actionNext_Variant"),
                     QKeySequence(Qt::ALT | Qt::Key_PageDown), [this] { showNextVariant(1); });
    previousAction = add(tr("Previous Variant"), QStringLiteral("actionPrevious_Variant"),
                         QKeySequence(Qt::ALT | Qt::Key_PageUp), [this] { showNextVariant(-1); });
    // Alt+1 to Alt+9 show the first nine variants directly, without a menu entry each.
    for (int i = 0; i < 9; ++i) {
        // These actions are not kept in members, so updateActions() cannot grey them out; the
        // handler tests the flag and the range instead. With three variants, Alt+4 gives i = 3 and
        // does nothing.
        auto* direct = new QAction(window);
        direct->setShortcut(QKeySequence(int(Qt::ALT) | int(Qt::Key_1 + i)));
        window->addAction(direct);
        connect(direct, &QAction::triggered, this, [this, i] {
            if (this->enabled && i < this->document.variantCount())
                this->document.showVariant(i);
        });
    }

    connect(bar, &VariantBar::variantChosen, this,
            [this](int variant) { this->document.showVariant(variant); });
    connect(bar, &VariantBar::variantMoved, this,
            [this](int from, int to) { this->document.moveVariant(from, to); });
    connect(bar, &VariantBar::renameRequested, this, &VariantCommands::renameVariant);
    connect(bar, &VariantBar::deleteRequested, this, &VariantCommands::deleteVariant);
    connect(bar, &VariantBar::newRequested, this, &VariantCommands::newVariant);
    connect(&document, &RecolorDocument::variantsChanged, this, &VariantCommands::showVariants);
    connect(&document, &RecolorDocument::shownVariantChanged, this, &VariantCommands::showVariants);
    // Has to come after the actions are made, because updateActions() dereferences all seven
    // pointers.
    showVariants();
    // The flag is already false, but the bar has to be switched off as well.
    setEnabled(false);
}

void VariantCommands::setEnabled(bool on)
{
    enabled = on;
    bar->setEnabled(on);
    updateActions();
}

void VariantCommands::updateActions()
{
    const int count = document.variantCount();
    const int shown = document.shownVariant();
    newAction->setEnabled(enabled);
    renameAction->setEnabled(enabled);
    deleteAction->setEnabled(enabled && count > 1);
    moveLeftAction->setEnabled(enabled && shown > 0);
    // With 3 variants and the last one shown, 2 + 1 < 3 fails and there is no place further right.
    moveRightAction->setEnabled(enabled && shown + 1 < count);
    nextAction->setEnabled(enabled && count > 1);
    previousAction->setEnabled(enabled && count > 1);
}

void VariantCommands::showVariants()
{
    QStringList names;
    for (int i = 0; i < document.variantCount(); ++i)
        names << document.variantName(i);
    bar->setVariants(names, document.shownVariant());
    updateActions();
}

QString VariantCommands::askName(const QString& title, const QString& label, QString text, int variant)
{
    for (;;) {
        text = prompter().getText(window, title, label, text);
        // Null means cancelled, while an empty but non-null string goes on to the document's
        // check. A refused text stays in the variable and is offered again for editing.
        if (text.isNull())
            return text;
        const QString problem = document.variantNameProblem(text, variant);
        if (problem.isEmpty())
            return text;
        PromptMessage message;
        message.text = problem;
        message.informativeText = tr("Choose another name.");
        prompter().showMessage(message);
    }
}

void VariantCommands::newVariant()
{
    if (!enabled)
        return;
    QString suggestion;
    // Starts one past the count and goes on until the document accepts a name: with 3 variants it
    // tries number 4 first, then 5 if 4 is refused. The -1 stands for a variant that does not
    // exist yet.
    for (int n = document.variantCount() + 1; suggestion.isEmpty(); ++n) {
        const QString candidate = tr("Variant %1").arg(n);
        if (document.variantNameProblem(candidate, -1).isEmpty())
            suggestion = candidate;
    }
    const QString name = askName(
        tr("New Variant"),
        tr("Name of the new variant, a copy of \"%1\":").arg(document.variantName(document.shownVariant())),
        suggestion, -1);
    if (!name.isNull())
        document.addVariant(name);
}

void VariantCommands::renameVariant(int variant)
{
    if (!enabled || variant < 0 || variant >= document.variantCount())
        return;
    const QString old = document.variantName(variant);
    const QString name = askName(tr("Rename Variant"), tr("New name of \"%1\":").arg(old), old, variant);
    // Confirming the old name unchanged leaves the document untouched.
    if (!name.isNull() && name != old)
        document.renameVariant(variant, name);
}

void VariantCommands::deleteVariant(int variant)
{
    // Deleting is a step of the history, so it asks nothing: Undo brings the variant back.
    if (enabled && variant >= 0 && variant < document.variantCount() && document.variantCount() > 1)
        document.deleteVariant(variant);
}

void VariantCommands::moveShownVariant(int step)
{
    // No wrapping here: from place 0 a step of -1 gives -1, which the range test rejects.
    const int from = document.shownVariant();
    const int to = from + step;
    if (enabled && to >= 0 && to < document.variantCount())
        document.moveVariant(from, to);
}

void VariantCommands::showNextVariant(int step)
{
    const int count = document.variantCount();
    // In C++ the remainder of a negative number is not positive, so count is added before the
    // second remainder. With 4 variants, going back from 0 gives -1, then 3; going on from 3 gives
    // 0.
    if (enabled && count > 1)
        document.showVariant(((document.shownVariant() + step) % count + count) % count);
}
