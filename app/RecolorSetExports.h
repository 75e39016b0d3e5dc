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
    /// The whole recolor set, with the palette atlas and the preview page when asked for.
    bool wholeSet(bool withAtlas = false, bool withPreview = false);
    bool paletteFile();
    /// Every palette of the set in one image and its description (Variants_pHASH.png and .json).
    bool paletteAtlas();
    /// The page that shows every image in every variant (Preview_pHASH.html).
    bool previewPage();

private:
    using FolderExport =
        std::function<void(const RecolorSetWriter&, const ImageSet&, const QString&, WriteReport&)>;
    /// Writes into a folder the user chooses, in `steps` steps of progress. When the writing ran
    /// and `fitWarning` is given, it receives the writer's RecolorSetWriter::fitWarning().
    bool toFolder(const QString& title, int steps, const FolderExport& write, QString* fitWarning = nullptr);
    /// A writer of the open set with every variant.
    RecolorSetWriter writer() const;
    bool palette(bool useRemappedColors, const QString& title);
    void showError(const QString& text, const QString& informativeText = QString());
    void reportWriteFailures(const WriteReport& report);
    /// Tells the user that palette textures pass the fit-within size; nothing when the warning
    /// is empty.
    void showFitWarning(const QString& warning);

    RecolorDocument& document;
    ExportSettings settings;
    QString folder;
    Prompter& prompter;
    QWidget* parent;
};
