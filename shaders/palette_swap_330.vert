#version 330 core
// Companion vertex stage for palette_swap_330.frag: positions arrive already in clip space,
// texture coordinates run from (0, 0) at the index image's first texel to (1, 1).

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;

out vec2 spriteTexCoord;

void main()
{
    spriteTexCoord = texCoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
