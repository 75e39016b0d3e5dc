#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

/// What to do with the files the program is started with (from a terminal, or a file manager's
/// "Open With"): color images open as a new set, the files of an exported recolor set open as
/// "Open Index Images..." would, with the original palette given among them if there is one. Only
/// the names decide (RecolorSetFileName), and a lone palette leads to the index images beside it,
/// so it looks at that folder and at nothing else.
class LaunchFiles
{
    Q_DECLARE_TR_FUNCTIONS(LaunchFiles)

public:
    enum class Action {
        Nothing,         ///< no files given
        OpenColorImages, ///< `files` are color images
        OpenIndexImages, ///< `files` are the index images of one set
        Refuse,          ///< nothing opens; `message` says why
    };

    /// Sorts the given files (absolute paths).
    static LaunchFiles sort(const QStringList& fileNames);

    Action action = Action::Nothing;
    /// The files to open, in the order given (index images found beside a palette by name).
    QStringList files;
    /// The original palette given with index images, which need not lie beside them; empty when
    /// none was given and the index images' own is looked for (Action::OpenIndexImages only).
    QString originalPalette;
    /// Why nothing opens (Action::Refuse only).
    QString message;
};
