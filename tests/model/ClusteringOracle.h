#pragma once

#include "model/Palette.h"

#include <array>
#include <vector>

// Clustering exactly as written, with nothing cached: every position and every distance is
// computed afresh through PaletteColor at the moment it is needed. The palette's clustering
// must form the same groups. Returns each cluster's colors in palette order (empty clusters
// included), for a palette whose groups seed the first clusters.
inline std::vector<std::vector<std::shared_ptr<PaletteColor>>> clusterAsWritten(const Palette& palette,
                                                                                unsigned long groupCount)
{
    using Position = std::array<float, 3>;
    const auto colors = palette.GetAllColors();
    const std::size_t n = colors.size();
    const std::size_t k = std::min<std::size_t>(n, groupCount);
    std::vector<std::vector<std::shared_ptr<PaletteColor>>> clusters(k);
    if (k == 0)
        return clusters;

    std::vector<Position> centroids(k, Position{0, 0, 0});
    for (std::size_t c = 0; c < k; ++c) {
        if (int(c) < palette.GetPaletteGroupCount()) {
            centroids[c] = palette.GetPaletteGroup(int(c))->GetAllColors().front()->position();
            continue;
        }
        std::size_t chosen = 0;
        float best = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            float m = 1e11f;
            for (std::size_t j = 0; j < c; ++j)
                m = std::min(m, PaletteColor::distance(colors[i]->position(), centroids[j]));
            if (m > best) {
                best = m;
                chosen = i;
            }
        }
        centroids[c] = colors[chosen]->position();
    }

    std::vector<std::size_t> cluster(n);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            cluster[i] = 0;
            float best = PaletteColor::distance(centroids[0], colors[i]->position());
            for (std::size_t j = 1; j < k; ++j) {
                const float d = PaletteColor::distance(centroids[j], colors[i]->position());
                if (d < best) {
                    cluster[i] = j;
                    best = d;
                }
            }
        }
        std::vector<int> counts(k, 0);
        std::fill(centroids.begin(), centroids.end(), Position{0, 0, 0});
        for (std::size_t i = 0; i < n; ++i) {
            PaletteColor::accumulate(centroids[cluster[i]], colors[i]->position());
            ++counts[cluster[i]];
        }
        for (std::size_t j = 0; j < k; ++j)
            centroids[j] = PaletteColor::scalarDivide(centroids[j], float(counts[j]));
    }
    for (std::size_t i = 0; i < n; ++i)
        clusters[cluster[i]].push_back(colors[i]);
    return clusters;
}
