// Export Palette File: the original or recolored colors, group by group, in a palette file for
// the artist's other programs. The save dialog's filters choose both which colors and which format.

#include "app/TintwerkMain.h"

#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileFormat.h"
#include "recolorset/PaletteFileWriter.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>
#include <stdexcept>

namespace {

constexpr int formatCount = static_cast<int>(std::size(PaletteFileFormats::all));

// The filters: every format for the original colors, then every format for the recolored ones.
QStringList paletteFileFilters()
{
    QStringList filters;
    for (bool recolor : {false, true})
        for (PaletteFileFormat format : PaletteFileFormats::all)
            filters << (recolor ? TintwerkMain::tr("Recolor Palette as %1")
                                : TintwerkMain::tr("Original Palette as %1"))
                           .arg(PaletteFileFormats::filter(format));
    return filters;
}

} // namespace

void TintwerkMain::on_actionExport_Palette_File_triggered()
{
    if (document->palette().GetPaletteGroupCount() == 0)
        return;
    const QString hash = RecolorSetWriter(document->palette(), exportSettings()).paletteHash();
    const QStringList filters = paletteFileFilters();
    QString chosenFilter = filters.constFirst();
    const QString suggested =
        QDir(exportFolder())
            .filePath(QFileInfo(RecolorSetNames::originalPaletteName(hash)).completeBaseName() +
                      QLatin1Char('.') + PaletteFileFormats::suffix(PaletteFileFormats::all[0]));
    QString fileName = prompter->getSaveFileName(this, tr("Export Palette File"), suggested,
                                                 filters.join(QStringLiteral(";;")), &chosenFilter);
    if (fileName.isEmpty())
        return;

    const int chosen = std::max(0, static_cast<int>(filters.indexOf(chosenFilter)));
    const bool recolor = chosen >= formatCount;
    // A suffix that names a format is what the user sees and gets; without one, the filter's.
    auto format = PaletteFileFormats::fromFileName(fileName);
    if (!format) {
        format = PaletteFileFormats::all[chosen % formatCount];
        fileName += QLatin1Char('.') + PaletteFileFormats::suffix(*format);
    }
    const PaletteFileContent content =
        PaletteFileContent::fromPalette(document->palette(), recolor, QFileInfo(fileName).completeBaseName());
    QByteArray bytes;
    try {
        bytes = PaletteFileWriter::encode(*format, content);
    } catch (const std::runtime_error& error) {
        showError(QString::fromStdString(error.what()));
        return;
    }
    WriteReport report;
    report.saveBytes(bytes, fileName);
    if (!report.ok()) {
        reportWriteFailures(report);
        return;
    }
    const QString notice = PaletteFileWriter::alphaNotice(content);
    if (!notice.isEmpty()) {
        PromptMessage message;
        message.text = notice;
        prompter->showMessage(message);
    }
}
