#pragma once

#include "app/Prompter.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>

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
    };

    std::deque<QStringList> fileListAnswers;
    std::deque<QString> fileAnswers;
    std::deque<QMessageBox::StandardButton> messageAnswers;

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

    QString getExistingDirectory(QWidget*, const QString& caption, const QString& directory) override
    {
        return nextFile(caption, directory, QString());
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
