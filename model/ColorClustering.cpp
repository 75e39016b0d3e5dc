// What makes the clustering fast is bookkeeping only: positions are computed once per run, in CIE
// mode the Lab values behind every distance once per color and once per centroid per round
// instead of at every distance, and each round measures one centroid against all colors at a
// time, in plain loops over arrays that the compiler vectorizes. Each distance is still the
// number that Settings::distance() gives, and every comparison is made in the order that
// decides ties as the clustering as written does.

#include "model/ColorClustering.h"

#include "colorspace/ColorSpace.h"
#include "model/PaletteColor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The distance loops run most of the time of a run. Where the processor has AVX2 they run in a
// copy built for it; AVX2 widens the vectors without fusing multiplies and adds (and this file is
// built without contraction), so both copies compute the same numbers.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define TINTWERK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TINTWERK_VECTOR_CLONES
#endif

namespace {

using Position = std::array<float, 3>;

using Points = ColorClustering::Points;

// Squared distance in the plain cylinder: differences in single precision, squares and sum in
// double precision, rounded to single. The sign of a difference does not matter to its square.
inline float plainDistance(float x, float y, float z, float otherX, float otherY, float otherZ)
{
    const double dx = otherX - x;
    const double dy = otherY - y;
    const double dz = otherZ - z;
    return float(dx * dx + dy * dy + dz * dz);
}

// The CIE 1976 difference of two Lab values, rounded to single precision.
inline float labDistance(double l, double a, double b, double otherL, double otherA, double otherB)
{
    const double dl = otherL - l;
    const double da = otherA - a;
    const double db = otherB - b;
    return float(std::sqrt(dl * dl + da * da + db * db));
}

TINTWERK_VECTOR_CLONES
void plainDistances(float x, float y, float z, const float* __restrict xs, const float* __restrict ys,
                    const float* __restrict zs, std::size_t count, float* __restrict out)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = plainDistance(x, y, z, xs[i], ys[i], zs[i]);
}

TINTWERK_VECTOR_CLONES
void labDistances(double l, double a, double b, const double* __restrict ls, const double* __restrict as,
                  const double* __restrict bs, std::size_t count, float* __restrict out)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = labDistance(l, a, b, ls[i], as[i], bs[i]);
}

// A point replaces the one kept only when strictly nearer, so ties keep the earlier index. The
// choice is made on the bits, with both values always stored: written as a choice of values,
// the compiler turns it back into a conditional store, which it vectorizes as masked stores
// that some processors run many times slower than a blend.
inline void keepIfNearer(float distance, quint32 index, float& best, quint32& nearest)
{
    const quint32 nearer = 0u - quint32(distance < best);
    quint32 distanceBits;
    quint32 bestBits;
    std::memcpy(&distanceBits, &distance, sizeof distance);
    std::memcpy(&bestBits, &best, sizeof best);
    const quint32 kept = (distanceBits & nearer) | (bestBits & ~nearer);
    std::memcpy(&best, &kept, sizeof kept);
    nearest = (index & nearer) | (nearest & ~nearer);
}

TINTWERK_VECTOR_CLONES
void plainKeepNearest(float x, float y, float z, const float* __restrict xs, const float* __restrict ys,
                      const float* __restrict zs, std::size_t count, quint32 index, float* __restrict best,
                      quint32* __restrict nearest)
{
    for (std::size_t i = 0; i < count; ++i)
        keepIfNearer(plainDistance(x, y, z, xs[i], ys[i], zs[i]), index, best[i], nearest[i]);
}

TINTWERK_VECTOR_CLONES
void labKeepNearest(double l, double a, double b, const double* __restrict ls, const double* __restrict as,
                    const double* __restrict bs, std::size_t count, quint32 index, float* __restrict best,
                    quint32* __restrict nearest)
{
    for (std::size_t i = 0; i < count; ++i)
        keepIfNearer(labDistance(l, a, b, ls[i], as[i], bs[i]), index, best[i], nearest[i]);
}

