#include "app/AutoGroupPreview.h"

#include "app/Progress.h"
#include "document/ChangeRecipe.h"
#include "document/RecolorDocument.h"
#include "model/DetachedClustering.h"
#include "model/Palette.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Color-to-cluster distances per round below which regrouping at once is quicker than handing it
// to another thread and back, and too quick to be noticed.
constexpr double detachedClusteringWork = 100000;

} // namespace

AutoGroupPreview::AutoGroupPreview(RecolorDocument& document, QObject* parent)
    : QObject(parent), document(document)
{
}

AutoGroupPreview::~AutoGroupPreview() = default;

void AutoGroupPreview::createBackupPalette(std::shared_ptr<PaletteGroup> editedGroup)
{
    document.beginRegrouping();
    backupSelectedGroup = std::move(editedGroup);
    appliedClustering.reset();
}

void AutoGroupPreview::deleteBackupPalette()
{
    settleClustering();
    backupSelectedGroup.reset();
    document.finishRegrouping(true);
}

void AutoGroupPreview::autoGenerateGroups(int numberOfClusters, bool saveRecolors,
                                          const ColorClustering::Settings& settings)
{
    const Palette& palette = document.palette();
    const auto groupCount = static_cast<unsigned long>(qMax(0, numberOfClusters));
    clusteringSavesRecolors = saveRecolors;
    auto job = std::make_shared<DetachedClustering>(palette, groupCount, settings,
                                                    appliedClustering.get());

    if (double(palette.GetPaletteColorCount()) * double(groupCount) < detachedClusteringWork) {
        // Whatever still runs started from a grouping that this one replaces.
        dropClustering();
        applyClustering(job);
        return;
    }

    emit regroupingDeferred();
    wantedClustering = job;
    if (runningClustering)
        queuedClustering = std::move(job);
    else
        startClustering(std::move(job));
}

void AutoGroupPreview::startClustering(std::shared_ptr<DetachedClustering> job)
{
    if (!clusteringWatcher) {
        clusteringWatcher = new QFutureWatcher<void>(this);
        connect(clusteringWatcher, &QFutureWatcher<void>::finished, this,
                &AutoGroupPreview::clusteringFinished);
    }
    runningClustering = job;
    clusteringWatcher->setFuture(QtConcurrent::run([job] { job->run(); }));
}

void AutoGroupPreview::clusteringFinished()
{
    if (!runningClustering || !runningClustering->hasRun())
        return;
    const auto finished = std::move(runningClustering);
    runningClustering.reset();
    if (queuedClustering) {
        // Superseded before it could be shown: the latest request starts from the grouping that
        // is still there, as the finished one did.
        startClustering(std::move(queuedClustering));
        queuedClustering.reset();
        return;
    }
    if (finished == wantedClustering) {
        wantedClustering.reset();
        applyClustering(finished);
    }
}

void AutoGroupPreview::settleClustering()
{
    // The dialog closes with its last request still on its way: it is what the user keeps.
    if (!wantedClustering)
        return;
    BusyCursor busy;
    if (runningClustering)
        clusteringWatcher->waitForFinished();
    const auto wanted = std::move(wantedClustering);
    dropClustering();
    applyClustering(wanted);
}

void AutoGroupPreview::dropClustering()
{
    // A running clustering works on copies of its own and is left to end unseen.
    runningClustering.reset();
    queuedClustering.reset();
    wantedClustering.reset();
}

void AutoGroupPreview::applyClustering(const std::shared_ptr<DetachedClustering>& job)
{
    // The strip and the views follow the document's report of the new groups.
    document.previewRegrouping([this, &job](Palette& palette) {
        std::vector<PaletteGroupRemapParams> recolors;
        for (int i = 0; i < palette.GetPaletteGroupCount(); ++i)
            recolors.push_back(palette.GetPaletteGroup(i)->GetRemapParams());

        BusyCursor busy;
        job->applyTo(palette);
        appliedClustering = job;
        if (clusteringSavesRecolors) {
            // By position: cluster j was seeded by old group j, so it usually grew out of it.
            // A new group already has the reset recipe; giving it again would remap its colors
            // to the very same values.
            for (int j = 0; j < palette.GetPaletteGroupCount() && j < int(recolors.size()); ++j) {
                const auto group = palette.GetPaletteGroup(j);
                if (!sameRecipe(group->GetRemapParams(), recolors[size_t(j)]))
                    group->SetRemapParams(recolors[size_t(j)]);
            }
        }
    });
}

void AutoGroupPreview::restoreBackupPalette()
{
    dropClustering();
    // The remembered grouping holds the very group objects that were there, so the group being
    // edited before the dialog opened is edited again.
    backupSelectedGroup.reset();
    document.finishRegrouping(false);
}
