#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

class Palette;
class QCommandLineParser;

/// The recolor variants that "--variant NAME=FILE" adds after a set's first variant, in the order
/// given. FILE is a recolor palette or the JSON that "info --json" prints for one, told apart by
/// their contents rather than their names.
class VariantArguments
{
    Q_DECLARE_TR_FUNCTIONS(VariantArguments)

public:
    /// One --variant: the name before the first "=", the file after it.
    struct Given
    {
        QString name;
        QString file;
    };

    /// "--variant NAME=FILE", repeatable.
    static QCommandLineOption option();

    /// The values of --variant. Throws UsageError for one without "=", without a name or without
    /// a file.
    explicit VariantArguments(const QCommandLineParser& parser);

    const std::vector<Given>& given() const { return variants; }
    bool isEmpty() const { return variants.empty(); }
    /// The files, for the commands' list of what they read.
    QStringList files() const;

    /// The first name that cannot be given (VariantNames), each against the first variant's
    /// name and the names before it: the message, naming both names of a clash, with the file of
    /// its --variant in `file`; an empty string when every name can be given.
    QString nameProblem(const QString& firstName, QString* file) const;

    /// The recipes of the file for the palette's groups: a PNG file is read as a recolor palette
    /// (VariantFiles::read()), anything else as JSON (RecipesJson::read()). Throws FileError
    /// naming the file.
    static std::vector<PaletteGroupRemapParams> readRecipes(const Palette& palette, const QString& file);

private:
    std::vector<Given> variants;
};
