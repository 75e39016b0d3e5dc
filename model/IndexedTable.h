#pragma once

#include <QRgb>
#include <QVector>

#include <vector>

/// A picture's table for an 8-bit indexed picture (QImage::Format_Indexed8): a number per palette
/// position, and the color each number stands for (as QImage keeps them: not premultiplied).
/// Pictures whose colors depend on a few hundred things at most, like the groups' keys, change
/// only their color table when those colors change.
struct IndexedTable
{
    std::vector<quint8> entries;
    QVector<QRgb> colors;

    friend bool operator==(const IndexedTable& a, const IndexedTable& b)
    {
        return a.entries == b.entries && a.colors == b.colors;
    }
};
