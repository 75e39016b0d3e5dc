// Automatic grouping: k-means clustering of the palette's colors.
//
// The arithmetic is PaletteColor::position() and PaletteColor::distance(), applied in a fixed
// order so that the result does not depend on how fast it is computed. What makes it fast is
// bookkeeping only: positions are computed once per run, in CIE mode the Lab values behind every
// distance once per color and once per centroid per round instead of at every distance, and the
// distances from one point to many are computed in plain loops over arrays that the compiler
// vectorizes. Each distance is still the same number.

#include "model/Palette.h"

#include "colorspace/ColorSpace.h"

#include <cmath>

// The two distance loops run most of the time of a run. Where the processor has AVX2 they run in
// a copy built for it; AVX2 widens the vectors without fusing multiplies and adds, so both copies
// compute the same numbers.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#define TINTWERK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TINTWERK_VECTOR_CLONES
#endif

namespace {

using Position = std::array<float, 3>;

// Points laid out component by component, so that the distances from one point to all of them
// vectorize. In CIE mode each point also carries the Lab value that the CIE 1976 difference
// converts it to.
struct Points
{
    std::vector<float> x, y, z;
    std::vector<double> l, a, b;

    explicit Points(std::size_t count) : x(count), y(count), z(count)
    {
        if (PaletteColor::UseCIEDistance) {
            l.resize(count);
            a.resize(count);
            b.resize(count);
        }
    }

    std::size_t size() const { return x.size(); }

    void set(std::size_t i, const Position& position)
    {
        x[i] = position[0];
        y[i] = position[1];
        z[i] = position[2];
        if (PaletteColor::UseCIEDistance) {
            // As the CIE 1976 comparison does: the position read as XYZ, converted to Lab.
            const ColorSpace::Xyz xyz(position[0], position[1], position[2]);
            ColorSpace::Lab lab;
            xyz.ConvertTo(&lab);
            l[i] = lab.l;
            a[i] = lab.a;
            b[i] = lab.b;
        }
    }
};

// Squared distance in the plain cylinder: differences in single precision, squares and sum in
// double precision, rounded to single. The sign of a difference does not matter to its square.
TINTWERK_VECTOR_CLONES
void plainDistances(float x, float y, float z, const float* xs, const float* ys, const float* zs, std::size_t count,
                    float* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double dx = xs[i] - x;
        const double dy = ys[i] - y;
        const double dz = zs[i] - z;
        out[i] = float(dx * dx + dy * dy + dz * dz);
    }
}

// The CIE 1976 difference of two Lab values, rounded to single precision.
TINTWERK_VECTOR_CLONES
void labDistances(double l, double a, double b, const double* ls, const double* as, const double* bs,
                  std::size_t count, float* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double dl = ls[i] - l;
        const double da = as[i] - a;
        const double db = bs[i] - b;
        out[i] = float(std::sqrt(dl * dl + da * da + db * db));
    }
}

// Distances from point `from` of `source` to every point of `targets`.
void distances(const Points& source, std::size_t from, const Points& targets, float* out)
{
    if (PaletteColor::UseCIEDistance)
        labDistances(source.l[from], source.a[from], source.b[from], targets.l.data(), targets.a.data(),
                     targets.b.data(), targets.size(), out);
    else
        plainDistances(source.x[from], source.y[from], source.z[from], targets.x.data(), targets.y.data(),
                       targets.z.data(), targets.size(), out);
}

// The first of the smallest distances: ties go to the lowest index.
std::size_t nearest(const float* distances, std::size_t count)
{
    std::size_t found = 0;
    float best = distances[0];
    for (std::size_t i = 1; i < count; ++i) {
        if (distances[i] < best) {
            best = distances[i];
            found = i;
        }
    }
    return found;
}

} // namespace

unsigned long Palette::CreateGroupsByClustering(unsigned long groupCount)
{
    const std::vector<std::shared_ptr<PaletteColor>> list = colors;
    const std::size_t n = list.size();
    const std::size_t k = std::min<std::size_t>(n, groupCount);
    if (k == 0)
        return 0;

    Points positions(n);
    for (std::size_t i = 0; i < n; ++i)
        positions.set(i, list[i]->position());

    // Seeds: the existing groups first, then each time the color farthest from every earlier
    // seed. Each color's smallest distance to the seeds so far is kept up to date, which gives
    // the same minimum as measuring against all earlier seeds every time.
    Points centroids(k);
    Points seed(1);
    std::vector<float> nearestSeed(n, 1e11f);
    std::vector<float> scratch(std::max(n, k));
    for (std::size_t cluster = 0; cluster < k; ++cluster) {
        Position position;
        if (cluster < groups.size() && groups[cluster]->GetColorCount() > 0) {
            position = groups[cluster]->GetAllColors().front()->position();
        } else {
            // When no color lies farther than 0 from the seeds, the first color seeds the
            // cluster; it stays empty unless it is the nearest for some color.
            std::size_t farthest = 0;
            float best = 0.0f;
            for (std::size_t i = 0; i < n; ++i) {
                if (nearestSeed[i] > best) {
                    best = nearestSeed[i];
                    farthest = i;
                }
            }
            position = {positions.x[farthest], positions.y[farthest], positions.z[farthest]};
        }
        centroids.set(cluster, position);
        seed.set(0, position);
        distances(seed, 0, positions, scratch.data());
        for (std::size_t i = 0; i < n; ++i)
            nearestSeed[i] = std::min(nearestSeed[i], scratch[i]);
    }

    std::vector<std::size_t> assignment(n, 0);
    std::vector<Position> sums(k);
    std::vector<int> counts(k);
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            distances(positions, i, centroids, scratch.data());
            assignment[i] = nearest(scratch.data(), k);
        }
        std::fill(sums.begin(), sums.end(), Position{0, 0, 0});
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i) {
            PaletteColor::accumulate(sums[assignment[i]], {positions.x[i], positions.y[i], positions.z[i]});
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
