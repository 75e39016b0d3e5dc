/*
 * Formats a color as hexadecimal text, padded with zeros so that a color with zero alpha still
 * shows eight digits.
 */
#include "cli/ColorText.h"

QString ColorText::argb(QRgb color)
{
    return QStringLiteral("ARGB 0x") +
           QString::number(color, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}
