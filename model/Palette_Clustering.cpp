// Automatic grouping: k-means clustering of the palette's colors.
//
// The arithmetic is PaletteColor::position() and PaletteColor::distance(), applied in a fixed
// order so that the result does not depend on how fast it is computed. What makes it fast is
// only bookkeeping: positions are computed once per run, and in CIE mode the Lab values behind
// every distance once per color and once per centroid per round, instead of at every distance.
// The distances themselves are the same numbers.

#include "model/Palette.h"

#include "colorspace/ColorSpace.h"

#include <cmath>

namespace {

using Position = std::array<float, 3>;

// The positions of the cluster centroids, laid out component by component so that the distances
// from one color to every centroid vectorize.
class Centroids
{
public:
    explicit Centroids(std::size_t count) : x(count), y(count), z(count), l(count), a(count), b(count) {}

    std::size_t size() const { return x.size(); }

    Position at(std::size_t k) const { return {x[k], y[k], z[k]}; }

    void set(std::size_t k, const Position& position)
    {
        x[k] = position[0];
        y[k] = position[1];
        z[k] = position[2];
        if (PaletteColor::UseCIEDistance)
            toLab(position, &l[k], &a[k], &b[k]);
    }

    // Distances from the position to every centroid, in centroid order.
    void distancesTo(const Position& p, const double* pl, float* out) const
    {
        const std::size_t count = size();
        if (PaletteColor::UseCIEDistance) {
            for (std::size_t k = 0; k < count; ++k) {
                const double dl = l[k] - pl[0];
                const double da = a[k] - pl[1];
                const double db = b[k] - pl[2];
                out[k] = float(std::sqrt(dl * dl + da * da + db * db));
            }
        } else {
            for (std::size_t k = 0; k < count; ++k) {
                const double dx = x[k] - p[0];
                const double dy = y[k] - p[1];
                const double dz = z[k] - p[2];
                out[k] = float(dx * dx + dy * dy + dz * dz);
            }
        }
    }

    // The CIE 1976 difference reads both positions as XYZ and compares them in Lab.
    static void toLab(const Position& position, double* l, double* a, double* b)
    {
        const ColorSpace::Xyz xyz(position[0], position[1], position[2]);
        ColorSpace::Lab lab;
        xyz.ConvertTo(&lab);
        *l = lab.l;
        *a = lab.a;
        *b = lab.b;
    }

private:
    std::vector<float> x, y, z;
    std::vector<double> l, a, b;
};

// The first centroid with the smallest distance: ties go to the lowest index.
std::size_t nearest(const float* distances, std::size_t count)
{
    std::size_t cluster = 0;
    float best = distances[0];
    for (std::size_t k = 1; k < count; ++k) {
        if (distances[k] < best) {
            best = distances[k];
            cluster = k;
        }
    }
    return cluster;
}

} // namespace

unsigned long Palette::CreateGroupsByClustering(unsigned long groupCount)
{
    const std::vector<std::shared_ptr<PaletteColor>> list = colors;
    const std::size_t n = list.size();
    const std::size_t k = std::min<std::size_t>(n, groupCount);
    if (k == 0)
        return 0;

    std::vector<Position> positions(n);
    std::vector<double> labs(PaletteColor::UseCIEDistance ? 3 * n : 0);
    for (std::size_t i = 0; i < n; ++i) {
        positions[i] = list[i]->position();
        if (PaletteColor::UseCIEDistance)
            Centroids::toLab(positions[i], &labs[3 * i], &labs[3 * i + 1], &labs[3 * i + 2]);
    }
    const double noLab[3] = {0, 0, 0};
    auto labOf = [&](std::size_t i) { return PaletteColor::UseCIEDistance ? &labs[3 * i] : noLab; };

    // Seeds: the existing groups first, then each time the color farthest from every earlier
    // seed. The smallest distance of each color to the seeds so far is kept up to date, which
    // gives the same minimum as measuring against all earlier seeds every time.
    Centroids centroids(k);
    std::vector<float> nearestSeed(n, 1e11f);
    auto seed = [&](std::size_t cluster, const Position& position) {
        centroids.set(cluster, position);
        Centroids single(1);
        single.set(0, position);
        for (std::size_t i = 0; i < n; ++i) {
            float d;
            single.distancesTo(positions[i], labOf(i), &d);
            nearestSeed[i] = std::min(nearestSeed[i], d);
        }
    };
    for (std::size_t cluster = 0; cluster < k; ++cluster) {
        if (cluster < groups.size() && groups[cluster]->GetColorCount() > 0) {
            seed(cluster, groups[cluster]->GetAllColors().front()->position());
            continue;
        }
        // When no color lies farther than 0 from the seeds, the first color seeds the cluster;
        // it stays empty unless it is the nearest for some color.
        std::size_t farthest = 0;
        float best = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            if (nearestSeed[i] > best) {
                best = nearestSeed[i];
                farthest = i;
            }
        }
        seed(cluster, positions[farthest]);
    }

    std::vector<std::size_t> assignment(n, 0);
    std::vector<float> distances(k);
    std::vector<Position> sums(k);
    std::vector<int> counts(k);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            centroids.distancesTo(positions[i], labOf(i), distances.data());
            assignment[i] = nearest(distances.data(), k);
        }
        std::fill(sums.begin(), sums.end(), Position{0, 0, 0});
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i) {
            PaletteColor::accumulate(sums[assignment[i]], positions[i]);
            ++counts[assignment[i]];
        }
        for (std::size_t cluster = 0; cluster < k; ++cluster)
            centroids.set(cluster, PaletteColor::scalarDivide(sums[cluster], float(counts[cluster])));
    }

    std::vector<std::vector<std::shared_ptr<PaletteColor>>> members(k);
    for (std::size_t i = 0; i < n; ++i)
        members[assignment[i]].push_back(list[i]);
    std::vector<std::shared_ptr<PaletteGroup>> clustered;
    for (auto& cluster : members) {
        if (!cluster.empty())
            clustered.push_back(std::make_shared<PaletteGroup>(std::move(cluster)));
    }
    groups = std::move(clustered);
    return groups.size();
}
