/*
 * Holds a ready-painted picture of every sprite in every variant and repaints as little as
 * possible when colors change. setSprites() indexes which pixels of a sprite use which palette
 * color, and which sprites use each color; setVariantColors() then builds a color table and a
 * picture for each pair. A later change goes from the palette position to the sprites using it,
 * then to their tables, then to the affected pixels. The variant lists, and each sprite's tables
 * and pictures, run parallel by variant and must be edited together.
 */
#include "app/GalleryPictures.h"

#include "model/ArgbRowReader.h"
#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "model/RgbLookup.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;
// What Palette::RecolorImage paints for a color it lacks; opaque, so premultiplied alike.
constexpr QRgb opaqueBlack = 0xff000000u;

// Moves the element at `from` to `to`, the others keeping their order.
template <typename T> void moveElement(std::vector<T>& list, std::size_t from, std::size_t to)
{
    // In a, b, c, d, moving 0 to 2 gives b, c, a, d, and moving 2 to 0 gives c, a, b, d: `to` is
    // the element's place in the finished list. Equal positions change nothing.
    if (from < to)
        std::rotate(list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(from) + 1,
                    list.begin() + std::ptrdiff_t(to) + 1);
    else if (to < from)
        std::rotate(list.begin() + std::ptrdiff_t(to), list.begin() + std::ptrdiff_t(from),
                    list.begin() + std::ptrdiff_t(from) + 1);
}

} // namespace

// Pairs each member's palette position with its present recolor, straight and not premultiplied,
// as changeVariantColors() takes them. Members the palette does not know are left out.
std::vector<GalleryPictures::ColorChange> GalleryPictures::groupChanges(const Palette& palette,
                                                                        const PaletteGroup& group)
{
    std::vector<ColorChange> changes;
    changes.reserve(group.members().size());
    for (const auto& color : group.members()) {
        const int position = palette.colorPosition(color->rgba());
        if (position >= 0)
            changes.emplace_back(std::size_t(position), color->GetRemappedColor().rgba());
    }
    return changes;
}

GalleryPictures::GalleryPictures(QObject* parent) : QObject(parent) {}

GalleryPictures::~GalleryPictures() = default;

// Leaves the sprites without variants, so setVariantColors() must follow before there is a picture
// to show. A null image keeps its place as a sprite without positions, whose pictures are null.
void GalleryPictures::setSprites(const std::vector<QImage>& images, const Palette& palette)
{
    const auto& colors = palette.colorList();
    RgbLookup positionOf(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        *positionOf.insert(colors[i]->rgba(), 0).first = quint32(i);

    std::vector<Sprite> made(images.size());
    // The last sprite, counted from 1, that found each palette color: a sprite lists a color once.
    std::vector<quint32> finder(colors.size(), 0);
    // One element longer than the palette: counts go in one place to the right, so that summing
    // them turns each element into the start of its color's users and the last into their total.
    std::vector<quint32> starts(colors.size() + 1, 0);
    for (std::size_t s = 0; s < images.size(); ++s) {
        const QImage& image = images[s];
        if (image.isNull())
            continue;
        Sprite& sprite = made[s];
        // Each sprite's positions list only the colors it uses, so that its tables, and what a
        // change of a few colors reads of them, stay as small as the sprite's own colors.
        ArgbRowReader reader(image);
        // Skips runs of equal pixels without a lookup. Starting at 0 hides no color, since that
        // value is fully transparent and would be skipped anyway.
        QRgb previous = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reader.row(y);
            for (int x = 0; x < image.width(); ++x) {
                const QRgb value = row[x];
                if (value == previous || qAlpha(value) == 0)
                    continue;
                previous = value;
                const quint32* position = positionOf.find(value);
                // Sprites are marked from 1 because 0 means that none has found the color yet.
                if (position && finder[*position] != quint32(s) + 1) {
                    finder[*position] = quint32(s) + 1;
                    sprite.paletteOf.push_back(*position);
                }
            }
        }
        // The index in this list is the color's entry in the sprite's tables. Later steps rely on
        // that pairing, so the order must not change after `used` is built from it.
        std::sort(sprite.paletteOf.begin(), sprite.paletteOf.end());
        std::vector<std::shared_ptr<PaletteColor>> used;
        used.reserve(sprite.paletteOf.size());
        for (quint32 position : sprite.paletteOf) {
            used.push_back(colors[position]);
            ++starts[position + 1];
        }
        auto positions = std::make_shared<ImagePositions>(image, std::move(used));
        // Small enough to list at once; every slider step then stores only the changed pixels.
        positions->listPixelsByEntry();
        sprite.positions = std::move(positions);
    }

    // With three colors, sprite 0 using colors 0 and 2 and sprite 1 using color 2, the counts 0,
    // 1, 0, 2 become 0, 1, 1, 3: color 0 has user 0, color 1 has none, and color 2 has users 1 and
    // 2.
    for (std::size_t p = 0; p < colors.size(); ++p)
        starts[p + 1] += starts[p];
    std::vector<User> madeUsers(starts.back());
    // A write position per color, moved on as its users are filled in; `starts` itself must stay
    // as it is for later lookups.
    std::vector<quint32> next(starts.begin(), starts.end() - 1);
    for (std::size_t s = 0; s < made.size(); ++s) {
        const std::vector<quint32>& paletteOf = made[s].paletteOf;
        for (std::size_t entry = 0; entry < paletteOf.size(); ++entry)
            madeUsers[next[paletteOf[entry]]++] = {quint32(s), quint32(entry)};
    }

    // The members are replaced only now, when everything is built, so an exception further up
    // leaves the old pictures in place.
    paletteSize = colors.size();
    sprites = std::move(made);
    variants.clear();
    userStarts = std::move(starts);
    users = std::move(madeUsers);
    pendingTables.clear();
    emit picturesReset();
}

