/*
 * Runs numbered jobs on a pool of its own while the calling thread waits for each job's flag in
 * turn and reports it with the mutex released.
 */
#include "cli/OrderedJobs.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <vector>

void runInOrder(int count, int threads, const std::function<void(int)>& work,
                const std::function<void(int)>& report)
{
    if (threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
            report(i);
        }
        return;
    }
    QThreadPool pool;
    pool.setMaxThreadCount(std::min(threads, count));
    QMutex mutex;
    QWaitCondition finished;
    std::vector<char> done(std::size_t(count), 0);
    // The pool starts jobs in the order queued, so the report waits on the oldest ones first.
    for (int i = 0; i < count; ++i)
        pool.start([&, i] {
            work(i);
            const QMutexLocker lock(&mutex);
            done[std::size_t(i)] = 1;
            finished.wakeAll();
        });
    for (int i = 0; i < count; ++i) {
        {
            QMutexLocker lock(&mutex);
            // Any finished job wakes this wait, not just job i, so the flag is tested again.
            while (!done[std::size_t(i)])
                finished.wait(&mutex);
        }
        report(i);
    }
    // The last worker may still be leaving its lambda, which uses the mutex and the condition by
    // reference.
    pool.waitForDone();
}
