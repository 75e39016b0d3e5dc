// Automatic group generation: a backup of the palette, a regrouping by clustering on every
// request of the dialog (recolors carried over by position), and the backup put back on cancel.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "dialogs/AutomaticGroupGeneration.h"
#include "model/Palette.h"

void TintwerkMain::on_actionAutomatic_Group_Generation_triggered()
{
    createBackupPalette();
    autoGroupDialog->exec();
}

void TintwerkMain::createBackupPalette()
{
    backupPalette = std::make_unique<Palette>(*palette);
    backupSelectedGroup = selectedGroup;
}

void TintwerkMain::deleteBackupPalette()
{
    backupPalette.reset();
    backupSelectedGroup.reset();
}

void TintwerkMain::autoGenerateGroups(int numberOfClusters, bool saveRecolors)
{
    clearSwatches();

    std::vector<PaletteGroupRemapParams> recolors;
    for (int i = 0; i < palette->GetPaletteGroupCount(); ++i)
        recolors.push_back(palette->GetPaletteGroup(i)->GetRemapParams());

    palette->CreateGroupsByClustering(static_cast<unsigned long>(qMax(0, numberOfClusters)));

    if (saveRecolors) {
        // By position: cluster j was seeded by old group j, so it usually grew out of it.
        for (int j = 0; j < palette->GetPaletteGroupCount() && j < int(recolors.size()); ++j)
            palette->GetPaletteGroup(j)->SetRemapParams(recolors[size_t(j)]);
    }

    constructSwatches();
    updateControlDisplay();
    updateRecolorDisplay();
}

void TintwerkMain::restoreBackupPalette()
{
    if (!backupPalette)
        return;
    palette = std::move(backupPalette);
    // The colors are shared with the previews, which left their last remapped colors in them;
    // apply each restored group's own recipe again so the views show the recolors that were.
    for (int i = 0; i < palette->GetPaletteGroupCount(); ++i)
        palette->GetPaletteGroup(i)->UpdateRemaps();
    // The backup holds the very group objects that were there, so the group being edited before
    // the dialog opened is edited again.
    selectedGroup = std::move(backupSelectedGroup);
    constructSwatches();
    updateControlDisplay();
    updateRecolorDisplay();
}
