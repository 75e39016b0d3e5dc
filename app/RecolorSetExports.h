#pragma once

#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class Prompter;
class QWidget;
class RecolorDocument;
class RecolorSetWriter;
class WriteReport;

/// The exports of the open set: index images, recolored images, the original and recolor
/// palettes, the whole recolor set and palette files for other programs. Each asks where to
/// write, writes with progress and cancel where there is much to write, and tells the user
/// whatever went wrong. An export that captures the whole work marks the document saved.
class RecolorSetExports
{
    Q_DECLARE_TR_FUNCTIONS(RecolorSetExports)

public:
    /// Files are offered in `folder` first (the folder of the shown image); questions and messages
    /// go through `prompter` with `parent` as their window.
    RecolorSetExports(RecolorDocument& document, const ExportSettings& settings, const QString& folder,
                      Prompter& prompter, QWidget* parent);

    /// Each returns true when everything asked for was written.
    bool indexImages();
    bool recoloredImages();
    /// The recolored images of every variant, one folder per variant.
    bool everyVariantsRecoloredImages();
    /// The gallery as one image: every image in every variant, at a whole zoom asked for.
    bool contactSheet();
    bool recolorPalette();
    bool originalPalette();
    bool wholeSet();
    bool paletteFile();

private:
    using FolderExport =
        std::function<void(const RecolorSetWriter&, const ImageSet&, const QString&, WriteReport&)>;
    /// Writes into a folder the user chooses, in `steps` steps of progress.
    bool toFolder(const QString& title, int steps, const FolderExport& write);
    /// A writer of the open set with every variant.
    RecolorSetWriter writer() const;
    bool palette(bool useRemappedColors, const QString& title);
    void showError(const QString& text, const QString& informativeText = QString());
    void reportWriteFailures(const WriteReport& report);

    RecolorDocument& document;
    ExportSettings settings;
    QString folder;
    Prompter& prompter;
    QWidget* parent;
};
