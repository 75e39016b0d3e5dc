#version 300 es
// Palette swap for Tintwerk index images (OpenGL ES 3.0 and WebGL 2).
//
// indexTexture holds the sprite as an index image: each visible pixel stores a palette position
// as red + 256 x green + 65536 x blue. paletteTexture is a Tintwerk palette image (original or
// recolor) exported with the same layout as the index image, or the palette atlas
// (Variants_p*.png) that holds all of a set's palettes as blocks of one size. The result is the
// palette texel, alpha included, unpremultiplied; transparent index pixels give transparent black.
//
// Both textures must reach the shader byte for byte: RGBA8 without sRGB decoding, no mipmaps, no
// compression, no premultiplied alpha (README.md: the palette in linear-space pipelines). Only
// texelFetch is used, so filtering can never blend two indexes into a third.

#ifndef PALETTE_FIRST_ROW_AT_BOTTOM
// Define as 1 when texel row 0 of the palette texture is the image's bottom row (as in Unity),
// so that palette position 0 is looked up in the top row of the image all the same.
#define PALETTE_FIRST_ROW_AT_BOTTOM 0
#endif

// Indexes reach 2^24 and need 32-bit integers; mediump would give only 16 bits.
precision highp float;
precision highp int;
precision highp sampler2D;

uniform sampler2D indexTexture;
uniform sampler2D paletteTexture;
// The palette's block within an atlas: the texel of its top-left corner, counted from the top
// row of the image as the atlas description gives it, and its width and height. Both (0, 0),
// as unset uniforms are, read the whole texture as one palette, so a lone palette image needs
// neither. Changing the origin between draws picks another variant with the same textures.
uniform ivec2 paletteOrigin;
uniform ivec2 paletteBlockSize;

in vec2 spriteTexCoord;
out vec4 fragColor;

// What the tool itself shows for an index that names no color: noticeable, not invisible.
const vec4 missingColor = vec4(0.0, 0.0, 0.0, 1.0);

void main()
{
    ivec2 indexSize = textureSize(indexTexture, 0);
    ivec2 texel = clamp(ivec2(floor(spriteTexCoord * vec2(indexSize))), ivec2(0), indexSize - 1);
    vec4 encoded = texelFetch(indexTexture, texel, 0);
    if (encoded.a == 0.0) {
        fragColor = vec4(0.0);
        return;
    }

    // Normalized bytes come back as n / 255; rounding recovers n exactly.
    ivec3 bytes = ivec3(round(encoded.rgb * 255.0));
    int index = bytes.r + 256 * bytes.g + 65536 * bytes.b;

    ivec2 paletteSize = textureSize(paletteTexture, 0);
    ivec2 blockSize = (paletteBlockSize.x > 0 && paletteBlockSize.y > 0) ? paletteBlockSize : paletteSize;
    ivec2 entry = ivec2(index % blockSize.x, index / blockSize.x);
    // Below the block's last row lies the next block of an atlas: another variant's colors.
    if (entry.y >= blockSize.y) {
        fragColor = missingColor;
        return;
    }
    entry += paletteOrigin;
    // texelFetch outside the texture is undefined, so a block that does not fit names no color.
    if (any(lessThan(entry, ivec2(0))) || any(greaterThanEqual(entry, paletteSize))) {
        fragColor = missingColor;
        return;
    }
#if PALETTE_FIRST_ROW_AT_BOTTOM
    // The whole texture is upside down, so the atlas's blocks are too: flip over its height,
    // not the block's.
    entry.y = paletteSize.y - 1 - entry.y;
#endif
    vec4 color = texelFetch(paletteTexture, entry, 0);
    // Transparent white is the palette's group separator and padding, never a color.
    fragColor = (color == vec4(1.0, 1.0, 1.0, 0.0)) ? missingColor : color;
}
