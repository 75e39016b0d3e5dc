/*
 * Writes whole lines to two streams and keeps a progress line, redrawn in place on the error
 * stream, out of their way. The public methods defined here, apart from the constructor, take one
 * mutex; clearProgressLine() and writeError() do not and count on their caller holding it, since
 * std::mutex cannot be locked twice by one thread.
 */
#include "cli/Console.h"

#include <unistd.h>

namespace {

// Below this many files a run is over before a progress line could tell anything.
constexpr int progressWorthyCount = 8;

} // namespace

Console::Console(std::FILE* out, std::FILE* err) : out(out), err(err) {}

void Console::print(const QString& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    // The progress line is on err, but both streams may share one terminal.
    clearProgressLine();
    std::fputs(text.toLocal8Bit().constData(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

void Console::error(const QString& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    writeError(text);
}

void Console::notice(const QString& text)
{
    const std::lock_guard<std::mutex> hold(lock);
    if (!beQuiet)
        writeError(text);
}

void Console::writeError(const QString& text)
{
    clearProgressLine();
    std::fprintf(err, "tintwerk-cli: %s\n", text.toLocal8Bit().constData());
    std::fflush(err);
}

void Console::beginProgress(const QString& what, int total)
{
    const std::lock_guard<std::mutex> hold(lock);
    progressWhat = what;
    progressTotal = total;
    progressDone = 0;
    // The terminal check is on err, where the line is drawn, so redirecting out does not stop it.
    showProgress = !beQuiet && total >= progressWorthyCount && isatty(fileno(err));
}

void Console::advanceProgress()
{
    const std::lock_guard<std::mutex> hold(lock);
    ++progressDone;
    if (!showProgress)
        return;
    std::fprintf(err, "\r%s %d/%d", progressWhat.toLocal8Bit().constData(), progressDone, progressTotal);
    std::fflush(err);
    progressShown = true;
}

void Console::endProgress()
{
    const std::lock_guard<std::mutex> hold(lock);
    clearProgressLine();
    showProgress = false;
}

void Console::clearProgressLine()
{
    if (!progressShown)
        return;
    std::fputs("\r\033[K", err);
    progressShown = false;
}
