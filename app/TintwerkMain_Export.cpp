// The export commands; RecolorSetExports does the work.

#include "app/TintwerkMain.h"

#include "app/RecolorSetExports.h"
#include "dialogs/Preferences.h"

#include <QFileInfo>

// Runs each export command as one call on a RecolorSetExports made for that command alone.
// exports() reads the export preferences, the open document and the folder of the shown image
// afresh each time, so a changed preference or another shown image counts from the next command on
// and nothing has to be kept in step between commands. keepUnsavedWork() builds its export through
// the same function.
RecolorSetExports TintwerkMain::exports()
{
    ExportSettings settings;
    settings.autosize = preferences->PaletteExportAutosize();
    settings.width = preferences->PaletteExportWidth();
    settings.height = preferences->PaletteExportHeight();
    settings.fitWithin = preferences->PaletteExportFitWithin();
    settings.includeMetadata = preferences->PaletteExportIncludeMetadata();
    // Files are offered beside the image the artist is looking at.
    return RecolorSetExports(*document, settings, QFileInfo(selectedFileName).path(), *prompter, this);
}

void TintwerkMain::on_actionExport_Index_Image_triggered()
{
    exports().indexImages();
}

void TintwerkMain::on_actionExport_Recolor_Palette_triggered()
{
    exports().recolorPalette();
}

void TintwerkMain::on_actionExport_Original_Palette_triggered()
{
    exports().originalPalette();
}

void TintwerkMain::on_actionExport_All_triggered()
{
    // The atlas and the preview page are read from the preferences at the moment of the command.
    // keepUnsavedWork() calls wholeSet() without these arguments and uses its result to decide
    // whether the open set may go.
    exports().wholeSet(preferences->ExportPaletteAtlas(), preferences->ExportPreviewPage());
}

void TintwerkMain::on_actionExport_Recolored_Images_triggered()
{
    exports().recoloredImages();
}

void TintwerkMain::on_actionExport_Palette_File_triggered()
{
    exports().paletteFile();
}

void TintwerkMain::on_actionExport_Recolored_Images_of_Every_Variant_triggered()
{
    exports().everyVariantsRecoloredImages();
}

void TintwerkMain::on_actionExport_Contact_Sheet_triggered()
{
    exports().contactSheet();
}

void TintwerkMain::on_actionExport_Palette_Atlas_triggered()
{
    exports().paletteAtlas();
}

void TintwerkMain::on_actionExport_Preview_Page_triggered()
{
    exports().previewPage();
}
