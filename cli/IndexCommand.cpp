/*
 * Indexes sprites against one existing palette and either writes an index image for each or, with
 * --check, compares the bytes already on disk. run() first settles everything the sprites share:
 * options, guarded inputs, the palette and its hash, target names and clashes between sprite
 * names. Jobs then work on one sprite each and put errors and write results only into their own
 * Outcome. A second callback turns each Outcome into console messages and the exit status. A
 * problem with the palette or output folder ends the run before any sprite is read, while a
 * problem with one sprite leaves the others to be done.
 */
#include "cli/IndexCommand.h"

#include "cli/ColorText.h"
#include "cli/Console.h"
#include "cli/InputImage.h"
#include "cli/MissingColors.h"
#include "cli/OrderedJobs.h"
#include "cli/SpriteFiles.h"

#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFiles.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// How many of a sprite's missing colors the message lists.
constexpr int shownMissingColors = 5;

// What indexing one sprite came to, made on a worker thread and reported on the main one.
struct Outcome
{
    // Shown and listed as failures of the sprite, in this order.
    QStringList errors;
    // The index image to write (or, with --check, to compare).
    QString target;
    // Its writing, through a report of its own.
    WriteReport report;
};

// `missing` is the full count, while `examples` holds only the few that were collected. With 12
// missing colors and a limit of 5, the message says 12 and lists five positions.
QString missingColorsMessage(const QString& file, int missing,
                             const std::vector<MissingColors::Example>& examples)
{
    QStringList shown;
    for (const MissingColors::Example& example : examples)
        shown << QCoreApplication::translate("IndexCommand", "%1 at (%2, %3)")
                     .arg(ColorText::argb(example.color))
                     .arg(example.pixel.x())
                     .arg(example.pixel.y());
    // The translation context is spelled out because this is a free function without the class's
    // tr(). File name and list go into one arg() call, so a "%2" inside the file name is not taken
    // for a placeholder.
    return QCoreApplication::translate(
               "IndexCommand",
               "%1: %n color(s) missing from the palette, such as %2. Nothing was written for it.", nullptr,
               missing)
        .arg(QDir::toNativeSeparators(file), shown.join(QStringLiteral(", ")));
}

// A file that cannot be opened gives an empty array, the same as an empty file. The caller
// compares it with a non-empty encoding, so either case counts as out of date.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

IndexCommand::IndexCommand(Console& console)
    : Command(console,
              {QStringLiteral("index"),
               tr("Write index images of new or changed sprites against an existing palette."),
               tr("--palette Palette_pHASH.png -o DIR SPRITE.png..."),
               tr("Writes SPRITE_indexed_pHASH.png for each sprite, indexed against the groups of an\n"
                  "original palette written by 'export' or the window, exactly as 'export' would have\n"
                  "written it. No palette is written, so each sprite is independent of the others and a\n"
                  "build system can index only the sprites that changed. The palette is read once and\n"
                  "the sprites are indexed in parallel (--jobs).\n"
                  "\n"
                  "A sprite with a color that the palette lacks is refused and nothing is written for\n"
                  "it; so are two sprites of the same name from different folders, whose index images\n"
                  "would be one file. The other sprites are still done, and the exit status is 1.\n"
                  "Files named as its own output (index images, palettes) are not taken for sprites.\n"
                  "\n"
                  "--check writes nothing: the exit status is 0 when every sprite's index image in DIR\n"
                  "is there and holds exactly the bytes 'index' would write, 1 when one is missing or\n"
                  "out of date, each named.")})
{
}

void IndexCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) to index against.")));
    parser.addOption(outputFolderOption());
    parser.addOption(
        QCommandLineOption(QStringLiteral("check"),
                           tr("Write nothing; fail when an index image in DIR is missing or out of date.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("jobs"),
        tr("Index N sprites at a time (1 to 1024; default the number of processor cores, here %1).")
            .arg(defaultJobs()),
        QStringLiteral("N")));
    addManifestOption(parser);
}

// Used both in the help text of --jobs and as its fallback in run(), so the number shown is the
// number used. It is kept at 1 or more, the lower bound of --jobs, even where Qt cannot tell the
// number of cores.
int IndexCommand::defaultJobs()
{
    return std::max(1, QThread::idealThreadCount());
}

int IndexCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const SpriteFiles given(requiredFiles(parser, tr("sprites")));
    const bool check = parser.isSet(QStringLiteral("check"));
    const int jobs = intValue(parser, QStringLiteral("jobs"), 1, 1024, defaultJobs());
    if (check && parser.isSet(QStringLiteral("manifest")))
        throw UsageError(tr("--check writes nothing, not even a manifest."));

    if (!given.ownOutputs.isEmpty())
        console.notice(given.notice());
    const QStringList& files = given.sprites;
    // Registered before any job starts, because each job asks the guard whether its target is one
    // of these inputs.
    guard.addInputs(files);
    guard.addInput(paletteFile);

    Palette palette;
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile))
        return ExitFailure;
    const QString hash = palette.GetPaletteStructureMD5(true);
    // Index images are found again by the hash in their names; a palette whose name promises
    // another hash would give index images that lead nowhere.
    const RecolorSetFileName paletteName = RecolorSetFileName::parse(paletteFile);
    // Only a name that parses as an original palette's is held to its hash. A palette under any
    // other name is accepted, and the index images carry the hash computed from its groups.
    if (paletteName.kind == RecolorSetFileName::Kind::OriginalPalette && paletteName.hash != hash) {
        fail(paletteFile,
             tr("%1: its groups give the palette hash %2, not the %3 of its name; it was changed after "
                "it was written.")
                 .arg(QDir::toNativeSeparators(paletteFile), hash, paletteName.hash));
        return ExitFailure;
    }
    // Done after the palette has passed its checks, so a refused palette leaves the folder
    // untouched. --check skips it because it writes nothing.
    if (!check && !prepareOutputFolder(folder))
        return ExitFailure;

    // An index image's name must follow from its sprite alone, whatever else a run is given, so
    // that a build can index any sprite on its own. Two sprites of one name (as the file systems
    // that ignore case see it) would need names from the whole set, as 'export' gives them.
    QHash<QString, QStringList> byName;
    for (const QString& file : files)
        byName[RecolorSetNames::baseName(file).toCaseFolded()] << file;

    // Everything the jobs share is made here and only read by them.
    const QDir dir(folder);
    const MissingColors missingColors(palette);
    const RecolorSetWriter writer(palette, ExportSettings());
    // Sized in full beforehand: each job writes only its own element, so no lock is needed and no
    // element moves while jobs hold references.
    std::vector<Outcome> outcomes(std::size_t(files.size()));
    QStringList namesakes;
    for (int i = 0; i < files.size(); ++i) {
        const QString base = RecolorSetNames::baseName(files[i]);
        outcomes[std::size_t(i)].target = dir.filePath(RecolorSetNames::setIndexImageName(base, hash));
        const QString location = OutputGuard::location(files[i]);
        QString other;
        // The list contains the sprite itself, so entries at its own location are skipped. Given
        // a/hero.png and b/Hero.png, both are filed under "hero": the first finds the second and
        // the second finds the first, so both are refused, not just the later one.
        for (const QString& named : byName.value(base.toCaseFolded()))
            if (other.isNull() && OutputGuard::location(named) != location)
                other = named;
        // Added for every sprite, null when there is no clash, so that namesakes[i] belongs to
        // files[i].
        namesakes << other;
    }
    // Runs on worker threads, so it reports nothing itself and changes only outcomes[i].
    const auto indexOne = [&](int i) {
        const QString& file = files[i];
        Outcome& outcome = outcomes[std::size_t(i)];
        const QString& target = outcome.target;
        if (!namesakes[i].isNull()) {
            const QString& other = namesakes[i];
            outcome.errors << tr("%1: the sprite %2 has the same name, and their index images would "
                                 "overwrite each other. Nothing was written for it.")
                                  .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(other));
            return;
        }
        // Refused before the sprite is read. This applies with --check as well, although nothing
        // would be written.
        const QString input = guard.inputAt(target);
        if (!input.isNull()) {
            outcome.errors << OutputGuard::refusal(target, input);
            return;
        }
        // Failures are caught inside the job and become this sprite's errors, so one unreadable
        // sprite does not stop the rest.
        try {
            const QImage sprite = InputImage::read(file);
            std::vector<MissingColors::Example> examples;
            // Returns the total but collects at most shownMissingColors examples. Any missing
            // color ends the job here, so the writer below only gets sprites the palette covers.
            const int missing = missingColors.find(sprite, &examples, shownMissingColors);
            if (missing > 0) {
                outcome.errors << missingColorsMessage(file, missing, examples);
                return;
            }
            const std::unique_ptr<QImage> indexImage = writer.indexImage(sprite, true);
            if (!check) {
                // A failed write adds nothing to outcome.errors; it stays in the report until
                // reportWrites() turns it into a result.
                outcome.report.save(*indexImage, target);
                return;
            }
            // Encoded as 'index' would write it, so that the check cannot drift from the files.
            QString encodingError;
            const QByteArray fresh = encodePng(*indexImage, &encodingError);
            // An empty encoding means failure and must be ruled out first, since fileBytes() also
            // returns empty for an unreadable file and the two would compare equal. Existence is
            // tested before the bytes so that a missing file is not called out of date.
            if (fresh.isEmpty())
                outcome.errors
                    << tr("Could not check %1: %2").arg(QDir::toNativeSeparators(target), encodingError);
            else if (!QFileInfo::exists(target))
                outcome.errors << tr("%1 is missing: 'index' would write it for %2.")
                                      .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(file));
            else if (fileBytes(target) != fresh)
                outcome.errors << tr("%1 is out of date: 'index' would write other bytes for %2.")
                                      .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(file));
        } catch (const FileError& error) {
            outcome.errors << (error.detail().isEmpty()
                                   ? error.text()
                                   : QStringLiteral("%1 %2").arg(error.text(), error.detail()));
        } catch (const std::exception& error) {
            outcome.errors << tr("%1: %2").arg(QDir::toNativeSeparators(file),
                                               QString::fromStdString(error.what()));
        }
    };

    bool allIndexed = true;
    console.beginProgress(check ? tr("Checking") : tr("Indexing"), int(files.size()));
    // Console output and allIndexed are touched only in the second callback, not in the jobs.
    runInOrder(int(files.size()), jobs, indexOne, [&](int i) {
        console.advanceProgress();
        const Outcome& outcome = outcomes[std::size_t(i)];
        for (const QString& error : outcome.errors)
            fail(files[i], error);
        // reportWrites() comes first in the condition so that it runs for every sprite. With
        // allIndexed in front, the first failure would short-circuit the rest and later writes
        // would go unreported. Once false, allIndexed stays false.
        allIndexed = reportWrites(outcome.report, {{outcome.target, files[i]}}) && outcome.errors.isEmpty() &&
                     allIndexed;
    });
    console.endProgress();
    return allIndexed ? ExitSuccess : ExitFailure;
}
