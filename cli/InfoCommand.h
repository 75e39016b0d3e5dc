#pragma once

#include "cli/Command.h"

class QJsonObject;

/// "info": what a palette image or an index image holds, as text or JSON.
class InfoCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(InfoCommand)

public:
    explicit InfoCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;

private:
    // The facts of one file; false, with the error shown, when it cannot be read or used.
    bool describe(const QString& fileName, QJsonObject* facts);
    static void describeImage(const QString& fileName, QJsonObject* facts);
    // The facts as lines of text.
    static QString asText(const QJsonObject& facts);
};