void GalleryPictures::setVariantColors(std::vector<std::vector<QRgb>> colors)
{
    // All lists are checked before anything is stored, so one of the wrong length leaves the old
    // variants whole.
    for (const auto& list : colors)
        checkColors(list);
    variants = std::move(colors);
    for (Sprite& sprite : sprites) {
        sprite.tables.resize(variants.size());
        sprite.pictures.resize(variants.size());
        for (std::size_t v = 0; v < variants.size(); ++v) {
            sprite.tables[v] = tableOf(sprite, variants[v]);
            paintPicture(sprite, v);
        }
    }
    emit picturesReset();
}

// Takes the full list but passes on only the positions that differ, so a list equal to the present
// one repaints nothing.
void GalleryPictures::updateVariantColors(int variant, const std::vector<QRgb>& colors)
{
    checkVariant(variant, variantCount());
    checkColors(colors);
    const std::vector<QRgb>& shown = variants[std::size_t(variant)];
    std::vector<ColorChange> changes;
    for (std::size_t p = 0; p < colors.size(); ++p)
        if (colors[p] != shown[p])
            changes.emplace_back(p, colors[p]);
    changeVariantColors(variant, changes);
}

// Works in three passes: check every position, gather the new colors into one pending table per
// sprite, then repaint each touched sprite once, however many of its colors changed. If a position
// is listed twice, the later color stands.
void GalleryPictures::changeVariantColors(int variant, const std::vector<ColorChange>& changes)
{
    checkVariant(variant, variantCount());
    // Checked ahead of the first write, so a bad position cannot leave half of the changes
    // applied.
    for (const ColorChange& change : changes)
        if (change.first >= paletteSize)
            throw std::runtime_error("The palette has no color at position " + std::to_string(change.first) +
                                     "; it holds " + std::to_string(paletteSize) + " colors.");

    const std::size_t v = std::size_t(variant);
    std::vector<QRgb>& colors = variants[v];
    pendingTables.resize(sprites.size());
    // A sprite's new table starts as a copy of its table on its first changed color.
    std::vector<quint32> touchedSprites;
    std::vector<bool> touched(sprites.size(), false);
    for (const ColorChange& change : changes) {
        if (colors[change.first] == change.second)
            continue;
        colors[change.first] = change.second;
        const QRgb premultiplied = qPremultiply(change.second);
        for (quint32 u = userStarts[change.first]; u < userStarts[change.first + 1]; ++u) {
            const User& user = users[u];
            std::vector<QRgb>& pending = pendingTables[user.sprite];
            // The copy is needed because a pending table still holds what an earlier change left
            // in it, perhaps from another variant.
            if (!touched[user.sprite]) {
                touched[user.sprite] = true;
                touchedSprites.push_back(user.sprite);
                const std::vector<QRgb>& table = sprites[user.sprite].tables[v];
                pending.assign(table.begin(), table.end());
            }
            pending[user.entry] = premultiplied;
        }
    }

    std::vector<int> changedSprites;
    for (quint32 s : touchedSprites) {
        Sprite& sprite = sprites[s];
        std::vector<QRgb>& table = sprite.tables[v];
        std::vector<QRgb>& pending = pendingTables[s];
        // Colors that differ only where alpha is 0 premultiply alike.
        if (pending == table)
            continue;
        // The pixels to store are found by comparing the old table with the new one, so both must
        // be intact here and the swap has to wait.
        const bool repainted = sprite.positions->repaint(table, pending, sprite.pictures[v]);
        // The old table stays behind as the next change's room.
        table.swap(pending);
        // The fallback paints the whole picture from the sprite's table, which holds the new
        // colors only after the swap.
        if (!repainted)
            paintPicture(sprite, v);
        changedSprites.push_back(int(s));
    }
    // Sprites were touched in the order of the changed colors: if the first color is used by
    // sprite 3 and the next by sprite 0, the list is 3, 0. The signals go out in row order, and
    // only after all the pictures are finished.
    std::sort(changedSprites.begin(), changedSprites.end());
    for (int s : changedSprites)
        emit pictureChanged(s, variant);
}

