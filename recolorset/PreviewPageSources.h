#pragma once

/// The texts the preview page is made of, built into the program from the source tree (see
/// EmbedPreviewPageSources.cmake): the page's HTML template and the shipped GLSL ES 3.00
/// palette-swap shaders, so that the page always runs the shaders the project ships.
namespace PreviewPageSources {

/// recolorset/PreviewPageTemplate.html, UTF-8, with the placeholders @PAGE_TITLE@ and
/// @PAGE_DATA@.
const char* pageTemplate();
/// shaders/palette_swap_300es.vert.
const char* vertexShader();
/// shaders/palette_swap_300es.frag.
const char* fragmentShader();

} // namespace PreviewPageSources
