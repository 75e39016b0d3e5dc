/*
 * Builds a two-stage membership test for ARGB values and runs it over rows of pixels. The
 * constructor sizes a bitmap, sets one hashed bit per value and stores the value itself in an
 * exact table; a pixel counts as a member only if both agree. The row functions only read that
 * state. The portable and the vector loop both work in blocks of eight and finish the remaining
 * pixels one by one.
 */
#include "model/ColorSet.h"

#include <algorithm>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TINTWERK_HAVE_AVX2_PATH 1
#endif

namespace {
constexpr int block = 8;
constexpr quint32 alphaBits = 0xff000000u;
} // namespace

ColorSet::ColorSet(const std::vector<QRgb>& values) : exact(values.size())
{
    // About sixteen bits per value keeps false passes near one in twenty; the bounds keep an
    // empty set cheap and a huge one within the second-level cache.
    int bits = 12;
    // 1000 values ask for 16000 bits, so bits stops at 14 (16384) and shift becomes 18. bits stays
    // within 12 to 20, which keeps shift below 32 and every bitOf() result inside the bitmap.
    while (bits < 20 && (std::size_t(1) << bits) < 16 * values.size())
        ++bits;
    shift = 32 - bits;
    bitmap.assign((std::size_t(1) << bits) / 32, 0);
    for (const QRgb value : values) {
        const quint32 bit = bitOf(value);
        bitmap[bit >> 5] |= 1u << (bit & 31);
        exact.insert(value, 0);
        invisible = invisible || qAlpha(value) == 0;
    }
}

void ColorSet::markRow(const QRgb* in, QRgb* out, int width, QRgb mark) const
{
#ifdef TINTWERK_HAVE_AVX2_PATH
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        markRowAvx2(in, out, width, mark);
        return;
    }
#endif
    markRowPortable(in, out, width, mark);
}

void ColorSet::markRowPortable(const QRgb* in, QRgb* out, int width, QRgb mark) const
{
    int x = 0;
    for (; x + block <= width; x += block) {
        // Eight pixels of alpha 0 are surely absent only while no member has alpha 0 itself.
        if (!invisible) {
            QRgb alphas = 0;
            for (int k = 0; k < block; ++k)
                alphas |= in[x + k];
            if ((alphas & alphaBits) == 0) {
                std::fill_n(out + x, block, 0u);
                continue;
            }
        }
        for (int k = 0; k < block; ++k)
            out[x + k] = contains(in[x + k]) ? mark : 0u;
    }
    for (; x < width; ++x)
        out[x] = contains(in[x]) ? mark : 0u;
}

#ifdef TINTWERK_HAVE_AVX2_PATH
__attribute__((target("avx2"))) void ColorSet::markRowAvx2(const QRgb* in, QRgb* out, int width,
                                                           QRgb mark) const
{
    const __m256i multiply = _mm256_set1_epi32(int(multiplier));
    const __m128i down = _mm_cvtsi32_si128(shift);
    const __m256i low5 = _mm256_set1_epi32(31);
    const __m256i alpha = _mm256_set1_epi32(int(alphaBits));
    const int* words = reinterpret_cast<const int*>(bitmap.data());
    int x = 0;
    for (; x + block <= width; x += block) {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        // The zeros are stored before in[x + k] is read again below, so in and out must not
        // overlap.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_setzero_si256());
        if (!invisible && _mm256_testz_si256(values, alpha))
            continue;
        const __m256i bits = _mm256_srl_epi32(_mm256_mullo_epi32(values, multiply), down);
        // Bit number 37 lies in word 1 at position 5; shifting that word left by 26 puts it in the
        // sign bit.
        const __m256i found = _mm256_i32gather_epi32(words, _mm256_srli_epi32(bits, 5), 4);
        // Each lane's bit moved to the lane's top, where the mask instruction reads it.
        const __m256i top = _mm256_sllv_epi32(found, _mm256_sub_epi32(low5, _mm256_and_si256(bits, low5)));
        unsigned passed = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(top)));
        while (passed != 0) {
            const int k = __builtin_ctz(passed);
            // Clears the lowest set bit: 0b101000 gives k = 3, then k = 5, then the loop ends.
            passed &= passed - 1;
            if (exact.contains(in[x + k]))
                out[x + k] = mark;
        }
    }
    for (; x < width; ++x)
        out[x] = contains(in[x]) ? mark : 0u;
}
#else
void ColorSet::markRowAvx2(const QRgb* in, QRgb* out, int width, QRgb mark) const
{
    markRowPortable(in, out, width, mark);
}
#endif
