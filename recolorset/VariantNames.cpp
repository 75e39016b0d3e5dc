/*
 * Decides whether a variant name may stand beside given others, returning the message for the
 * first rule it breaks.
 */
#include "recolorset/VariantNames.h"

#include "recolorset/RecolorSetNames.h"

QString VariantNames::problem(const QString& name, const QStringList& others)
{
    // Blanks alone would give a folder and file names of nothing but dashes.
    if (name.trimmed().isEmpty())
        return tr("A variant needs a name.");
    // Folded once for the whole loop: "Dark Red" and "dark/red" both become "dark-red", although
    // the names themselves differ.
    const QString part = RecolorSetNames::variantFileNamePart(name).toCaseFolded();
    for (const QString& other : others) {
        // Asked first, since names alike but for case would otherwise get the file name message.
        if (name.compare(other, Qt::CaseInsensitive) == 0)
            return tr("The name \"%1\" is taken by the variant \"%2\"; names that differ only in case are "
                      "alike.")
                .arg(name, other);
        if (RecolorSetNames::variantFileNamePart(other).toCaseFolded() == part)
            return tr("The names \"%1\" and \"%2\" would give the same file names (\"%3\"); the characters "
                      "other than letters, digits and \"-\" become \"-\" in them.")
                .arg(name, other, RecolorSetNames::variantFileNamePart(name));
    }
    return QString();
}
