#pragma once

#include <QCursor>
#include <QGuiApplication>

/// Long work done in steps (files, rounds) tells how far it got, and learns whether the user
/// asked to stop; it stops only between steps, so that what was done stays whole.
class Progress
{
public:
    virtual ~Progress() = default;
    /// Reports that `done` of the steps are finished; false once the user asked to stop.
    virtual bool advance(int done) = 0;
};

/// When the dialog of work under way comes up. The work runs on the GUI thread, so a dialog
/// that waits to learn whether the work is slow can only come up at a later step, often the last:
/// work known up front to be long shows it at once, work known to be short never.
enum class ProgressDisplay {
    /// Once the work has taken half a second, at the next step.
    WhenSlow,
    /// From the start, before the first step.
    AtOnce,
    /// Not at all: the work is over before a dialog could be read.
    Never
};

/// The busy cursor for as long as the object lives, so that every way out of long work restores
/// the cursor.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