// Distances from point `from` of `source` to every point of `targets`.
void distances(const Points& source, std::size_t from, const Points& targets, float* out)
{
    if (source.cie)
        labDistances(source.l[from], source.a[from], source.b[from], targets.l.data(), targets.a.data(),
                     targets.b.data(), targets.size(), out);
    else
        plainDistances(source.x[from], source.y[from], source.z[from], targets.x.data(), targets.y.data(),
                       targets.z.data(), targets.size(), out);
}

// For every point of `targets` that point `from` of `source` is strictly nearer to than its
// `best` distance so far: that distance becomes its best, and `index` its nearest.
void keepNearest(const Points& source, std::size_t from, const Points& targets, quint32 index, float* best,
                 quint32* nearest)
{
    if (source.cie)
        labKeepNearest(source.l[from], source.a[from], source.b[from], targets.l.data(), targets.a.data(),
                       targets.b.data(), targets.size(), index, best, nearest);
    else
        plainKeepNearest(source.x[from], source.y[from], source.z[from], targets.x.data(), targets.y.data(),
                         targets.z.data(), targets.size(), index, best, nearest);
}

// The first of the largest values above 0, or 0 when there is none. A scan keeping the first
// strictly larger value finds the same place, but one value at a time; the largest value is
// found in independent lanes instead, then its first place.
TINTWERK_VECTOR_CLONES
std::size_t farthest(const float* __restrict values, std::size_t count)
{
    constexpr std::size_t laneCount = 16;
    float lanes[laneCount] = {};
    std::size_t i = 0;
    for (; i + laneCount <= count; i += laneCount) {
        for (std::size_t lane = 0; lane < laneCount; ++lane)
            lanes[lane] = values[i + lane] > lanes[lane] ? values[i + lane] : lanes[lane];
    }
    float largest = 0.0f;
    for (; i < count; ++i)
        largest = values[i] > largest ? values[i] : largest;
    for (float lane : lanes)
        largest = lane > largest ? lane : largest;
    if (!(largest > 0.0f))
        return 0;
    for (i = 0; values[i] != largest; ++i) {
    }
    return i;
}

} // namespace

std::array<float, 3> ColorClustering::Settings::positionOf(const QColor& color) const
{
    return PaletteColor::positionOf(color, useCIEDistance, hueWeight, saturationWeight, valueWeight);
}

float ColorClustering::Settings::distance(const std::array<float, 3>& a, const std::array<float, 3>& b) const
{
    return PaletteColor::distance(a, b, useCIEDistance);
}

ColorClustering::Points::Points(std::size_t count, bool cie) : cie(cie), x(count), y(count), z(count)
{
    if (cie) {
        l.resize(count);
        a.resize(count);
        b.resize(count);
    }
}

void ColorClustering::Points::set(std::size_t i, const std::array<float, 3>& position)
{
    x[i] = position[0];
    y[i] = position[1];
    z[i] = position[2];
    if (cie) {
        // As the CIE 1976 comparison does: the position read as XYZ, converted to Lab.
        const ColorSpace::Xyz xyz(position[0], position[1], position[2]);
        ColorSpace::Lab lab;
        xyz.ConvertTo(&lab);
        l[i] = lab.l;
        a[i] = lab.a;
        b[i] = lab.b;
    }
}

ColorClustering::Points ColorClustering::positionsOf(const std::vector<QColor>& colors,
                                                     const Settings& settings)
{
    Points positions(colors.size(), settings.useCIEDistance);
    for (std::size_t i = 0; i < colors.size(); ++i)
        positions.set(i, settings.positionOf(colors[i]));
    return positions;
}

std::vector<quint32> ColorClustering::assign(const std::vector<QColor>& colors,
                                             const std::vector<std::optional<QColor>>& seeds,
                                             unsigned long groupCount, const Settings& settings)
{
    if (std::min<std::size_t>(colors.size(), groupCount) == 0)
        return {};
    return assign(positionsOf(colors, settings), seeds, groupCount, settings);
}

