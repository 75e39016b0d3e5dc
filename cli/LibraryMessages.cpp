#include "cli/LibraryMessages.h"

#include "cli/Console.h"

#include <QDir>
#include <QtGlobal>

#include <cstring>
#include <string>

namespace {

Console* target = nullptr;
thread_local QString fileBeingRead;
// The part of a line written so far, per thread, so that the lines of two threads never mix.
thread_local std::string pendingLine;

void handleQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    LibraryMessages::show(message, type != QtCriticalMsg && type != QtFatalMsg);
}

// libpng reports its errors with two writes, the text and then the end of the line.
void forwardWritten(const char* data, std::size_t size)
{
    pendingLine.append(data, size);
    std::size_t end;
    while ((end = pendingLine.find('\n')) != std::string::npos) {
        const QString line = QString::fromLocal8Bit(pendingLine.data(), int(end)).trimmed();
        pendingLine.erase(0, end + 1);
        if (!line.isEmpty())
            LibraryMessages::show(line, line.startsWith(QLatin1String("libpng warning")));
    }
}

void flushPendingLine()
{
    if (!pendingLine.empty())
        forwardWritten("\n", 1);
}

#ifdef __GLIBC__
ssize_t writeToConsole(void*, const char* data, size_t size)
{
    forwardWritten(data, size);
    return ssize_t(size);
}

std::FILE* consoleStream()
{
    cookie_io_functions_t functions{};
    functions.write = writeToConsole;
    std::FILE* stream = fopencookie(nullptr, "w", functions);
    if (stream)
        std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}
#else
std::FILE* consoleStream()
{
    return nullptr;
}
#endif

} // namespace

LibraryMessages::LibraryMessages(Console& console)
{
    target = &console;
    qInstallMessageHandler(handleQtMessage);
    // The C library lets a program set its stderr stream (glibc documents it); libraries then
    // write through the program's stream. The console was given the real one before.
    stream = consoleStream();
    if (stream) {
        realStderr = stderr;
        stderr = stream;
    }
}

LibraryMessages::~LibraryMessages()
{
    if (stream) {
        stderr = realStderr;
        std::fclose(stream);
    }
    flushPendingLine();
    qInstallMessageHandler(nullptr);
    target = nullptr;
}

void LibraryMessages::show(const QString& line, bool warning)
{
    if (!target)
        return;
    const QString text = fileBeingRead.isEmpty()
                             ? line
                             : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileBeingRead), line);
    if (warning)
        target->notice(text);
    else
        target->error(text);
}

LibraryMessages::Reading::Reading(const QString& fileName) : previous(fileBeingRead)
{
    fileBeingRead = fileName;
}

LibraryMessages::Reading::~Reading()
{
    fileBeingRead = previous;
}
