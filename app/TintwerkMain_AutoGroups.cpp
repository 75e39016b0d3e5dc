// Automatic group generation: the grouping before the dialog is remembered, every request of the
// dialog regroups by clustering (recolors carried over by position), and the dialog's end either
// keeps the result as one undo step or puts the grouping back.
//
// A regrouping of many colors runs on another thread so that the dialog's sliders stay live:
// only the latest request is kept while one runs, and a result that a later request superseded
// is dropped. Each applied result is exactly the clustering of the grouping it started from.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Progress.h"
#include "dialogs/AutomaticGroupGeneration.h"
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

void TintwerkMain::on_actionAutomatic_Group_Generation_triggered()
{
    createBackupPalette();
    autoGroupDialog->exec();
}

void TintwerkMain::createBackupPalette()
{
    document->beginRegrouping();
    backupSelectedGroup = selectedGroup;
    appliedClustering.reset();
}

void TintwerkMain::deleteBackupPalette()
{
    settleClustering();
    backupSelectedGroup.reset();
    document->finishRegrouping(true);
}

void TintwerkMain::autoGenerateGroups(int numberOfClusters, bool saveRecolors)
{
    Palette& palette = document->palette();
    const auto groupCount = static_cast<unsigned long>(qMax(0, numberOfClusters));
    clusteringSavesRecolors = saveRecolors;
    auto job = std::make_shared<DetachedClustering>(palette, groupCount, autoGroupDialog->settings(),
                                                    appliedClustering.get());

    if (double(palette.GetPaletteColorCount()) * double(groupCount) < detachedClusteringWork) {
        // Whatever still runs started from a grouping that this one replaces.
        dropClustering();
        applyClustering(job);
        return;
    }

    // The strip keeps showing the groups there are until the new ones arrive; the selected
    // colors go at once, as they would with the regrouping itself.
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
    wantedClustering = job;
    if (runningClustering)
        queuedClustering = std::move(job);
    else
        startClustering(std::move(job));
}

void TintwerkMain::startClustering(std::shared_ptr<DetachedClustering> job)
{
    if (!clusteringWatcher) {
        clusteringWatcher = new QFutureWatcher<void>(this);
        connect(clusteringWatcher, &QFutureWatcher<void>::finished, this, &TintwerkMain::clusteringFinished);
    }
    runningClustering = job;
    clusteringWatcher->setFuture(QtConcurrent::run([job] { job->run(); }));
}

void TintwerkMain::clusteringFinished()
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

void TintwerkMain::settleClustering()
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

void TintwerkMain::dropClustering()
{
    // A running clustering works on copies of its own and is left to end unseen.
    runningClustering.reset();
    queuedClustering.reset();
    wantedClustering.reset();
}

void TintwerkMain::applyClustering(const std::shared_ptr<DetachedClustering>& job)
{
    Palette& palette = document->palette();
    std::vector<PaletteGroupRemapParams> recolors;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i)
        recolors.push_back(palette.GetPaletteGroup(i)->GetRemapParams());

    {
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
    }

    constructSwatches();
    updateControlDisplay();
    updateRecolorDisplay();
}

void TintwerkMain::restoreBackupPalette()
{
    dropClustering();
    // The remembered grouping holds the very group objects that were there, so the group being
    // edited before the dialog opened is edited again.
    selectedGroup = std::move(backupSelectedGroup);
    document->finishRegrouping(false);
}
