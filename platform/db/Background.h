// Background: threads that work ahead of the one a user waits on.
#pragma once

namespace rel::db {

// Lowers the calling thread's scheduling priority, so that on a busy
// machine it takes the cores the waited-on thread leaves. Reading rows
// ahead and writing finished pages call it: on two cores, the layout they
// feed is the slowest stage and sets the pace.
void yieldToForeground();

} // namespace rel::db
