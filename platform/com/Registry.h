// The registry: a small file-backed store of keys with subkeys and named
// text values, in two hives, current user and local machine, each one text
// file in the registry folder:
//   folder: $ZRV_REGISTRY_DIR, else $XDG_CONFIG_HOME/zrv/registry, else
//           ~/.config/zrv/registry (read at every call)
//   files:  "CurrentUser.reg", "LocalMachine.reg"
//
// Key paths are names joined by '\' ("Software\Classes\CLSID\{...}");
// empty components are dropped, so a leading or trailing '\' does not
// matter. Key and value names compare without regard to case (code-page
// case); a key keeps the case it was created with. The value named "" is
// the key's default value. Values are text (bytes, stored as given).
//
// Reads never create anything: a missing folder or file reads as an empty
// hive. Writes take an exclusive file lock (a ".lock" file beside the hive),
// read the current file, change it and replace it atomically (temporary file
// and rename), so concurrent processes lose no update. A hive that cannot
// be written makes a write return false (and store an error text as thread
// error info); it never raises. A hive file that cannot be parsed raises
// EOleError on reading, "Registry file \"%s\" is damaged at line %d", and is
// never overwritten. A key name holding control characters raises EOleError
// "Invalid registry key name \"%s\"".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/RegistryTree.h"

namespace zrv::com {

enum class Hive { CurrentUser, LocalMachine };

std::string RegistryFolder();
std::string HiveFileName(Hive hive);  // RegistryFolder() + "/" + file

bool RegKeyExists(Hive hive, std::string_view key);
// The value when the key and value exist.
bool RegReadString(Hive hive, std::string_view key, std::string_view name, std::string& value);
std::vector<std::string> RegSubKeyNames(Hive hive, std::string_view key);
std::vector<std::string> RegValueNames(Hive hive, std::string_view key);

// Opens a key the way a reader that may create it does: true when the key
// exists afterwards. With canCreate a missing key is created, which fails
// (false) when the hive cannot be written.
bool RegOpenKey(Hive hive, std::string_view key, bool canCreate);
// Writes a value, creating the key and its parents.
bool RegWriteString(Hive hive, std::string_view key, std::string_view name,
                    std::string_view value);
// Deletes a value; true when the hive was written (also when the value
// was absent).
bool RegDeleteValue(Hive hive, std::string_view key, std::string_view name);
// Deletes a key with all its subkeys and values; true as RegDeleteValue.
bool RegDeleteKey(Hive hive, std::string_view key);
// Several changes under one lock and one write: edit changes the tree and
// returns whether it changed anything; nothing is written when it returns
// false or raises (the exception passes on). False when the hive cannot be
// written or its file is damaged (thread error info says which); true
// otherwise, also when edit changed nothing.
bool RegEdit(Hive hive, const std::function<bool(RegistryTree& tree)>& edit);

}  // namespace zrv::com
