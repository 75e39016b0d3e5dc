#pragma once

#include <functional>

/// Runs work(0) ... work(count - 1) on up to `threads` threads at once and calls report(i) on the
/// calling thread in the order of i, each as soon as work(i) and every report before it are done,
/// so that what a run prints reads as if the jobs had run one after another. With one thread,
/// each job runs on the calling thread right before its report.
///
/// `work` must not throw, and a job may touch only what no other job or report touches while it
/// runs (its own slot of a result list, what every job only reads).
void runInOrder(int count, int threads, const std::function<void(int)>& work,
                const std::function<void(int)>& report);
