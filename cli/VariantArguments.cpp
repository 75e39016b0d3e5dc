/*
 * Splits each --variant value into a name and a file, and later checks the names and reads the
 * recipes as separate steps. The constructor needs just the command line, the name check also
 * needs the first variant's name, and reading a file needs the loaded palette.
 */
#include "cli/VariantArguments.h"

#include "cli/Command.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/RecipesJson.h"
#include "recolorset/VariantFiles.h"
#include "recolorset/VariantNames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <climits>

QCommandLineOption VariantArguments::option()
{
    return QCommandLineOption(
        QStringLiteral("variant"),
        tr("Add a recolor variant named NAME after the first, with the recipes of FILE: a recolor "
           "palette or the JSON that \"info --json\" prints for one. Repeatable."),
        QStringLiteral("NAME=FILE"));
}

VariantArguments::VariantArguments(const QCommandLineParser& parser)
{
    for (const QString& value : parser.values(QStringLiteral("variant"))) {
        // The first "=" splits, so a file name may contain more of them: "Night=a=b.png" gives the
        // name "Night" and the file "a=b.png".
        const int split = value.indexOf(QLatin1Char('='));
        // Covers a missing "=" (-1), an empty name (0) and an empty file ("=" as the last
        // character).
        if (split <= 0 || split == value.size() - 1)
            throw UsageError(tr("--variant takes NAME=FILE, a name and a file, not '%1'.").arg(value));
        variants.push_back(Given{value.left(split), value.mid(split + 1)});
    }
}

QStringList VariantArguments::files() const
{
    QStringList list;
    for (const Given& variant : variants)
        list << variant.file;
    return list;
}

QString VariantArguments::nameProblem(const QString& firstName, QString* file) const
{
    // The list grows by one accepted name per step, so of two clashing names the later one is
    // reported, with its file. `file` is left untouched when there is no problem.
    QStringList names{firstName};
    for (const Given& variant : variants) {
        const QString problem = VariantNames::problem(variant.name, names);
        if (!problem.isEmpty()) {
            *file = variant.file;
            return problem;
        }
        names << variant.name;
    }
    return QString();
}

std::vector<PaletteGroupRemapParams> VariantArguments::readRecipes(const Palette& palette,
                                                                   const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        throw FileError(file, tr("Could not read %1.").arg(QDir::toNativeSeparators(file)),
                        device.errorString());
    static const char pngSignature[] = "\x89PNG\r\n\x1a\n";
    // Peeking leaves the read position at the start, so that readAll() below still gets the whole
    // text. A file shorter than 8 bytes cannot match and is taken for JSON.
    if (device.peek(8) == QByteArray(pngSignature, 8)) {
        device.close();
        return VariantFiles::read(palette, file).recipes;
    }
    // A description of millions of groups runs to hundreds of megabytes; past what one byte
    // array holds, it is no description the program printed.
    if (device.size() > qint64(INT_MAX / 2))
        throw FileError(file, tr("%1 holds no recipes that can be used.").arg(QDir::toNativeSeparators(file)),
                        tr("It is neither a PNG image nor JSON of a size that describes a palette."));
    return RecipesJson::read(device.readAll(), palette.GetPaletteGroupCount(), file).recipes;
}
