#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace platform {

// The run-time errors of the platform. Every event handler runs inside a guard that catches
// PlatformError and shows the platform error box with what().
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

// A file of the system's own that cannot be opened, read, written or closed.
class InOutError : public PlatformError {
public:
    explicit InOutError(const std::string& message) : PlatformError(message) {}
};

// A text that is not a number of the expected kind.
class ConvertError : public PlatformError {
public:
    explicit ConvertError(const std::string& message) : PlatformError(message) {}
};

// A table that cannot be opened, a key violation, a locked record.
class DatabaseError : public PlatformError {
public:
    explicit DatabaseError(const std::string& message) : PlatformError(message) {}
};

// The German text of an operating-system error number (errno), for the messages that show it.
QString SystemErrorText(int error);

} // namespace platform
