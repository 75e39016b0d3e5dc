#pragma once

#include "cli/Command.h"

/// "recolor": the recolored full-color images of index images, as the window's Export Recolored
/// Images writes them after reopening the index images and the recolor palette.
class RecolorCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(RecolorCommand)

public:
    explicit RecolorCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;
};
