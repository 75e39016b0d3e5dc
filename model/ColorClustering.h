#pragma once

#include <QColor>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

/// The k-means clustering behind automatic grouping, on plain color values rather than on a
/// palette, so that it can run on copies away from the palette's thread. Given the colors in
/// palette order and, per existing group, its first color (none for a group without colors), it
/// tells each color's cluster: the clusters are seeded by those first colors, then each by the
/// color farthest from every earlier seed (a group without colors seeds that way too), and
/// refined in exactly six rounds. The result does not depend on how fast it is computed.
class ColorClustering
{
public:
    /// The clustering settings, a value that every clustering is given, so that a run cannot
    /// see them change. Positions are CIE XYZ and distances CIE 1976 differences when
    /// useCIEDistance is set; otherwise positions lie in a hue/saturation/value cylinder whose
    /// radius hueWeight lifts. The initialisers below are the defaults of the whole program:
    /// the automatic grouping dialog and the command line start from them.
    struct Settings
    {
        bool useCIEDistance = false;
        float hueWeight = 1.0f;
        float saturationWeight = 0.5f;
        float valueWeight = 0.5f;

        /// Where a color lies in the clustering space under these settings.
        std::array<float, 3> positionOf(const QColor& color) const;
        /// How far apart two positions are under these settings: the squared Euclidean distance
        /// in plain mode, the CIE 1976 difference of the positions read as XYZ in CIE mode. Only
        /// the order of distances is meaningful.
        float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) const;

        bool operator==(const Settings& other) const
        {
            return useCIEDistance == other.useCIEDistance && hueWeight == other.hueWeight &&
                   saturationWeight == other.saturationWeight && valueWeight == other.valueWeight;
        }
    };

    /// Colors' positions laid out component by component, so that the distances from one point
    /// to all of them vectorize. In CIE mode each point also carries the Lab value that the CIE
    /// 1976 difference converts it to.
    struct Points
    {
        Points(std::size_t count, bool cie);
        std::size_t size() const { return x.size(); }
        std::array<float, 3> at(std::size_t i) const { return {x[i], y[i], z[i]}; }
        void set(std::size_t i, const std::array<float, 3>& position);

        bool cie;
        std::vector<float> x, y, z;
        std::vector<double> l, a, b;
    };

    /// The colors' positions under the settings: the part of a clustering that depends only on
    /// the colors and the settings, so that requests for other group counts can share it.
    static Points positionsOf(const std::vector<QColor>& colors, const Settings& settings);

    /// Each color's cluster, below the smaller of the color count and groupCount, in palette
    /// order; empty when there is nothing to cluster (no colors or a count of 0). Seeds past
    /// the cluster count are not read.
    static std::vector<quint32> assign(const std::vector<QColor>& colors,
                                       const std::vector<std::optional<QColor>>& seeds,
                                       unsigned long groupCount, const Settings& settings);
    /// The same from the colors' positions under the same settings.
    static std::vector<quint32> assign(const Points& positions,
                                       const std::vector<std::optional<QColor>>& seeds,
                                       unsigned long groupCount, const Settings& settings);

    /// The colors of each cluster that received any, in cluster order, each as positions in
    /// the assigned list in ascending order.
    static std::vector<std::vector<quint32>> nonEmptyClusters(const std::vector<quint32>& assignment);
};
