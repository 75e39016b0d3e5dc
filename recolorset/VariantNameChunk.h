#pragma once

#include <QString>

class QImage;

/// The name of a recolor variant as its recolor palette carries it (docs/file-formats.md,
/// "Recolor variants"): a PNG text chunk that encodePng() always writes as international text
/// (iTXt, UTF-8), so that a name of any characters comes back exactly as the artist typed it.
class VariantNameChunk
{
public:
    /// The keyword of the text chunk: "Tintwerk-Variant".
    static QString key();

    /// The name the image carries, or a null string when it carries none.
    static QString carried(const QImage& image);

    /// Gives the image the name, to be written with it as a text chunk.
    static void stamp(QImage& image, const QString& name);
};
