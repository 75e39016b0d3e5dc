#pragma once

#include <QString>

#include <cstdio>

class Console;

/// What the libraries print on their own goes through the console instead, with the program's
/// prefix, naming the file being read, and warnings silenced by -q: Qt's messages (libpng's
/// warnings come through Qt's PNG reader as warnings) and whatever a C library writes to the C
/// library's stderr stream (libpng's errors, before the read fails). The console itself keeps
/// writing to the real standard error. One at a time, for the program's whole run.
class LibraryMessages
{
public:
    explicit LibraryMessages(Console& console);
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

    /// While it lives, the library messages of this thread name the file.
    class Reading
    {
    public:
        explicit Reading(const QString& fileName);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        QString previous;
    };

    /// One line of a library, shown as a notice when it is a warning and as an error otherwise.
    static void show(const QString& line, bool warning);

private:
    std::FILE* realStderr = nullptr;
    std::FILE* stream = nullptr;
};
