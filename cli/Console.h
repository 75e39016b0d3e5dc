#pragma once

#include <QString>

#include <cstdio>
#include <mutex>

/// Where the command line talks to its user: results on standard output, errors and notices on
/// standard error. Quiet mode silences everything but errors; a progress line appears only on a
/// terminal and only for work long enough to be worth watching. Lines from several threads
/// (the libraries' messages among them) come out whole, one after the other.
class Console
{
public:
    Console(std::FILE* out = stdout, std::FILE* err = stderr);

    void setQuiet(bool quiet) { beQuiet = quiet; }
    bool quiet() const { return beQuiet; }

    /// A line of results on standard output.
    void print(const QString& text);
    /// An error on standard error, one line (or more) naming the file and the reason.
    void error(const QString& text);
    /// A notice on standard error, not shown when quiet.
    void notice(const QString& text);

    /// Starts counting `total` files of a step named `what`; the line shows when there are many
    /// files and standard error is a terminal.
    void beginProgress(const QString& what, int total);
    /// One more file done.
    void advanceProgress();
    /// Clears the progress line.
    void endProgress();

private:
    void clearProgressLine();
    void writeError(const QString& text);

    std::mutex lock;
    std::FILE* out;
    std::FILE* err;
    bool beQuiet = false;
    bool showProgress = false;
    bool progressShown = false;
    QString progressWhat;
    int progressTotal = 0;
    int progressDone = 0;
};
