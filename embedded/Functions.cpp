/*
 * Registers SQLite scalar functions on a connection: one converts hexadecimal text to an integer,
 * and three turn occurrence, logistic-event and authorisation codes into descriptions. The three
 * lookups share one Catalogues object per connection, passed as the function's user data. Each
 * lookup goes through catalogueFunction, which returns NULL for a NULL code, calls refresh to
 * reload the five code-to-name maps when needed, and then applies its own lambda. A code missing
 * from its map becomes a fixed prefix followed by the number. installFunctions must run on a
 * connection before SQL there can call these names.
 */
#include "embedded/Functions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace rel::embedded {

namespace {

using Names = std::unordered_map<std::int64_t, std::string>;

// The small catalogues the text functions read, cached per connection and
// re-read when this connection or another one changed the database.
struct Catalogues {
    sqlite3* db = nullptr;
    bool loaded = false;
    // Together with dataVersion, a snapshot taken at the last successful read; a difference in
    // either one forces a reload.
    std::int64_t changes = -1;
    unsigned dataVersion = 0;
    Names ocorrencia, evento, eventoSistema, eventoUsuario, autorizacao;

    unsigned currentDataVersion() const
    {
        unsigned v = 0;
        // The data-version counter moves when other connections commit; the call's result code is
        // ignored, so on failure v stays 0.
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &v);
        return v;
    }

    // Returns an error message, or empty on success.
    std::string refresh()
    {
        // The data version is only current inside a read transaction; a
        // statement that reads no table (SELECT dbo.GetOcorrencia(1, 2))
        // has none, and then the catalogues are simply read again.
        if (sqlite3_txn_state(db, "main") == SQLITE_TXN_NONE)
            loaded = false;
        // Total changes cover this connection's own writes, while the data version covers other
        // connections' commits, so both are needed to detect a stale cache.
        const std::int64_t nowChanges = sqlite3_total_changes64(db);
        const unsigned nowVersion = currentDataVersion();
        if (loaded && nowChanges == changes && nowVersion == dataVersion)
            return {};
        struct Source {
            const char* sql;
            Names* into;
        };
        const Source sources[] = {
            {"SELECT IdOcorrencia, Descricao FROM tOcorrencia", &ocorrencia},
            {"SELECT Evento, Descricao FROM tEvento", &evento},
            {"SELECT IdEvento, Descricao FROM tEventoPersonalizado WHERE Sistema = 1", &eventoSistema},
            {"SELECT IdEvento, Descricao FROM tEventoPersonalizado WHERE Sistema = 0", &eventoUsuario},
            {"SELECT IdAutorizacao, Descricao FROM tAutorizacaoTipos", &autorizacao},
        };
        for (const Source& source : sources) {
            sqlite3_stmt* stmt = nullptr;
            // A failed prepare, such as a missing table, leaves loaded false so the next call
            // tries again; maps already refilled earlier in this pass keep their new contents.
            if (sqlite3_prepare_v2(db, source.sql, -1, &stmt, nullptr) != SQLITE_OK) {
                std::string message = sqlite3_errmsg(db);
                sqlite3_finalize(stmt);
                loaded = false;
                return message;
            }
            // Clearing first makes rows deleted since the last read disappear from the map.
            source.into->clear();
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // A NULL description is stored as an empty string; for a duplicate id, the last
                // row returned wins.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                (*source.into)[sqlite3_column_int64(stmt, 0)] = text ? text : "";
            }
            sqlite3_finalize(stmt);
        }
        loaded = true;
        changes = nowChanges;
        dataVersion = nowVersion;
        return {};
    }
};

Catalogues& cataloguesOf(sqlite3_context* ctx)
{
    // Only valid for functions registered with a Catalogues pointer as user data; hexToInt has
    // none and never calls this.
    return *static_cast<Catalogues*>(sqlite3_user_data(ctx));
}

std::optional<std::int64_t> codeArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return std::nullopt;
    // SQLite's usual conversion applies, so the text '12' gives 12.
    return sqlite3_value_int64(v);
}

std::string textArg(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? text : "";
}

