#pragma once

#include "cli/Command.h"

/// "decode": index images back to the sprites' own colors.
class DecodeCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(DecodeCommand)

public:
    explicit DecodeCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;
};
