// Automatic group generation: the grouping before the dialog is remembered, every request of the
// dialog regroups by clustering (recolors carried over by position), and the dialog's end either
// keeps the result as one undo step or puts the grouping back.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Progress.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

void TintwerkMain::on_actionAutomatic_Group_Generation_triggered()
{
    createBackupPalette();
    autoGroupDialog->exec();
}

void TintwerkMain::createBackupPalette()
{
    document->beginRegrouping();
    backupSelectedGroup = selectedGroup;
}

void TintwerkMain::deleteBackupPalette()
{
    backupSelectedGroup.reset();
    document->finishRegrouping(true);
}

void TintwerkMain::autoGenerateGroups(int numberOfClusters, bool saveRecolors)
{
    clearSwatches();
    Palette& palette = document->palette();

    std::vector<PaletteGroupRemapParams> recolors;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i)
        recolors.push_back(palette.GetPaletteGroup(i)->GetRemapParams());

    {
        BusyCursor busy;
        palette.CreateGroupsByClustering(static_cast<unsigned long>(qMax(0, numberOfClusters)));
    }

    if (saveRecolors) {
        // By position: cluster j was seeded by old group j, so it usually grew out of it.
        for (int j = 0; j < palette.GetPaletteGroupCount() && j < int(recolors.size()); ++j)
            palette.GetPaletteGroup(j)->SetRemapParams(recolors[size_t(j)]);
    }

    constructSwatches();
    updateControlDisplay();
    updateRecolorDisplay();
}

void TintwerkMain::restoreBackupPalette()
{
    // The remembered grouping holds the very group objects that were there, so the group being
    // edited before the dialog opened is edited again.
    selectedGroup = std::move(backupSelectedGroup);
    document->finishRegrouping(false);
}
