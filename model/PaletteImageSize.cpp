#include "model/PaletteImageSize.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

// Digits grouped as the message's language groups them, not as the machine's locale does, so
// that a message reads the same in a log, a bug report and the window.
QString count(quint64 entries)
{
    const QLocale language(QCoreApplication::translate(
        "PaletteImageSize", "en_US", "The locale whose digit grouping the counts in these messages use"));
    const QString digits = language.toString(qulonglong(entries));
    return entries == 1 ? QCoreApplication::translate("PaletteImageSize", "%1 entry").arg(digits)
                        : QCoreApplication::translate("PaletteImageSize", "%1 entries").arg(digits);
}

quint64 largestPowerOfTwoWithin(quint64 side)
{
    quint64 power = 1;
    while (power * 2 <= side)
        power *= 2;
    return power;
}

quint64 smallestPowerOfTwoHolding(quint64 entries, quint64 width)
{
    quint64 height = 1;
    while (width * height < entries)
        height *= 2;
    return height;
}

// The other side that holds the entries with this one; a palette of no entries still makes an
// image, one row or column of padding.
quint64 sideHolding(quint64 entries, quint64 side)
{
    return std::max<quint64>(1, (entries + side - 1) / side);
}

void checkFitWithin(int fitWithin)
{
    if (fitWithin <= 0)
        throw std::runtime_error(
            QCoreApplication::translate("PaletteImageSize",
                                        "Cannot create palette! The fit-within size %1 is not positive.")
                .arg(fitWithin)
                .toStdString());
}

} // namespace

bool PaletteImageSize::fitsWithin(int side) const
{
    return side > 0 && width <= quint64(side) && height <= quint64(side);
}

QString PaletteImageSize::text() const
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

PaletteImageSize PaletteImageSize::automatic(quint64 entries, int fitWithin)
{
    checkFitWithin(fitWithin);
    const quint64 limit = quint64(fitWithin);
    // 16 wide is what every palette image was before the limit existed; the files of palettes
    // that fit it keep their bytes.
    quint64 width = 16;
    quint64 height = smallestPowerOfTwoHolding(entries, width);
    if (height <= limit)
        return {width, height};
    const quint64 tallest = largestPowerOfTwoWithin(limit);
    const quint64 widest = std::max<quint64>(16, tallest);
    while (width < widest && width * tallest < entries)
        width *= 2;
    return {width, smallestPowerOfTwoHolding(entries, width)};
}

PaletteImageSize PaletteImageSize::fixed(quint64 entries, int width, int height, int fitWithin)
{
    checkFitWithin(fitWithin);
    if (width < 0 || height < 0)
        throw std::runtime_error(
            QCoreApplication::translate("PaletteImageSize",
                                        "Cannot create palette! A fixed palette size of %1 x %2 is no size.")
                .arg(width)
                .arg(height)
                .toStdString());
    if (width == 0 && height == 0)
        throw std::runtime_error(QCoreApplication::translate("PaletteImageSize",
                                                             "Cannot create palette! A fixed palette size "
                                                             "needs a width, a height or both; 0 x 0 gives "
                                                             "neither.")
                                     .toStdString());
    if (height == 0)
        return {quint64(width), sideHolding(entries, quint64(width))};
    if (width == 0)
        return {sideHolding(entries, quint64(height)), quint64(height)};

    const PaletteImageSize given{quint64(width), quint64(height)};
    if (given.entries() >= entries)
        return given;
    // Sizes that keep one of the given sides, else the automatic one: each holds every entry.
    QStringList fits;
    for (const PaletteImageSize& other :
         {PaletteImageSize{given.width, sideHolding(entries, given.width)},
          PaletteImageSize{sideHolding(entries, given.height), given.height}}) {
        if (other.fitsWithin(fitWithin) && !fits.contains(other.text()))
            fits << other.text();
    }
    if (fits.isEmpty())
        fits << automatic(entries, fitWithin).text();
    throw std::runtime_error(QCoreApplication::translate("PaletteImageSize",
                                                         "Cannot create palette! Fixed palette size is too "
                                                         "small: %1 holds %2, the palette needs %3: %4.")
                                 .arg(given.text(), count(given.entries()), count(entries),
                                      fits.join(QCoreApplication::translate("PaletteImageSize", " or ")))
                                 .toStdString());
}

PaletteImageSize PaletteImageSize::of(quint64 entries, bool autosize, int width, int height, int fitWithin)
{
    return autosize ? automatic(entries, fitWithin) : fixed(entries, width, height, fitWithin);
}
