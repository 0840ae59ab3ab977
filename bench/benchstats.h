#pragma once
// What every bench prints beside its times: the machine's load and the process's peak memory.
#include <QFile>
#include <sys/resource.h>

namespace benchstats {

// The load average over the last minute, as /proc says it; -1 when it cannot be read.
inline double loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// The process's peak resident memory so far, in MB.
inline long peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace benchstats
