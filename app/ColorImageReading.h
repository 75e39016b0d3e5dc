#pragma once

#include "model/Palette.h"
#include "recolorset/ImageSet.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class Prompter;
class QMimeData;
class QWidget;

/// Reading color images for the open set: the files, the warnings about size and color count
/// that the artist may answer with Abort, the progress of long reads with its Cancel, and the
/// list of files that could not be read. Nothing read reaches the open set here: the window
/// hands the result to the document only when reading went through.
class ColorImageReading
{
    Q_DECLARE_TR_FUNCTIONS(ColorImageReading)

public:
    /// What reading gave.
    struct Result
    {
        /// The images read, keyed by file name; files that could not be read are left out.
        ImageSet images;
        /// The files read, in the order given.
        QStringList fileNames;
        /// Every color of the images read, in order of first appearance.
        Palette gathered;
        /// One line per file that could not be read, naming it and why.
        QStringList unreadable;
    };

    /// Questions and progress go through `prompter`, with `parent` as their window.
    ColorImageReading(Prompter& prompter, QWidget* parent);

    /// Reads the files, counting the colors beyond those of `known` (the open set) for the color
    /// warning. Returns false when the artist answered Abort at a warning or cancelled.
    bool read(const QStringList& fileNames, const Palette& known, Result* result);

    /// Asks whether to open in spite of a warning; false for Abort.
    bool confirmOpenAnyway(const QString& text, const QString& informativeText);
    /// The warning about an image too large to work on comfortably.
    bool confirmLargeImage();
    /// Asks whether dropped images join the open set (Yes), replace it (No) or not (Cancel).
    QMessageBox::StandardButton askAddDropped();
    /// Tells which files could not be read, one line each.
    void reportUnreadable(const QStringList& problems);
    /// Tells that these files are open already and were not added again.
    void reportAlreadyOpen(const QStringList& fileNames);

    /// The dropped files, when every one is a local PNG file; else none.
    static QStringList localPngFiles(const QMimeData* mime);

private:
    Prompter& prompter;
    QWidget* parent;
};
