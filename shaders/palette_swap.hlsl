// Palette swap for Tintwerk index images (HLSL, Shader Model 4 and later: Direct3D 10/11/12,
// Unity).
//
// IndexTexture holds the sprite as an index image: each visible pixel stores a palette position
// as red + 256 x green + 65536 x blue. PaletteTexture is a Tintwerk palette image (original or
// recolor) exported with the same layout as the index image, or the palette atlas
// (Variants_p*.png) that holds all of a set's palettes as blocks of one size. The result is the
// palette texel, alpha included, unpremultiplied; transparent index pixels give transparent black.
//
// Both textures must reach the shader byte for byte: RGBA8 UNORM (not _SRGB), no mipmaps, no
// block compression, no premultiplied alpha (README.md: the palette in linear-space pipelines).
// Only Load is used, so filtering can never blend two indexes into a third.
//
// To use PaletteSwap from your own shader (a Unity pass, say), define
// PALETTE_SWAP_FUNCTION_ONLY before including this file; otherwise it also declares the two
// textures in registers t0 and t1, the palette's block in the constant buffer at b0 and a pixel
// shader entry point `main`.

#ifndef PALETTE_FIRST_ROW_AT_BOTTOM
// Define as 1 when texel row 0 of the palette texture is the image's bottom row (as in Unity),
// so that palette position 0 is looked up in the top row of the image all the same.
#define PALETTE_FIRST_ROW_AT_BOTTOM 0
#endif

// What the tool itself shows for an index that names no color: noticeable, not invisible.
static const float4 PaletteSwapMissingColor = float4(0.0, 0.0, 0.0, 1.0);

// paletteOrigin is the texel of the palette block's top-left corner, counted from the top row of
// the image as the atlas description gives it, and paletteBlockSize its width and height; both
// (0, 0) read the whole texture as one palette.
float4 PaletteSwap(Texture2D<float4> indexTexture, Texture2D<float4> paletteTexture, int2 paletteOrigin,
                   int2 paletteBlockSize, float2 texCoord)
{
    uint indexWidth, indexHeight;
    indexTexture.GetDimensions(indexWidth, indexHeight);
    int2 indexSize = int2(indexWidth, indexHeight);
    int2 texel = clamp(int2(floor(texCoord * float2(indexSize))), int2(0, 0), indexSize - 1);
    float4 encoded = indexTexture.Load(int3(texel, 0));
    if (encoded.a == 0.0)
        return float4(0.0, 0.0, 0.0, 0.0);

    // Normalized bytes come back as n / 255; rounding recovers n exactly.
    uint3 bytes = uint3(round(encoded.rgb * 255.0));
    uint index = bytes.r + 256u * bytes.g + 65536u * bytes.b;

    uint paletteWidth, paletteHeight;
    paletteTexture.GetDimensions(paletteWidth, paletteHeight);
    int2 paletteSize = int2(paletteWidth, paletteHeight);
    uint2 blockSize = uint2(all(paletteBlockSize > 0) ? paletteBlockSize : paletteSize);
    uint2 place = uint2(index % blockSize.x, index / blockSize.x);
    // Below the block's last row lies the next block of an atlas: another variant's colors.
    if (place.y >= blockSize.y)
        return PaletteSwapMissingColor;
    int2 entry = paletteOrigin + int2(place);
    // Load outside the texture gives zero, not the missing color, so a block that does not fit
    // names no color.
    if (any(entry < 0) || any(entry >= paletteSize))
        return PaletteSwapMissingColor;
#if PALETTE_FIRST_ROW_AT_BOTTOM
    // The whole texture is upside down, so the atlas's blocks are too: flip over its height,
    // not the block's.
    entry.y = paletteSize.y - 1 - entry.y;
#endif
    float4 color = paletteTexture.Load(int3(entry, 0));
    // Transparent white is the palette's group separator and padding, never a color.
    if (all(color == float4(1.0, 1.0, 1.0, 0.0)))
        return PaletteSwapMissingColor;
    return color;
}

// A lone palette image: the whole texture is the palette.
float4 PaletteSwap(Texture2D<float4> indexTexture, Texture2D<float4> paletteTexture, float2 texCoord)
{
    return PaletteSwap(indexTexture, paletteTexture, int2(0, 0), int2(0, 0), texCoord);
}

#ifndef PALETTE_SWAP_FUNCTION_ONLY
Texture2D<float4> IndexTexture : register(t0);
Texture2D<float4> PaletteTexture : register(t1);

// One 16-byte register: the origin in bytes 0 to 7, the block size in bytes 8 to 15. All zero
// draws a lone palette image.
cbuffer PaletteSwapBlock : register(b0)
{
    int2 PaletteOrigin;
    int2 PaletteBlockSize;
};

struct PaletteSwapPixelInput
{
    float4 position : SV_Position;
    float2 texCoord : TEXCOORD0;
};

float4 main(PaletteSwapPixelInput input) : SV_Target
{
    return PaletteSwap(IndexTexture, PaletteTexture, PaletteOrigin, PaletteBlockSize, input.texCoord);
}
#endif
