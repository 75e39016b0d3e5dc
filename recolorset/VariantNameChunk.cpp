#include "recolorset/VariantNameChunk.h"

#include <QImage>

QString VariantNameChunk::key()
{
    return QStringLiteral("Tintwerk-Variant");
}

QString VariantNameChunk::carried(const QImage& image)
{
    // An empty text names nothing: a reader falls back as for a file without the chunk.
    const QString name = image.text(key());
    return name.isEmpty() ? QString() : name;
}

void VariantNameChunk::stamp(QImage& image, const QString& name)
{
    image.setText(key(), name);
}
