// The bare fetch the report benchmarks compare with: every field's printed
// text of every row of an open query (nothing when the builder found no
// rows), then one line "rows N seconds S chars C cpu U" with S the
// wall-clock time since `timer` started (the builder's run included) and U
// the process's CPU time (start-up included: on a busy machine it tells
// waiting from working).
#pragma once

#include "db/Query.h"

#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace rel::bench {

inline void readAllAndReport(db::Query& q, bool rows, const QElapsedTimer& timer)
{
    qint64 count = 0, chars = 0;
    if (rows) {
        const int fields = q.fieldCount();
        for (q.first(); !q.eof(); q.next(), ++count)
            for (int f = 0; f < fields; ++f)
                chars += q.field(f).text().size();
    }
    std::printf("rows %lld seconds %.3f chars %lld cpu %.3f\n", static_cast<long long>(count), timer.elapsed() / 1000.0,
                static_cast<long long>(chars), double(std::clock()) / CLOCKS_PER_SEC);
}

} // namespace rel::bench
