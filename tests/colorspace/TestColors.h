#pragma once

// Helpers shared by the color library tests: colors written in table rows as text such as
// "Lab 50 2.5 0", built into the value type of that name, and read back as a list of
// components for comparison within a tolerance.

#include "colorspace/ColorSpace.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <memory>

namespace TestColors {

using namespace ColorSpace;

/// A value of the color space named \a space ("Rgb", "Xyz", ..., "HunterLab") with the
/// components \a c, or null for an unknown name or a wrong number of components.
inline std::unique_ptr<IColorSpace> makeColor(const QString& space, const QVector<double>& c)
{
    if (space == QLatin1String("Cmyk")) {
        return c.size() == 4 ? std::make_unique<Cmyk>(c[0], c[1], c[2], c[3]) : nullptr;
    }
    if (c.size() != 3) {
        return nullptr;
    }
    if (space == QLatin1String("Rgb"))
        return std::make_unique<Rgb>(c[0], c[1], c[2]);
    if (space == QLatin1String("Xyz"))
        return std::make_unique<Xyz>(c[0], c[1], c[2]);
    if (space == QLatin1String("Hsl"))
        return std::make_unique<Hsl>(c[0], c[1], c[2]);
    if (space == QLatin1String("Lab"))
        return std::make_unique<Lab>(c[0], c[1], c[2]);
    if (space == QLatin1String("Lch"))
        return std::make_unique<Lch>(c[0], c[1], c[2]);
    if (space == QLatin1String("Luv"))
        return std::make_unique<Luv>(c[0], c[1], c[2]);
    if (space == QLatin1String("Yxy"))
        return std::make_unique<Yxy>(c[0], c[1], c[2]);
    if (space == QLatin1String("Cmy"))
        return std::make_unique<Cmy>(c[0], c[1], c[2]);
    if (space == QLatin1String("Hsv"))
        return std::make_unique<Hsv>(c[0], c[1], c[2]);
    if (space == QLatin1String("Hsb"))
        return std::make_unique<Hsb>(c[0], c[1], c[2]);
    if (space == QLatin1String("HunterLab"))
        return std::make_unique<HunterLab>(c[0], c[1], c[2]);
    return nullptr;
}

/// A color from text: the space name followed by its components, e.g. "Rgb 255 0 0".
inline std::unique_ptr<IColorSpace> makeColor(const QString& text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    QVector<double> components;
    for (int i = 1; i < parts.size(); ++i) {
        bool ok = false;
        components.append(parts[i].toDouble(&ok));
        if (!ok) {
            return nullptr;
        }
    }
    return makeColor(parts[0], components);
}

/// The components of \a color in their stored order.
inline QVector<double> components(const IColorSpace& color)
{
    if (auto* c = dynamic_cast<const Rgb*>(&color))
        return {c->r, c->g, c->b};
    if (auto* c = dynamic_cast<const Xyz*>(&color))
        return {c->x, c->y, c->z};
    if (auto* c = dynamic_cast<const Hsl*>(&color))
        return {c->h, c->s, c->l};
    if (auto* c = dynamic_cast<const Lab*>(&color))
        return {c->l, c->a, c->b};
    if (auto* c = dynamic_cast<const Lch*>(&color))
        return {c->l, c->c, c->h};
    if (auto* c = dynamic_cast<const Luv*>(&color))
        return {c->l, c->u, c->v};
    if (auto* c = dynamic_cast<const Yxy*>(&color))
        return {c->Y, c->x, c->y};
    if (auto* c = dynamic_cast<const Cmy*>(&color))
        return {c->c, c->m, c->y};
    if (auto* c = dynamic_cast<const Cmyk*>(&color))
        return {c->c, c->m, c->y, c->k};
    if (auto* c = dynamic_cast<const Hsv*>(&color))
        return {c->h, c->s, c->v};
    if (auto* c = dynamic_cast<const Hsb*>(&color))
        return {c->h, c->s, c->b};
    if (auto* c = dynamic_cast<const HunterLab*>(&color))
        return {c->l, c->a, c->b};
    return {};
}

/// Empty when every component of \a actual is within \a tolerance of \a expected, otherwise a
/// description of the first difference. NaN never matches.
inline QString mismatch(const QVector<double>& actual, const QVector<double>& expected, double tolerance)
{
    if (actual.size() != expected.size()) {
        return QStringLiteral("%1 components, expected %2").arg(actual.size()).arg(expected.size());
    }
    for (int i = 0; i < actual.size(); ++i) {
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return QStringLiteral("component %1 is %2, expected %3 within %4")
                .arg(i)
                .arg(actual[i], 0, 'g', 17)
                .arg(expected[i], 0, 'g', 17)
                .arg(tolerance);
        }
    }
    return QString();
}

/// Empty when \a actual is within \a tolerance of \a expected, otherwise a description.
inline QString mismatch(double actual, double expected, double tolerance)
{
    return mismatch(QVector<double>{actual}, QVector<double>{expected}, tolerance);
}

} // namespace TestColors