void resultText(sqlite3_context* ctx, const std::string& text)
{
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string nameOr(const Names& names, std::int64_t code, const char* fallbackPrefix)
{
    const auto it = names.find(code);
    // For example, code 99 absent from the occurrence map yields "Ocorrência 99".
    return it != names.end() ? it->second : fallbackPrefix + std::to_string(code);
}

// Runs a catalogue lookup: NULL for a NULL code, an error when the
// catalogues cannot be read.
template <typename Lookup>
void catalogueFunction(sqlite3_context* ctx, sqlite3_value* code, Lookup lookup)
{
    const std::optional<std::int64_t> id = codeArg(code);
    if (!id) {
        sqlite3_result_null(ctx);
        return;
    }
    Catalogues& c = cataloguesOf(ctx);
    // Refreshing after the NULL check means a NULL code never touches the tables.
    if (const std::string error = c.refresh(); !error.empty()) {
        sqlite3_result_error(ctx, error.c_str(), -1);
        return;
    }
    resultText(ctx, lookup(c, *id));
}

void hexToInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string text = textArg(argv[0]);
    // Only spaces are trimmed; empty or all-space text leaves no digits, and the result is 0.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    const std::string digits = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // More than 8 hex digits cannot fit in 32 bits, so the result is NULL.
    if (digits.size() > 8) {
        sqlite3_result_null(ctx);
        return;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else {
            sqlite3_result_null(ctx);
            return;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // The cast to a signed 32-bit value makes "FFFFFFFF" give -1 and "80000000" give -2147483648,
    // while "7FFFFFFF" stays 2147483647.
    sqlite3_result_int64(ctx, static_cast<std::int32_t>(value));
}

void getOcorrencia(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    catalogueFunction(ctx, argv[0], [](const Catalogues& c, std::int64_t id) {
        return nameOr(c.ocorrencia, id, "Ocorrência ");
    });
}

void getEvtLogistico(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL description becomes empty; if the text is all spaces, the first erase clears it
    // entirely.
    std::string description = textArg(argv[2]);
    description.erase(0, description.find_first_not_of(' '));
    description.erase(description.find_last_not_of(' ') + 1);
    catalogueFunction(ctx, argv[0], [&](const Catalogues& c, std::int64_t code) {
        std::string name;
        // Code 2007 looks up id 7 among system events and 1003 looks up id 3 among user events;
        // the fallback also uses the reduced id, as in "Evento 7".
        if (code >= 2000)
            name = nameOr(c.eventoSistema, code - 2000, "Evento ");
        else if (code >= 1000)
            name = nameOr(c.eventoUsuario, code - 1000, "Evento ");
        else
            name = nameOr(c.evento, code, "Evento ");
        // For example, a code named "A" with the description " B " gives "A B".
        if (!description.empty())
            name += ' ' + description;
        return name;
    });
}

void getAutorizacao(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    catalogueFunction(ctx, argv[0], [](const Catalogues& c, std::int64_t id) {
        return nameOr(c.autorizacao, id, "Autorização ");
    });
}

} // namespace

void installFunctions(sqlite3* db)
{
    // The connection owns the catalogues: SQLite calls the destructor given
    // with dbo_GetOcorrencia when the connection closes.
    Catalogues* catalogues = std::make_unique<Catalogues>().release();
    catalogues->db = db;
    const int flags = SQLITE_UTF8;
    // Only this function is marked deterministic, because the lookups depend on table contents.
    sqlite3_create_function_v2(db, "dbo_hextoint", 1, flags | SQLITE_DETERMINISTIC, nullptr, hexToInt, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "dbo_GetOcorrencia", 2, flags, catalogues, getOcorrencia, nullptr, nullptr,
                               [](void* p) { delete static_cast<Catalogues*>(p); });
    sqlite3_create_function_v2(db, "dbo_GetEvtLogistico", 3, flags, catalogues, getEvtLogistico, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "dbo_GetAutorizacao", 1, flags, catalogues, getAutorizacao, nullptr, nullptr,
                               nullptr);
}

} // namespace rel::embedded
