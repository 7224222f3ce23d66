#pragma once

#include <string>

namespace testsupport {

// SQLite's integrity check of a table file: "ok" for a whole file, else what it found, or "cannot
// open". Opened for writing, so a journal a killed writer left behind is rolled back first.
std::string IntegrityCheck(const std::string& path);

} // namespace testsupport
