#pragma once

#include <QString>

/// A file name of a recolor set taken apart: the one place that reads the names the program
/// writes (see RecolorSetNames for writing them). Only the name counts, never its folder:
///
///     SPRITE_indexed_pHASH.png   an index image of a whole set
///     SPRITE_idx_pHASH.png       an index image written on its own
///     Palette_pHASH.png          the original palette
///     Recolor_pHASH.png          the recolor palette (of the first recolor variant)
///     Recolor_PART_pHASH.png     the recolor palette of a further variant
///     ContactSheet_pHASH.png     every sprite in every variant on one sheet
///     Variants_pHASH.png         every palette of the set in one atlas
///
/// HASH is eight digits 0-9 and A-F, upper case as the program writes it, and ".png" is lower
/// case; a name that differs in either was not written by the program and is of kind Other.
/// SPRITE may hold anything, a suffix of its own included: only the last one is taken off, so
/// "a_indexed_p0A1B2C3D_indexed_p0A1B2C3D.png" is an index image of the sprite
/// "a_indexed_p0A1B2C3D". PART is what RecolorSetNames::variantFileNamePart() makes of a variant's
/// name: one or more ASCII letters, digits and "-", so that it never holds the "_" of another
/// kind's name.
class RecolorSetFileName
{
public:
    enum class Kind {
        IndexImage,      ///< SPRITE_indexed_pHASH.png or SPRITE_idx_pHASH.png
        OriginalPalette, ///< Palette_pHASH.png
        RecolorPalette,  ///< Recolor_pHASH.png or Recolor_PART_pHASH.png
        ContactSheet,    ///< ContactSheet_pHASH.png
        PaletteAtlas,    ///< Variants_pHASH.png
        Other,           ///< any other name, such as a sprite's
    };

    /// The name of `fileName` (a path or a bare name) taken apart.
    static RecolorSetFileName parse(const QString& fileName);

    Kind kind = Kind::Other;

    /// The name the exports give the file's image: the sprite's name for an index image ("hero"
    /// for "hero_indexed_p0A1B2C3D.png"), so that an index image reopened and exported again
    /// keeps its name; for any other name, the name without its last four characters (the
    /// ".png" of the files the program opens), "Palette_p0A1B2C3D" for an original palette.
    QString baseName;

    /// The palette hash the name carries; a null string for kind Other.
    QString hash;

    /// PART of a further variant's recolor palette ("Night" for "Recolor_Night_p0A1B2C3D.png"); a
    /// null string for any other name, the first variant's Recolor_pHASH.png included.
    QString variantPart;

    /// The eight characters where a file of the set carries its hash, just before the last four,
    /// read from any name so that a file renamed around its hash still leads to its palette; a
    /// name shorter than twelve characters gives its first eight. Equal to `hash` whenever that
    /// is not null.
    QString hashPlace;
};
