// What a connection string names: a SQLite database file, or a PostgreSQL
// server.
//
// - A text beginning "postgresql://" or "postgres://" is a connection URI of
//   the server (libpq's form: postgresql://user@host:port/database?...).
// - A text holding '=' is a list of "key=value" entries separated by ';'
//   (keys ignore case and surrounding blanks; values cannot hold ';'). With
//   "Provider=PostgreSQL" it names a server: "Data Source" (or "Server",
//   "Host") the host, "Port", "Initial Catalog" (or "Database") the
//   database, "User ID" (or "User", "UID"), "Password" (or "PWD"),
//   "Connect Timeout" in seconds; any other key is handed to libpq by its
//   name in lower case with blanks as '_' (libpq refuses one it does not
//   know). Otherwise its "Data Source" entry names the database file.
// - Any other text is the path of the database file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ado/Engine.h"

namespace zrv::ado {

struct ConnectionTarget {
    Backend backend = Backend::SQLite;
    std::string file;  // SQLite: the database file (empty when the text names none)
    std::vector<std::pair<std::string, std::string>> options;  // PostgreSQL: libpq's (keyword, value)
};

ConnectionTarget ParseConnectionString(std::string_view text);

// The database file a connection string names (empty when none).
std::string DataSourceOf(std::string_view connectionString);

}  // namespace zrv::ado
