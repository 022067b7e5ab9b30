#include "db/Background.h"

#include <sys/resource.h>

namespace rel::db {

void yieldToForeground()
{
    // Linux keeps a nice value per thread; 0 names the calling one. Raising
    // it needs no privilege; a failure only leaves the priority as it was.
    constexpr int kNice = 5;
    (void)setpriority(PRIO_PROCESS, 0, kNice);
}

} // namespace rel::db
