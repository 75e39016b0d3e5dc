#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

/// The files given as sprites, without those named as tintwerk-cli's own output: index images,
/// original and recolor palettes, every variant's included (RecolorSetFileName), and a recolored
/// image NAME_Recolored.png given with a file of the sprite NAME (whatever its folder, so that a
/// variant's folder of recolored images is left out too). Run over a folder it has already written into
/// (export -o dir dir/*.png), a command would otherwise take its earlier results for sprites, and the second
/// run would give another palette hash and files named like Palette_pX_indexed_pY.png.
class SpriteFiles
{
    Q_DECLARE_TR_FUNCTIONS(SpriteFiles)

public:
    /// Sorts the files, keeping their order.
    explicit SpriteFiles(const QStringList& files);

    /// The files taken for sprites.
    QStringList sprites;
    /// The files left out.
    QStringList ownOutputs;

    /// One notice naming every file left out; empty when none was.
    QString notice() const;
};
