#pragma once

#include "colorspace/ColorSpace.h"
#include "model/ColorClustering.h"
#include "model/Palette.h"

#include <array>
#include <cmath>
#include <vector>

// A color's position as written, from the toolkit's own hue, saturation and value readings of
// the color, under the given settings.
inline std::array<float, 3> positionAsWritten(const QColor& color, const ColorClustering::Settings& settings)
{
    const double h = color.hueF();
    const double s = color.saturationF();
    const double v = color.valueF();
    if (settings.useCIEDistance) {
        const ColorSpace::Hsv hsv(h * 360.0, s * double(settings.saturationWeight),
                                  v * double(settings.valueWeight));
        ColorSpace::Xyz xyz;
        hsv.ConvertTo(&xyz);
        return {float(xyz.x), float(xyz.y), float(xyz.z)};
    }
    const float hw = settings.hueWeight;
    const float sw = settings.saturationWeight;
    const float t = float(h * 6.283185307179586);
    const float r = hw >= sw ? float(double(hw - sw) + double(sw) * s) : float(double(sw - hw) * s);
    return {r * std::cos(t), r * std::sin(t), float(double(settings.valueWeight) * v)};
}

// Clustering exactly as written, with nothing cached: every position and every distance is
// computed afresh at the moment it is needed. The palette's clustering must form the same
// groups. Returns each cluster's colors in palette order (empty clusters included), for a
// palette whose groups seed the first clusters; a group without colors seeds as a cluster past
// the groups does.
inline std::vector<std::vector<std::shared_ptr<PaletteColor>>>
clusterAsWritten(const Palette& palette, unsigned long groupCount, const ColorClustering::Settings& settings)
{
    const auto positionAsWritten = [&settings](const QColor& color) {
        return ::positionAsWritten(color, settings);
    };
    const auto distance = [&settings](const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return settings.distance(a, b);
    };
    using Position = std::array<float, 3>;
    const auto colors = palette.GetAllColors();
    const std::size_t n = colors.size();
    const std::size_t k = std::min<std::size_t>(n, groupCount);
    std::vector<std::vector<std::shared_ptr<PaletteColor>>> clusters(k);
    if (k == 0)
        return clusters;

    std::vector<Position> centroids(k, Position{0, 0, 0});
    for (std::size_t c = 0; c < k; ++c) {
        if (int(c) < palette.GetPaletteGroupCount() && palette.GetPaletteGroup(int(c))->GetColorCount() > 0) {
            centroids[c] =
                positionAsWritten(palette.GetPaletteGroup(int(c))->GetAllColors().front()->GetColor());
            continue;
        }
        std::size_t chosen = 0;
        float best = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            float m = 1e11f;
            for (std::size_t j = 0; j < c; ++j)
                m = std::min(m, distance(positionAsWritten(colors[i]->GetColor()), centroids[j]));
            if (m > best) {
                best = m;
                chosen = i;
            }
        }
        centroids[c] = positionAsWritten(colors[chosen]->GetColor());
    }

    std::vector<std::size_t> cluster(n);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            cluster[i] = 0;
            float best = distance(centroids[0], positionAsWritten(colors[i]->GetColor()));
            for (std::size_t j = 1; j < k; ++j) {
                const float d = distance(centroids[j], positionAsWritten(colors[i]->GetColor()));
                if (d < best) {
                    cluster[i] = j;
                    best = d;
                }
            }
        }
        std::vector<int> counts(k, 0);
        std::fill(centroids.begin(), centroids.end(), Position{0, 0, 0});
        for (std::size_t i = 0; i < n; ++i) {
            PaletteColor::accumulate(centroids[cluster[i]], positionAsWritten(colors[i]->GetColor()));
            ++counts[cluster[i]];
        }
        for (std::size_t j = 0; j < k; ++j)
            centroids[j] = PaletteColor::scalarDivide(centroids[j], float(counts[j]));
    }
    for (std::size_t i = 0; i < n; ++i)
        clusters[cluster[i]].push_back(colors[i]);
    return clusters;
}
