#pragma once

#include "model/ColorClustering.h"

#include <QObject>

#include <memory>

class DetachedClustering;
class PaletteGroup;
class RecolorDocument;
template <typename T> class QFutureWatcher;

/// The automatic grouping dialog's previews: the grouping before the dialog is remembered, every
/// request regroups the document's colors by clustering (recolors carried over by position), and
/// the dialog's end either keeps the result as one undo step or puts the grouping back.
///
/// A regrouping of many colors runs on another thread so that the dialog's sliders stay live:
/// only the latest request is kept while one runs, and a result that a later request superseded
/// is dropped. Each applied result is exactly the clustering of the grouping it started from.
/// Every preview reaches the palette through the document, which reports it.
class AutoGroupPreview : public QObject
{
    Q_OBJECT

public:
    explicit AutoGroupPreview(RecolorDocument& document, QObject* parent = nullptr);
    ~AutoGroupPreview() override;

    /// The dialog opens: the grouping is remembered, and the group edited at that moment.
    void createBackupPalette(std::shared_ptr<PaletteGroup> editedGroup);
    /// The dialog asks for a regrouping into this many groups, keeping the recolors or not, with
    /// the clustering settings its controls show.
    void autoGenerateGroups(int numberOfClusters, bool saveRecolors,
                            const ColorClustering::Settings& settings = ColorClustering::Settings());
    /// The dialog was accepted: the last request, still on its way or not, becomes one undo step.
    void deleteBackupPalette();
    /// The dialog was cancelled: the grouping from before comes back.
    void restoreBackupPalette();
    /// The group edited when the dialog opened (it exists again once the grouping is put back).
    const std::shared_ptr<PaletteGroup>& editedGroupBefore() const { return backupSelectedGroup; }

signals:
    /// A regrouping went to another thread: the groups shown stay until it arrives, but the
    /// colors selected go at once, as they would with the regrouping itself.
    void regroupingDeferred();

private:
    void startClustering(std::shared_ptr<DetachedClustering> job);
    void clusteringFinished();
    void applyClustering(const std::shared_ptr<DetachedClustering>& job);
    void settleClustering();
    void dropClustering();

    RecolorDocument& document;
    std::shared_ptr<PaletteGroup> backupSelectedGroup;
    // Big regroupings run on another thread: the one running, the latest request waiting for it,
    // and the request whose result is wanted (none once a later regrouping was made at once).
    QFutureWatcher<void>* clusteringWatcher = nullptr;
    std::shared_ptr<DetachedClustering> runningClustering;
    std::shared_ptr<DetachedClustering> queuedClustering;
    std::shared_ptr<DetachedClustering> wantedClustering;
    // The last clustering applied: the next request of the same colors and settings takes its
    // colors' positions instead of working them out again.
    std::shared_ptr<const DetachedClustering> appliedClustering;
    bool clusteringSavesRecolors = true;
};
