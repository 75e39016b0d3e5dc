#pragma once

#include "app/Progress.h"
#include "app/Prompter.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <optional>

/// Points the settings store at a folder of the test's own for the rest of the test program, so
/// that no test reads or writes the user's settings.
inline void useTemporarySettings(const QTemporaryDir& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

/// Answers the window's questions from a script instead of a person, and records what was asked.
/// A question the script did not expect fails the test and gets a harmless answer.
class ScriptedPrompter : public Prompter
{
public:
    struct Asked
    {
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
    };

    std::deque<QStringList> fileListAnswers;
    std::deque<QString> fileAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;
    /// Answers of text and number questions; a null string (or no number) cancels.
    std::deque<QString> textAnswers;
    std::deque<std::optional<int>> numberAnswers;
    /// The labels of the text and number questions, and the text each started with.
    QStringList inputLabels;
    QStringList inputStartTexts;

    QStringList captions;
    QStringList directories;
    QStringList filters;
    std::vector<Asked> messages;

    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString& directory,
                                 const QString& filter) override
    {
        captions << caption;
        directories << directory;
        filters << filter;
        if (fileListAnswers.empty()) {
            QTest::qFail("unexpected file list question", __FILE__, __LINE__);
            return {};
        }
        QStringList answer = fileListAnswers.front();
        fileListAnswers.pop_front();
        return answer;
    }

    QString getOpenFileName(QWidget*, const QString& caption, const QString& directory,
                            const QString& filter) override
    {
        return nextFile(caption, directory, filter);
    }

    QString getSaveFileName(QWidget*, const QString& caption, const QString& directory,
                            const QString& filter) override
    {
        return nextFile(caption, directory, filter);
    }

    /// The filter shown first stays the one chosen.
    QString getSaveFileName(QWidget*, const QString& caption, const QString& directory, const QString& filter,
                            QString*) override
    {
        return nextFile(caption, directory, filter);
    }

    QString getExistingDirectory(QWidget*, const QString& caption, const QString& directory) override
    {
        return nextFile(caption, directory, QString());
    }

    QString getText(QWidget*, const QString&, const QString& label, const QString& text) override
    {
        inputLabels << label;
        inputStartTexts << text;
        if (textAnswers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected text question: ") + label), __FILE__,
                         __LINE__);
            return {};
        }
        QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    int getInt(QWidget*, const QString&, const QString& label, int value, int, int, bool* ok) override
    {
        inputLabels << label;
        inputStartTexts << QString::number(value);
        *ok = false;
        if (numberAnswers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected number question: ") + label), __FILE__,
                         __LINE__);
            return value;
        }
        const std::optional<int> answer = numberAnswers.front();
        numberAnswers.pop_front();
        *ok = answer.has_value();
        return answer.value_or(value);
    }

    QMessageBox::StandardButton showMessage(const PromptMessage& message) override
    {
        messages.push_back({message.text, message.informativeText, message.buttons, message.defaultButton,
                            message.buttonTexts});
        progressOpenAtMessages.push_back(openProgress > 0);
        if (messageAnswers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected message: ") + message.text), __FILE__,
                         __LINE__);
            return QMessageBox::Cancel;
        }
        const QMessageBox::StandardButton answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    /// Progress is reported; the user presses Cancel once this many steps are done (never when
    /// negative).
    int cancelProgressAfter = -1;
    QStringList progressLabels;
    std::vector<int> progressReports;
    /// How each progress, in the order of progressLabels, was to come up.
    std::vector<ProgressDisplay> progressDisplays;
    /// For each message, in the order of messages: whether a progress was still open behind it.
    std::vector<bool> progressOpenAtMessages;
    /// The progresses started and not yet destroyed (a dialog on screen, or waiting to be).
    int openProgress = 0;

    std::unique_ptr<Progress> startProgress(QWidget*, const QString& label, int,
                                            ProgressDisplay display) override
    {
        progressLabels << label;
        progressDisplays.push_back(display);
        return std::make_unique<ScriptedProgress>(*this);
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Asked& asked : messages)
            texts << asked.text;
        return texts;
    }

private:
    class ScriptedProgress : public Progress
    {
    public:
        explicit ScriptedProgress(ScriptedPrompter& prompter) : prompter(prompter)
        {
            ++prompter.openProgress;
        }
        ~ScriptedProgress() override { --prompter.openProgress; }
        ScriptedProgress(const ScriptedProgress&) = delete;
        ScriptedProgress& operator=(const ScriptedProgress&) = delete;
        bool advance(int done) override
        {
            prompter.progressReports.push_back(done);
            return prompter.cancelProgressAfter < 0 || done < prompter.cancelProgressAfter;
        }

    private:
        ScriptedPrompter& prompter;
    };

    QString nextFile(const QString& caption, const QString& directory, const QString& filter)
    {
        captions << caption;
        directories << directory;
        filters << filter;
        if (fileAnswers.empty()) {
            QTest::qFail("unexpected file question", __FILE__, __LINE__);
            return {};
        }
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};
