/*
 * Sorts a connection string into one of three forms, tested in a fixed order: server URI, bare
 * file path, then a list of entries. Entries splits the list, and for a server LibpqKeyword
 * translates its keys. The result carries either a file or libpq options, which decides the engine
 * that Connection opens.
 */
#include "platform/ado/ConnectionString.h"

#include "platform/rtl/Text.h"

namespace zrv::ado {

namespace {

// The entries "key=value" of a connection string, keys trimmed and in lower
// case, values trimmed; entries without '=' are skipped.
std::vector<std::pair<std::string, std::string>> Entries(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> entries;
    size_t start = 0;
    // The bound includes text.size(), so a text ending in ';' yields one last empty entry, skipped
    // for want of '='. The loop ends because start then becomes size + 1.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = text.substr(start, end - start);
        // Only the first '=' splits, so "options=-c a=1" gives the key "options" and the value "-c
        // a=1".
        const size_t eq = entry.find('=');
        if (eq != std::string_view::npos)
            entries.emplace_back(rtl::LowerCase(rtl::Trim(entry.substr(0, eq))),
                                 rtl::Trim(entry.substr(eq + 1)));
        start = end + 1;
    }
    return entries;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && rtl::SameText(text.substr(0, prefix.size()), prefix);
}

// libpq's keyword for a connection string key.
std::string LibpqKeyword(const std::string& key) {
    static const std::pair<const char*, const char*> aliases[] = {
        {"data source", "host"},     {"server", "host"},      {"initial catalog", "dbname"},
        {"database", "dbname"},      {"user id", "user"},     {"uid", "user"},
        {"pwd", "password"},         {"connect timeout", "connect_timeout"},
    };
    for (const auto& [from, to] : aliases)
        if (key == from) return to;
    // For example, "application name" becomes "application_name", while "port" passes unchanged.
    return rtl::StringReplace(key, " ", "_", rtl::rfReplaceAll);
}

}  // namespace

ConnectionTarget ParseConnectionString(std::string_view text) {
    ConnectionTarget target;
    const std::string trimmed = rtl::Trim(text);
    // Must come before the test for '=', because a URI may carry '=' in its query part.
    if (StartsWithText(trimmed, "postgresql://") || StartsWithText(trimmed, "postgres://")) {
        target.backend = Backend::PostgreSQL;
        target.options.emplace_back("dbname", trimmed);
        return target;
    }
    if (trimmed.find('=') == std::string::npos) {
        target.file = trimmed;
        return target;
    }
    const auto entries = Entries(text);
    // A pass of its own, since Provider may follow the keys whose meaning depends on it, as in
    // "Data Source=db1;Provider=PostgreSQL".
    for (const auto& [key, value] : entries) {
        if (key == "provider" && rtl::SameText(value, "PostgreSQL")) target.backend = Backend::PostgreSQL;
    }
    for (const auto& [key, value] : entries) {
        if (target.backend == Backend::SQLite) {
            // The first Data Source wins; without one, file stays empty and OpenConnectionString
            // refuses the text.
            if (key == "data source") return ConnectionTarget{Backend::SQLite, value, {}};
        } else if (key != "provider") {
            target.options.emplace_back(LibpqKeyword(key), value);
        }
    }
    return target;
}

std::string DataSourceOf(std::string_view connectionString) {
    const ConnectionTarget target = ParseConnectionString(connectionString);
    return target.backend == Backend::SQLite ? target.file : std::string();
}

}  // namespace zrv::ado
