#include "cli/CommandLineWording.h"

#include <cstring>

namespace {

struct Rewording
{
    const char* context;
    const char* window;
    const char* commandLine;
};

// Keyed by the window's text itself: when that text changes, the command line's tests notice
// that its own words are gone.
constexpr Rewording rewordings[] = {
    {"RecolorSetWriter",
     "There is nothing to export: none of the open images has a color that could be read.",
     QT_TRANSLATE_NOOP("CommandLineWording",
                       "There is nothing to export: none of the sprites has a color that could be read.")},
};

} // namespace

QString CommandLineWording::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return QString();
    for (const Rewording& rewording : rewordings)
        if (std::strcmp(context, rewording.context) == 0 && std::strcmp(sourceText, rewording.window) == 0)
            return QString::fromUtf8(rewording.commandLine);
    // A null string lets the text through as it is.
    return QString();
}
