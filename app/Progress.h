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
