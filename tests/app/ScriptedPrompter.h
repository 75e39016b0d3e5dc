#pragma once

#include "app/Prompter.h"

#include <QStringList>
#include <QtTest>

#include <deque>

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
    };

    std::deque<QStringList> fileListAnswers;
    std::deque<QString> fileAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;

    QStringList captions;
    QStringList filters;
    std::vector<Asked> messages;

    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        captions << caption;
        filters << filter;
        if (fileListAnswers.empty()) {
            QTest::qFail("unexpected file list question", __FILE__, __LINE__);
            return {};
        }
        QStringList answer = fileListAnswers.front();
        fileListAnswers.pop_front();
        return answer;
    }

    QString getOpenFileName(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        return nextFile(caption, filter);
    }

    QString getSaveFileName(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        return nextFile(caption, filter);
    }

    QString getExistingDirectory(QWidget*, const QString& caption, const QString&) override
    {
        return nextFile(caption, QString());
    }

    QMessageBox::StandardButton showMessage(const PromptMessage& message) override
    {
        messages.push_back({message.text, message.informativeText, message.buttons, message.defaultButton});
        if (messageAnswers.empty()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected message: ") + message.text), __FILE__, __LINE__);
            return QMessageBox::Cancel;
        }
        const QMessageBox::StandardButton answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Asked& asked : messages)
            texts << asked.text;
        return texts;
    }

private:
    QString nextFile(const QString& caption, const QString& filter)
    {
        captions << caption;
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
