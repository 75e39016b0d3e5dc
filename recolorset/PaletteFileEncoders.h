#pragma once

#include <QByteArray>

struct PaletteFileContent;

/// The bytes of a palette file in each format, from the formats' public descriptions. Colors are
/// written in group order with their alpha dropped, since none of these formats has one.
namespace PaletteFileEncoders {

/// GIMP palette: a "GIMP Palette" header with Name and Columns (the largest group, at most 16),
/// then each group as a comment line with its name followed by one "R G B<tab>name" line a color.
QByteArray gimp(const PaletteFileContent& content);
/// Adobe Swatch Exchange 1.0, big-endian: one named group block per group holding one RGB color
/// entry (three floats) per color; names in UTF-16 with their terminating zero.
QByteArray ase(const PaletteFileContent& content);
/// JASC palette: "JASC-PAL", "0100", the color count, then one "R G B" line a color, with the
/// CR LF line ends of the program that defined it.
QByteArray jasc(const PaletteFileContent& content);
/// Adobe Color Table, the 772-byte variant: 256 RGB triples (unused ones zero), the color count
/// and 0xFFFF for "no transparent index", both 16-bit big-endian. Throws std::runtime_error when
/// the palette has more than 256 colors.
QByteArray colorTable(const PaletteFileContent& content);
/// One lower-case "rrggbb" a line.
QByteArray hex(const PaletteFileContent& content);

/// The name of the n-th color (counting from 1) of a group in the formats that name colors.
QString colorName(const QString& groupName, int n);

} // namespace PaletteFileEncoders