std::vector<quint32> ColorClustering::assign(const Points& positions,
                                             const std::vector<std::optional<QColor>>& seeds,
                                             unsigned long groupCount, const Settings& settings)
{
    const std::size_t n = positions.size();
    const std::size_t k = std::min<std::size_t>(n, groupCount);
    if (k == 0)
        return {};
    const auto seededBy = [&seeds](std::size_t cluster) { return cluster < seeds.size() && seeds[cluster]; };

    // Seeds: the existing groups first, then each time the color farthest from every earlier
    // seed. Each color's smallest distance to the seeds so far is kept up to date, which gives
    // the same minimum as measuring against all earlier seeds every time; it is needed only
    // while a farthest seed is still to come.
    std::size_t farthestSeedsEnd = 0;
    for (std::size_t cluster = 0; cluster < k; ++cluster) {
        if (!seededBy(cluster))
            farthestSeedsEnd = cluster + 1;
    }
    Points centroids(k, settings.useCIEDistance);
    std::vector<float> nearestSeed(n, 1e11f);
    std::vector<quint32> assignment(n, 0);
    for (std::size_t cluster = 0; cluster < k; ++cluster) {
        // When no color lies farther than 0 from the seeds, the first color seeds the cluster;
        // it stays empty unless it is the nearest for some color.
        centroids.set(cluster, seededBy(cluster) ? settings.positionOf(*seeds[cluster])
                                                 : positions.at(farthest(nearestSeed.data(), n)));
        if (cluster + 1 < farthestSeedsEnd)
            keepNearest(centroids, cluster, positions, quint32(cluster), nearestSeed.data(),
                        assignment.data());
    }

    // Centroid by centroid, each color keeps the first of its nearest centroids.
    std::vector<float> best(n);
    std::vector<Position> sums(k);
    std::vector<int> counts(k);
    for (int round = 0; round < 6; ++round) {
        distances(centroids, 0, positions, best.data());
        std::fill(assignment.begin(), assignment.end(), 0);
        for (std::size_t cluster = 1; cluster < k; ++cluster)
            keepNearest(centroids, cluster, positions, quint32(cluster), best.data(), assignment.data());
        if (round == 5)
            break; // the centroids that the last round would move to are not used

        std::fill(sums.begin(), sums.end(), Position{0, 0, 0});
        std::fill(counts.begin(), counts.end(), 0);
        // PaletteColor::accumulate's sums, written out here: called once per color, the call
        // cost more than the additions.
        for (std::size_t i = 0; i < n; ++i) {
            Position& sum = sums[assignment[i]];
            sum[0] += positions.x[i];
            sum[1] += positions.y[i];
            sum[2] += positions.z[i];
            ++counts[assignment[i]];
        }
        bool moved = false;
        for (std::size_t cluster = 0; cluster < k; ++cluster) {
            const Position next = PaletteColor::scalarDivide(sums[cluster], float(counts[cluster]));
            const Position now = centroids.at(cluster);
            if (std::memcmp(next.data(), now.data(), sizeof next) != 0) {
                centroids.set(cluster, next);
                moved = true;
            }
        }
        // Centroids that kept every bit give the very same assignment in every round to come.
        if (!moved)
            break;
    }
    return assignment;
}

std::vector<std::vector<quint32>> ColorClustering::nonEmptyClusters(const std::vector<quint32>& assignment)
{
    std::size_t clusterCount = 0;
    for (quint32 cluster : assignment)
        clusterCount = std::max<std::size_t>(clusterCount, std::size_t(cluster) + 1);
    std::vector<std::vector<quint32>> clusters(clusterCount);
    for (std::size_t i = 0; i < assignment.size(); ++i)
        clusters[assignment[i]].push_back(quint32(i));
    clusters.erase(std::remove_if(clusters.begin(), clusters.end(),
                                  [](const std::vector<quint32>& members) { return members.empty(); }),
                   clusters.end());
    return clusters;
}
