#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

/// The rules for the names of a set's recolor variants, the same for the window and the command
/// line: a name is not empty, and no two names are alike ignoring case, nor once made into the
/// part of a file name that stands for them (RecolorSetNames::variantFileNamePart), since each
/// variant has files of its own named with it and a file system may ignore case.
class VariantNames
{
    Q_DECLARE_TR_FUNCTIONS(VariantNames)

public:
    /// Why `name` cannot be given to a variant beside variants named `others`, or an empty string
    /// when it can. A clash names both names.
    static QString problem(const QString& name, const QStringList& others);
};
