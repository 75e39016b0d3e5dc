#pragma once

#include "cli/Command.h"

#include "model/ColorClustering.h"

class Palette;
struct ExportSettings;

/// "export": what the window's Export All writes for a set of sprites (index images, original
/// palette, recolor palette, optionally the recolored images), grouped in one group, by
/// clustering, or after an existing original palette, with an existing recolor palette's recipes;
/// on request the palette atlas and the preview page too. Palette textures larger than
/// --max-texture are written with a warning.
class ExportCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(ExportCommand)

public:
    explicit ExportCommand(Console& console);

protected:
    void addOptions(QCommandLineParser& parser) override;
    int run(const QCommandLineParser& parser) override;

private:
    // The palette image options, with the built-in defaults of the window's preferences.
    static ExportSettings exportSettings(const QCommandLineParser& parser);
    // The clustering settings of --cie and --weights; the defaults (the grouping dialog's too)
    // where they are not given.
    static ColorClustering::Settings clusteringSettings(const QCommandLineParser& parser);
    // One notice when the groups of --palette, laid onto the sprites' colors, give another palette
    // hash than the palette's own: how many colors it lacks or the sprites lack, and both hashes.
    void reportRegrouping(const Palette& palette, const QString& paletteFile, const ExportSettings& settings);
};
