/*
 * Hooks the embedded scalar functions and procedures into the SQLite driver only once, however
 * often install() runs.
 */
#include "embedded/Install.h"

#include "db/SqliteDriver.h"
#include "embedded/Functions.h"
#include "embedded/Procedures.h"

#include <mutex>

namespace rel::embedded {

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        db::SqliteDriver::registerInstaller(installFunctions);
        registerProcedures();
    });
}

} // namespace rel::embedded
