#pragma once

#include "cli/Command.h"

/// "index": index images of sprites against an existing original palette, without writing a
/// palette; a sprite with a color the palette lacks is refused.
class IndexCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(IndexCommand)

public:
    explicit IndexCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;
};
