#pragma once

#include <QImage>
#include <QObject>
#include <QRgb>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class ImagePositions;
class Palette;
class PaletteGroup;

/// The pictures of the variant gallery: every sprite of the set in every recolor variant, kept up
/// to date from the variants' remapped colors alone, without knowing the document.
///
/// A variant is given as its colors: every palette color's remapped straight ARGB value, in
/// palette order (what RecolorDocument::variantRemappedColors() lists). A picture holds the same
/// pixels as Palette::RecolorImage() of the sprite with that variant's recipes, premultiplied
/// (QImage::Format_ARGB32_Premultiplied, what drawing wants without a conversion); colors the
/// palette lacks show opaque black, as there.
///
/// Each sprite's pixels are looked up once, when the sprites are set, as positions in the list of
/// the palette colors that sprite uses: a picture is then one table lookup per pixel, and a change
/// of some colors stores only the pixels of those colors, in the sprites that use them. The
/// pictures handed out share their pixels; one that is still held when its cell changes is
/// copied first, so holding pictures only while drawing them keeps every change in place.
///
/// Errors (a list of the wrong length, a variant or position out of range) throw
/// std::runtime_error and change nothing.
class GalleryPictures : public QObject
{
    Q_OBJECT

public:
    /// A palette position and its new remapped straight ARGB value in one variant.
    using ColorChange = std::pair<std::size_t, QRgb>;

    /// One recipe step of the shown variant as changeVariantColors() takes it: every member of
    /// the group with its remapped value now, at its palette position (from the palette's own
    /// index of its colors).
    static std::vector<ColorChange> groupChanges(const Palette& palette, const PaletteGroup& group);

    explicit GalleryPictures(QObject* parent = nullptr);
    ~GalleryPictures() override;

    /// Looks up the sprites' pixels in the palette's colors as they are now. Every variant is
    /// dropped, since its colors were listed in the order of the palette before: give them again
    /// with setVariantColors().
    void setSprites(const std::vector<QImage>& sprites, const Palette& palette);
    /// Replaces every variant: colors[v] lists variant v's colors. Every picture is made anew.
    void setVariantColors(std::vector<std::vector<QRgb>> colors);
    /// Brings one variant to these colors, repainting only the pixels of the colors that differ
    /// from its colors until now (one recipe edit).
    void updateVariantColors(int variant, const std::vector<QRgb>& colors);
    /// New values for some palette positions in one variant (one slider step): only that variant's
    /// pictures of the sprites that use those colors change, and only in their pixels. A position
    /// listed twice takes its last value.
    void changeVariantColors(int variant, const std::vector<ColorChange>& changes);
    /// A new variant column before position `variant` (variantCount() to append).
    void insertVariant(int variant, std::vector<QRgb> colors);
    void removeVariant(int variant);
    /// Moves a variant column to another position, the others keeping their order.
    void moveVariant(int from, int to);
    /// No sprites and no variants.
    void clear();

    int spriteCount() const { return int(sprites.size()); }
    int variantCount() const { return int(variants.size()); }
    /// The number of palette colors each variant lists.
    std::size_t colorCount() const { return paletteSize; }
    /// The picture of the sprite in the variant; a null image when either is out of range or the
    /// sprite is empty.
    QImage picture(int sprite, int variant) const;
    /// The same picture straight (QImage::Format_ARGB32), exactly as Palette::RecolorImage()
    /// makes it, painted anew: for exports such as the contact sheet, where translucent pixels
    /// must keep the values that premultiplying rounds away.
    QImage straightPicture(int sprite, int variant) const;
    /// The variant's colors, as last given. Throws std::runtime_error when out of range.
    const std::vector<QRgb>& variantColors(int variant) const;

signals:
    /// Emitted when the pixels of one picture changed, once per picture and call.
    void pictureChanged(int sprite, int variant);
    /// Emitted when the pictures were made anew or the sprites or variants were set, added,
    /// removed or moved: every cell is to be drawn again.
    void picturesReset();

private:
    struct Sprite
    {
        // The sprite's pixels as positions in `paletteOf`'s colors, or null for an empty sprite.
        std::shared_ptr<const ImagePositions> positions;
        // The palette position of each color the sprite uses, in palette order.
        std::vector<quint32> paletteOf;
        // Per variant, the premultiplied table its picture shows (see ImagePositions::paint) and
        // the picture.
        std::vector<std::vector<QRgb>> tables;
        std::vector<QImage> pictures;
    };

    void checkVariant(int variant, int end) const;
    void checkColors(const std::vector<QRgb>& colors) const;
    // Paints the sprite's picture of the variant in place where it can.
    void paintPicture(Sprite& sprite, std::size_t variant) const;
    std::vector<QRgb> tableOf(const Sprite& sprite, const std::vector<QRgb>& colors,
                              bool premultiplied = true) const;

    std::size_t paletteSize = 0;
    std::vector<Sprite> sprites;
    // Each variant's colors in palette order, straight, as given.
    std::vector<std::vector<QRgb>> variants;
    // Which sprites use each palette color, and at which of their positions: the users of palette
    // position p lie between userStarts[p] and userStarts[p + 1].
    struct User
    {
        quint32 sprite;
        quint32 entry;
    };
    std::vector<quint32> userStarts;
    std::vector<User> users;
    // The new tables of one change, sprite by sprite, kept to spare their allocations.
    std::vector<std::vector<QRgb>> pendingTables;
};
