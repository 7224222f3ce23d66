#include "tests/support/integrity.h"

#include <sqlite3.h>

namespace testsupport {

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must be closed too.
        // Without the CREATE flag a missing file fails here instead of being made.
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!result.empty()) result += "; ";
            result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    } else {
        result = "cannot check";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace testsupport
