/*
 * Reads a list of image files into one result and asks the artist before going on with anything
 * costly. read() takes each file through a size check, decoding to straight 8-bit ARGB, gathering
 * its colors into one palette shared by all the files, and a check of the color count. A declined
 * warning or a cancelled progress ends it at once with false. The other methods put together the
 * messages shown through the prompter, and localPngFiles() filters what was dropped.
 */
#include "app/ColorImageReading.h"

#include "app/Progress.h"
#include "app/Prompter.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The warning comes above this count, not at it: 10000 colors pass without a question, 10001 ask.
constexpr int mostComfortableColorCount = 10000;
// From this many pixels on, gathering an image's colors shows its progress.
constexpr qint64 largeImagePixels = qint64(1) << 21;

} // namespace

ColorImageReading::ColorImageReading(Prompter& prompter, QWidget* parent) : prompter(prompter), parent(parent)
{
}

// What is read is added to whatever `result` already holds. After false it may still hold the
// files read before the stop, so the caller must not use it then.
bool ColorImageReading::read(const QStringList& fileNames, const Palette& known, Result* result)
{
    // Only the reading shows the busy cursor: a question asked on the way must not look busy.
    const std::unique_ptr<Progress> progress =
        fileNames.size() > 1 ? prompter.startProgress(parent, tr("Reading images..."), fileNames.size())
                             : nullptr;
    // Each warning is asked once per call: after one consent, later files pass without that
    // question.
    bool sizeWarningAccepted = false;
    bool colorWarningAccepted = false;
    // Runs over all the files of the call. With 9990 known colors, a first file bringing 6 others
    // makes 9996 and passes; a second bringing 5 more makes 10001 and asks.
    int colorsBeyondKnown = 0;

    for (int i = 0; i < fileNames.size(); ++i) {
        if (progress && !progress->advance(i))
            return false;
        const QString& fileName = fileNames[i];
        ImageFileReader reader(fileName);
        // Checked before reader.read(), so that Abort comes before the image is decoded.
        if (!sizeWarningAccepted && decodedSizeInBytes(reader) > largestComfortableImageBytes) {
            if (!confirmLargeImage())
                return false;
            sizeWarningAccepted = true;
        }

        std::shared_ptr<QImage> image;
        {
            BusyCursor busy;
            // Quantised once, to the 8-bit straight colors that every exported file holds.
            image = std::make_shared<QImage>(toStraightArgb32(reader.read()));
            // Colors from this position on are the ones this image adds; a color that an earlier
            // image already brought is not counted again.
            const int before = result->gathered.GetPaletteColorCount();
            // Gathering the colors of a large image takes long enough to want a way out: by rows
            // for a single image, by files (asked between rows as well) for several.
            std::unique_ptr<Progress> rows;
            if (!progress && qint64(image->width()) * image->height() >= largeImagePixels)
                // Shown at once: the rows keep the event loop too busy for a late dialog to appear.
                rows = prompter.startProgress(
                    parent, tr("Reading colors of %1...").arg(QFileInfo(fileName).fileName()),
                    image->height(), ProgressDisplay::AtOnce);
            Progress* const shown = rows ? rows.get() : progress.get();
            // With several files the same file index is reported again between rows: the bar
            // stands still, but a Cancel is noticed in the middle of a file.
            const auto keepGoing = [&](int rowsDone) { return shown->advance(rows ? rowsDone : i); };
            if (!result->gathered.AddImageColors(*image,
                                                 shown ? std::function<bool(int)>(keepGoing) : nullptr))
                return false;
            const auto& colors = result->gathered.colorList();
            for (size_t c = size_t(before); c < colors.size(); ++c) {
                if (!known.GetPaletteColorPtr(colors[c]->GetColor()))
                    ++colorsBeyondKnown;
            }
        }
        if (image->isNull()) {
            // Left out of the set: an image that is not there would only show as blank views.
            result->unreadable << tr("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
            continue;
        }
        result->images[fileName] = image;
        result->fileNames << fileName;

        // Counted over the whole set, the images open already included.
        if (!colorWarningAccepted &&
            known.GetPaletteColorCount() + colorsBeyondKnown > mostComfortableColorCount) {
            if (!confirmOpenAnyway(
                    tr("Color Palette Warning!"),
                    tr("You have loaded an image containing over 10000 unique colors. Tintwerk "
                       "works best on limited color sprite artwork. You may experience poor "
                       "performance if you open this image."))) {
                return false;
            }
            colorWarningAccepted = true;
        }
    }
    // Inside the loop each file is reported when it begins, so the bar reaches its end only here.
    // The answer is ignored: everything has been read, and a Cancel this late changes nothing.
    if (progress)
        progress->advance(fileNames.size());
    return true;
}

// Abort is the default button, so pressing Enter declines. Every answer other than Abort counts as
// going on.
bool ColorImageReading::confirmOpenAnyway(const QString& text, const QString& informativeText)
{
    PromptMessage message;
    message.text = text;
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Open | QMessageBox::Abort;
    message.defaultButton = QMessageBox::Abort;
    return prompter.showMessage(message) != QMessageBox::Abort;
}

bool ColorImageReading::confirmLargeImage()
{
    return confirmOpenAnyway(
        tr("Image Dimension Warning!"),
        tr("You are loading a very large image. The maximum recommended image dimensions "
           "for Tintwerk are 4096x4096. If you open this image, you may experience very "
           "poor performance and crashes."));
}

QMessageBox::StandardButton ColorImageReading::askAddDropped()
{
    PromptMessage message;
    message.text = tr("Add the dropped images to the open set?");
    message.informativeText =
        tr("Added images keep the groups and recolors of the open set; their new colors "
           "form one new group. Opened as a new set, they replace it.");
    message.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Yes;
    // Only the texts change: callers still compare the answer with Yes and No.
    message.buttonTexts[QMessageBox::Yes] = tr("Add to Set");
    message.buttonTexts[QMessageBox::No] = tr("Open as New Set");
    return prompter.showMessage(message);
}

void ColorImageReading::reportUnreadable(const QStringList& problems)
{
    PromptMessage message;
    message.text = tr("Some images could not be read.");
    message.informativeText = problems.join(QLatin1Char('\n'));
    message.buttons = QMessageBox::Ok;
    prompter.showMessage(message);
}

void ColorImageReading::reportAlreadyOpen(const QStringList& fileNames)
{
    QStringList names;
    for (const QString& fileName : fileNames)
        names << QDir::toNativeSeparators(fileName);
    PromptMessage message;
    message.text =
        fileNames.size() == 1 ? tr("This image is open already.") : tr("These images are open already.");
    message.informativeText = names.join(QLatin1Char('\n'));
    message.buttons = QMessageBox::Ok;
    prompter.showMessage(message);
}

// One unsuitable entry refuses the whole drop: a.png together with b.txt gives an empty list, not
// a.png alone. Only the ending of the name is looked at, so a file that merely carries it is found
// out when it is read.
QStringList ColorImageReading::localPngFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        // Empty for a URL that does not name a local file, which refuses the drop as well.
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return {};
        files << path;
    }
    return files;
}
