// Fuzz target: arbitrary text as a batch of SQL Server's dialect, translated
// and run on an in-memory embedded central database holding the whole schema.
//
// Translation and execution may refuse the text (DbError); anything else --
// a crash, a memory or undefined-behaviour error, another exception, a hang
// -- is a fault. Each input starts from the same empty schema (deserialized
// from an image made once), so a DROP or an INSERT of one input never
// changes the next; a statement that runs too long is interrupted.
#include "db/DbError.h"
#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "embedded/Install.h"
#include "embedded/Schema.h"

#include <QDate>
#include <QTime>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using rel::db::Value;

struct Image {
    std::vector<unsigned char> bytes;
};

const Image& schemaImage()
{
    static const Image image = [] {
        rel::embedded::install();
        rel::db::SqliteDriver driver(QStringLiteral(":memory:"), true);
        rel::embedded::applySchema(driver.handle(), rel::embedded::SchemaPart::All);
        sqlite3_int64 size = 0;
        unsigned char* data = sqlite3_serialize(driver.handle(), "main", &size, 0);
        Image out{std::vector<unsigned char>(data, data + size)};
        sqlite3_free(data);
        return out;
    }();
    return image;
}

// Every kind of value, so markers of any number bind something.
const std::vector<Value>& params()
{
    static const std::vector<Value> values = [] {
        std::vector<Value> v;
        const QDateTime when(QDate(2018, 11, 4), QTime(0, 30, 0, 997), Qt::UTC);
        for (int i = 0; i < 8; ++i) {
            v.emplace_back(i);
            v.emplace_back(QStringLiteral("Transportadora %1").arg(i));
            v.emplace_back(when.addDays(i));
            v.emplace_back(i * 1.5);
            v.emplace_back();
        }
        return v;
    }();
    return values;
}

int stopLongStatements(void* steps)
{
    return ++*static_cast<int*>(steps) > 2000; // about two million VM steps
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    schemaImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string batch(reinterpret_cast<const char*>(data), size);
    rel::db::SqliteDriver driver(QStringLiteral(":memory:"), true);
    const Image& image = schemaImage();
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.bytes.size()));
    std::memcpy(copy, image.bytes.data(), image.bytes.size());
    if (sqlite3_deserialize(driver.handle(), "main", copy, sqlite3_int64(image.bytes.size()),
                            sqlite3_int64(image.bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE)
        != SQLITE_OK)
        __builtin_trap();
    sqlite3_limit(driver.handle(), SQLITE_LIMIT_ATTACHED, 0); // no other files, ever
    int steps = 0;
    sqlite3_progress_handler(driver.handle(), 1000, stopLongStatements, &steps);
    try {
        rel::db::RowStore out;
        driver.execute(batch, params(), out);
    } catch (const rel::db::DbError&) {
        // refused: a fault only if something else went wrong on the way
    }
    return 0;
}
