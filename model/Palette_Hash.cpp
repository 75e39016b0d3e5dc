/*
 * Condenses the palette's group order, color counts and original centroids into a short MD5
 * fingerprint.
 */
#include "model/Palette.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>

QString Palette::GetPaletteStructureMD5(bool includeMetadata) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);

    // The flag goes in first, so the same groups give different input with and without metadata.
    stream << quint8(includeMetadata ? 1 : 0);
    stream << qint32(groups.size());
    for (const auto& group : groups) {
        stream << qint32(group->GetColorCount());
        stream << qint32(group->GetOriginalColorCentroid().rgba());
    }
    buffer.close();

    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    // 8 hex digits cover the digest's first 4 bytes.
    return QString::fromLatin1(digest.toHex().toUpper().left(8));
}
