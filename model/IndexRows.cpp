/*
 * Turns rows of index pixels into colors, choosing between a vector loop and a plain one that give
 * equal results. Both take a row in blocks of eight, write zeros for a block without a visible
 * pixel instead of reading the table, and hand the pixels left at the row's end to the same
 * single-pixel step. Nothing is kept between calls but the answer whether the processor has AVX2.
 */
#include "model/IndexRows.h"

#include <algorithm>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TINTWERK_HAVE_AVX2_PATH 1
#endif

namespace {

constexpr int block = 8;

inline QRgb decodePixel(QRgb value, const QRgb* colors, std::size_t past)
{
    // Red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121; with `past` at 300 the pixel reads
    // entry 300, the table's last.
    const std::size_t index =
        std::size_t(qRed(value)) | (std::size_t(qGreen(value)) << 8) | (std::size_t(qBlue(value)) << 16);
    const QRgb color = colors[std::min(index, past)];
    return qAlpha(value) != 0 ? color : 0u;
}

} // namespace

void IndexRows::decode(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past)
{
#ifdef TINTWERK_HAVE_AVX2_PATH
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        decodeAvx2(in, out, width, colors, past);
        return;
    }
#endif
    decodePortable(in, out, width, colors, past);
}

void IndexRows::decodePortable(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past)
{
    int x = 0;
    for (; x + block <= width; x += block) {
        // The OR of eight pixels has alpha 0 only when each of them has, so one test covers the
        // block.
        QRgb alphas = 0;
        for (int k = 0; k < block; ++k)
            alphas |= in[x + k];
        if (qAlpha(alphas) == 0) {
            std::fill_n(out + x, block, 0u);
            continue;
        }
        for (int k = 0; k < block; ++k)
            out[x + k] = decodePixel(in[x + k], colors, past);
    }
    for (; x < width; ++x)
        out[x] = decodePixel(in[x], colors, past);
}

#ifdef TINTWERK_HAVE_AVX2_PATH
__attribute__((target("avx2"))) void IndexRows::decodeAvx2(const QRgb* in, QRgb* out, int width,
                                                           const QRgb* colors, std::size_t past)
{
    // A pixel's bytes in memory are blue, green, red, alpha: the index is red, green, blue.
    const __m256i toIndex = _mm256_setr_epi8(2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128,
                                             2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128);
    const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    // Indexes have 24 bits, so the largest fits a signed lane as well.
    const __m256i last = _mm256_set1_epi32(int(std::min<std::size_t>(past, 0xffffff)));
    const int* table = reinterpret_cast<const int*>(colors);
    int x = 0;
    for (; x + block <= width; x += block) {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        if (_mm256_testz_si256(values, alpha)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), zero);
            continue;
        }
        // The -128 bytes of the shuffle clear each lane's top byte, which keeps alpha out of the
        // index. The clamp must come before the gather, which reads the table for all eight lanes,
        // invisible ones included.
        const __m256i indexes = _mm256_min_epu32(_mm256_shuffle_epi8(values, toIndex), last);
        const __m256i found = _mm256_i32gather_epi32(table, indexes, 4);
        // Lanes with alpha 0 become all ones here, and the andnot then zeroes the color fetched
        // for them.
        const __m256i invisible = _mm256_cmpeq_epi32(_mm256_and_si256(values, alpha), zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_andnot_si256(invisible, found));
    }
    for (; x < width; ++x)
        out[x] = decodePixel(in[x], colors, past);
}
#else
void IndexRows::decodeAvx2(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past)
{
    decodePortable(in, out, width, colors, past);
}
#endif
