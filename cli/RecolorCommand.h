#pragma once

#include "cli/Command.h"
#include "recolorset/ImageSet.h"

class Palette;
class RecolorSetWriter;
class WriteReport;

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

private:
    // The contact sheet of the decoded images, in the order given, in every variant of the writer.
    // False, with the reason shown, when it is not written.
    bool writeSheet(const QString& sheetFile, int zoom, const QStringList& files, const ImageSet& images,
                    const RecolorSetWriter& writer, const Palette& palette, WriteReport& report);
};
