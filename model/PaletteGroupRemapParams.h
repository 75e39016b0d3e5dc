#pragma once

// A recolor recipe is six plain floats and a switch. The shifts move a group's average color
// in HSV space (hue in turns, saturation and value from 0 to 1); the scales stretch each member's
// offset from that average. Default construction gives the reset recipe, which reproduces the
// original colors.
struct PaletteGroupRemapParams
{
    float hueShift = 0.0f;
    float saturationShift = 0.0f;
    float valueShift = 0.0f;
    float hueScale = 1.0f;
    float saturationScale = 1.0f;
    float valueScale = 1.0f;
    // Turns every member into transparent black, whatever the other fields say.
    bool transparent = false;

    /// Field-by-field equality (floats compared exactly, so a NaN field never compares equal).
    friend bool operator==(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b)
    {
        return a.hueShift == b.hueShift && a.saturationShift == b.saturationShift &&
               a.valueShift == b.valueShift && a.hueScale == b.hueScale &&
               a.saturationScale == b.saturationScale && a.valueScale == b.valueScale &&
               a.transparent == b.transparent;
    }
    friend bool operator!=(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b)
    {
        return !(a == b);
    }
};
