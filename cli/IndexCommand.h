#pragma once

#include "cli/Command.h"

/// "index": index images of sprites against an existing original palette, without writing a
/// palette, several sprites at a time; a sprite with a color the palette lacks is refused, and so
/// are sprites of one name from different folders. --check compares instead of writing.
class IndexCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(IndexCommand)

public:
    explicit IndexCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;

private:
    // The number of sprites indexed at a time unless --jobs says otherwise: one per core.
    static int defaultJobs();
};
