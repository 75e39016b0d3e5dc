/*
 * Gives every color type the same three operations: set from RGB, turn into RGB, and copy into a
 * color of any type. The first two hand over to the type's own IConverter, which holds the
 * formulas. A copy takes the fields directly when the target has the same type and otherwise
 * passes through RGB.
 */
#include "colorspace/ColorSpace.h"

namespace ColorSpace {

namespace {

// Copy into a value of another type: hand it the same color through RGB.
void convertInto(const IColorSpace& source, IColorSpace* target)
{
    // With RGB as the meeting point, the 12 types here need one pair of conversions each instead
    // of one for each of the 132 ordered pairs of different types.
    Rgb rgb;
    source.ToRgb(&rgb);
    target->Initialize(&rgb);
}

} // namespace

void Rgb::Initialize(const Rgb* color)
{
    // Both converter calls take the RGB pointer first, whichever way the values go: here it is the
    // source, in ToColor() the destination.
    IConverter<Rgb>::ToColorSpace(color, this);
}

void Rgb::ToRgb(Rgb* color) const
{
    IConverter<Rgb>::ToColor(color, this);
}

void Rgb::Copy(IColorSpace* color) const
{
    // The cast tests the target's actual type and gives null for another one. The target itself
    // must not be null, since the other branch calls Initialize() on it.
    if (auto* rgb = dynamic_cast<Rgb*>(color)) {
        rgb->r = r;
        rgb->g = g;
        rgb->b = b;
    } else {
        convertInto(*this, color);
    }
}

void Xyz::Initialize(const Rgb* color)
{
    IConverter<Xyz>::ToColorSpace(color, this);
}

void Xyz::ToRgb(Rgb* color) const
{
    IConverter<Xyz>::ToColor(color, this);
}

void Xyz::Copy(IColorSpace* color) const
{
    // A direct copy keeps the exact values, also those of a color outside what RGB can show.
    if (auto* xyz = dynamic_cast<Xyz*>(color)) {
        xyz->x = x;
        xyz->y = y;
        xyz->z = z;
    } else {
        convertInto(*this, color);
    }
}

void Hsl::Initialize(const Rgb* color)
{
    IConverter<Hsl>::ToColorSpace(color, this);
}

void Hsl::ToRgb(Rgb* color) const
{
    IConverter<Hsl>::ToColor(color, this);
}

void Hsl::Copy(IColorSpace* color) const
{
    // Through RGB a gray would lose its hue: with s = 0, h = 200 and h = 20 are the same gray. The
    // direct copy keeps h.
    if (auto* hsl = dynamic_cast<Hsl*>(color)) {
        hsl->h = h;
        hsl->s = s;
        hsl->l = l;
    } else {
        convertInto(*this, color);
    }
}

void Lab::Initialize(const Rgb* color)
{
    IConverter<Lab>::ToColorSpace(color, this);
}

void Lab::ToRgb(Rgb* color) const
{
    IConverter<Lab>::ToColor(color, this);
}

void Lab::Copy(IColorSpace* color) const
{
    if (auto* lab = dynamic_cast<Lab*>(color)) {
        lab->l = l;
        lab->a = a;
        lab->b = b;
    } else {
        convertInto(*this, color);
    }
}

void Lch::Initialize(const Rgb* color)
{
    IConverter<Lch>::ToColorSpace(color, this);
}

void Lch::ToRgb(Rgb* color) const
{
    IConverter<Lch>::ToColor(color, this);
}

void Lch::Copy(IColorSpace* color) const
{
    // As in Hsl, the hue of a color without chroma survives just in the direct copy.
    if (auto* lch = dynamic_cast<Lch*>(color)) {
        lch->l = l;
        lch->c = c;
        lch->h = h;
    } else {
        convertInto(*this, color);
    }
}

void Luv::Initialize(const Rgb* color)
{
    IConverter<Luv>::ToColorSpace(color, this);
}

void Luv::ToRgb(Rgb* color) const
{
    IConverter<Luv>::ToColor(color, this);
}

void Luv::Copy(IColorSpace* color) const
{
    if (auto* luv = dynamic_cast<Luv*>(color)) {
        luv->l = l;
        luv->u = u;
        luv->v = v;
    } else {
        convertInto(*this, color);
    }
}

void Yxy::Initialize(const Rgb* color)
{
    IConverter<Yxy>::ToColorSpace(color, this);
}

void Yxy::ToRgb(Rgb* color) const
{
    IConverter<Yxy>::ToColor(color, this);
}

void Yxy::Copy(IColorSpace* color) const
{
    // Y and y are two fields that differ in case alone; mixing them up would still compile.
    if (auto* yxy = dynamic_cast<Yxy*>(color)) {
        yxy->Y = Y;
        yxy->x = x;
        yxy->y = y;
    } else {
        convertInto(*this, color);
    }
}

void Cmy::Initialize(const Rgb* color)
{
    IConverter<Cmy>::ToColorSpace(color, this);
}

void Cmy::ToRgb(Rgb* color) const
{
    IConverter<Cmy>::ToColor(color, this);
}

void Cmy::Copy(IColorSpace* color) const
{
    if (auto* cmy = dynamic_cast<Cmy*>(color)) {
        cmy->c = c;
        cmy->m = m;
        cmy->y = y;
    } else {
        convertInto(*this, color);
    }
}

void Cmyk::Initialize(const Rgb* color)
{
    IConverter<Cmyk>::ToColorSpace(color, this);
}

void Cmyk::ToRgb(Rgb* color) const
{
    IConverter<Cmyk>::ToColor(color, this);
}

void Cmyk::Copy(IColorSpace* color) const
{
    // Several mixes of the four inks can stand for one RGB color, so only the direct copy is sure
    // to keep the split between k and the other three.
    if (auto* cmyk = dynamic_cast<Cmyk*>(color)) {
        cmyk->c = c;
        cmyk->m = m;
        cmyk->y = y;
        cmyk->k = k;
    } else {
        convertInto(*this, color);
    }
}

void Hsv::Initialize(const Rgb* color)
{
    IConverter<Hsv>::ToColorSpace(color, this);
}

void Hsv::ToRgb(Rgb* color) const
{
    IConverter<Hsv>::ToColor(color, this);
}

void Hsv::Copy(IColorSpace* color) const
{
    if (auto* hsv = dynamic_cast<Hsv*>(color)) {
        hsv->h = h;
        hsv->s = s;
        hsv->v = v;
    } else {
        convertInto(*this, color);
    }
}

void Hsb::Initialize(const Rgb* color)
{
    // Hsb has a converter of its own, apart from Hsv's, so a change to one does not reach the
    // other by itself.
    IConverter<Hsb>::ToColorSpace(color, this);
}

void Hsb::ToRgb(Rgb* color) const
{
    IConverter<Hsb>::ToColor(color, this);
}

void Hsb::Copy(IColorSpace* color) const
{
    if (auto* hsb = dynamic_cast<Hsb*>(color)) {
        hsb->h = h;
        hsb->s = s;
        hsb->b = b;
    } else {
        convertInto(*this, color);
    }
}

void HunterLab::Initialize(const Rgb* color)
{
    IConverter<HunterLab>::ToColorSpace(color, this);
}

void HunterLab::ToRgb(Rgb* color) const
{
    IConverter<HunterLab>::ToColor(color, this);
}

void HunterLab::Copy(IColorSpace* color) const
{
    // Lab has fields of the same names, but the cast goes by type, so like-named values on another
    // scale are not mixed up.
    if (auto* hunterLab = dynamic_cast<HunterLab*>(color)) {
        hunterLab->l = l;
        hunterLab->a = a;
        hunterLab->b = b;
    } else {
        convertInto(*this, color);
    }
}

} // namespace ColorSpace
