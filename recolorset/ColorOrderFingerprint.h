#pragma once

#include <QCoreApplication>
#include <QString>

class Palette;
class QImage;

/// The exact order of a palette's colors, as a short fingerprint that index images and palette
/// images carry in a PNG text chunk (docs/file-formats.md, "The color order fingerprint").
///
/// The palette hash in file names sees only group sizes and key colors, so two palettes whose
/// groups list the same colors in another order share a hash, and an index image of one decodes
/// with the other to wrong colors. The fingerprint tells them apart. A file without the chunk
/// (written before it existed, or by a tool that drops text chunks) is taken as it always was.
class ColorOrderFingerprint
{
    Q_DECLARE_TR_FUNCTIONS(ColorOrderFingerprint)

public:
    /// The keyword of the text chunk: "Tintwerk-ColorOrder".
    static QString key();

    /// The fingerprint of the palette's color list in the grouped layout (each group's colors,
    /// then a gap, per group) or the flat layout (palette order): the SHA-256 digest of the
    /// entries' bytes, each entry as its color's red, green, blue and alpha bytes and a gap as
    /// FF FF FF 00, of which the first 16 bytes, as 32 lower-case hexadecimal digits. These bytes
    /// are the first pixels of the original palette image of that layout, so the fingerprint of a
    /// palette read from a file does not depend on whether the file carries one.
    static QString of(const Palette& palette, bool groupedLayout);

    /// The fingerprint the image carries, or a null string when it carries none.
    static QString carried(const QImage& image);

    /// Gives the image the fingerprint, to be written with it as a text chunk.
    static void stamp(QImage& image, const QString& fingerprint);

    /// Why a file that carries `carried` does not fit a palette whose fingerprint is `palette`:
    /// one sentence, for the detail of a refusal.
    static QString mismatch(const QString& carried, const QString& palette);
};