void GalleryPictures::insertVariant(int variant, std::vector<QRgb> colors)
{
    // One more than the count is allowed as the end, so a variant can be appended: with two
    // variants, positions 0 to 2 are valid.
    checkVariant(variant, variantCount() + 1);
    checkColors(colors);
    const auto at = std::ptrdiff_t(variant);
    variants.insert(variants.begin() + at, std::move(colors));
    for (Sprite& sprite : sprites) {
        sprite.tables.insert(sprite.tables.begin() + at, tableOf(sprite, variants[std::size_t(variant)]));
        // The empty picture has no usable format, so paintPicture() makes a new one.
        sprite.pictures.insert(sprite.pictures.begin() + at, QImage());
        paintPicture(sprite, std::size_t(variant));
    }
    emit picturesReset();
}

void GalleryPictures::removeVariant(int variant)
{
    checkVariant(variant, variantCount());
    const auto at = std::ptrdiff_t(variant);
    variants.erase(variants.begin() + at);
    for (Sprite& sprite : sprites) {
        sprite.tables.erase(sprite.tables.begin() + at);
        sprite.pictures.erase(sprite.pictures.begin() + at);
    }
    emit picturesReset();
}

void GalleryPictures::moveVariant(int from, int to)
{
    checkVariant(from, variantCount());
    checkVariant(to, variantCount());
    if (from == to)
        return;
    // The color lists, tables and pictures move alike. Nothing is repainted, since each picture
    // still belongs to its table.
    moveElement(variants, std::size_t(from), std::size_t(to));
    for (Sprite& sprite : sprites) {
        moveElement(sprite.tables, std::size_t(from), std::size_t(to));
        moveElement(sprite.pictures, std::size_t(from), std::size_t(to));
    }
    emit picturesReset();
}

void GalleryPictures::clear()
{
    // With a palette size of 0, only empty color lists are accepted until setSprites() is called
    // again.
    paletteSize = 0;
    sprites.clear();
    variants.clear();
    userStarts.clear();
    users.clear();
    pendingTables.clear();
    emit picturesReset();
}

// A position outside the grid gives a null image instead of an exception, unlike variantColors().
// The returned QImage shares its pixels, so fetching a cell copies none.
QImage GalleryPictures::picture(int sprite, int variant) const
{
    if (sprite < 0 || sprite >= spriteCount() || variant < 0 || variant >= variantCount())
        return QImage();
    return sprites[std::size_t(sprite)].pictures[std::size_t(variant)];
}

// Painted anew on each call from the variant's straight colors, because premultiplying loses
// detail at low alpha: red 200 at alpha 1 is stored as 1 and would come back as 255.
QImage GalleryPictures::straightPicture(int sprite, int variant) const
{
    if (sprite < 0 || sprite >= spriteCount() || variant < 0 || variant >= variantCount())
        return QImage();
    const Sprite& shown = sprites[std::size_t(sprite)];
    if (!shown.positions)
        return QImage();
    return shown.positions->paint(tableOf(shown, variants[std::size_t(variant)], false),
                                  QImage::Format_ARGB32);
}

const std::vector<QRgb>& GalleryPictures::variantColors(int variant) const
{
    checkVariant(variant, variantCount());
    return variants[std::size_t(variant)];
}

// `end` is the first position not allowed, which lets insertVariant() accept one more than the
// other callers do.
void GalleryPictures::checkVariant(int variant, int end) const
{
    if (variant < 0 || variant >= end)
        throw std::runtime_error("There is no variant at position " + std::to_string(variant) + " of " +
                                 std::to_string(variantCount()) + ".");
}

void GalleryPictures::checkColors(const std::vector<QRgb>& colors) const
{
    if (colors.size() != paletteSize)
        throw std::runtime_error("A variant lists " + std::to_string(colors.size()) +
                                 " colors where the palette has " + std::to_string(paletteSize) + ".");
}

// Reads the sprite's table for the variant, so the table must be up to date before the call.
void GalleryPictures::paintPicture(Sprite& sprite, std::size_t variant) const
{
    QImage& picture = sprite.pictures[variant];
    if (!sprite.positions) {
        picture = QImage();
        return;
    }
    // A picture not shared with anyone is painted over: memory just used is quicker to write.
    if (picture.format() != pictureFormat || !sprite.positions->paintOver(sprite.tables[variant], picture))
        picture = sprite.positions->paint(sprite.tables[variant], pictureFormat);
}

// The table holds the sprite's own colors in entry order, then two fixed entries. A sprite of 3
// colors gets 5: entries 0 to 2 are its colors, 3 is for pixels whose color the palette lacks, and
// 4 is for transparent pixels.
std::vector<QRgb> GalleryPictures::tableOf(const Sprite& sprite, const std::vector<QRgb>& colors,
                                           bool premultiplied) const
{
    const std::size_t used = sprite.paletteOf.size();
    std::vector<QRgb> table(used + 2);
    for (std::size_t entry = 0; entry < used; ++entry) {
        const QRgb value = colors[sprite.paletteOf[entry]];
        table[entry] = premultiplied ? qPremultiply(value) : value;
    }
    // The unknown and the transparent entry, as ImagePositions numbers them.
    table[used] = opaqueBlack;
    table[used + 1] = 0;
    return table;
}
