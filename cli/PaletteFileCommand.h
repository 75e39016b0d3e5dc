#pragma once

#include "cli/Command.h"

/// "palette-file": a palette for another program (GIMP, Adobe, JASC, hex), in the format that
/// the output file's suffix names.
class PaletteFileCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(PaletteFileCommand)

public:
    explicit PaletteFileCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;
};
