#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// What answers a DDE conversation: carries out the text of one execute transaction and says
// whether it succeeded.
using DdeServer = std::function<bool(const QString& topic, const QString& commands)>;

// The client side of a DDE conversation. There is no DDE on this platform: the servers are the
// platform's own stand-ins, found by service name in any letter case; "progman" is Program
// Manager (progman.h).
class DdeClientConv {
public:
    // The program that would be started when no server answers; nothing to start here.
    QString ServiceApplication;

    bool SetLink(const QString& service, const QString& topic);
    // Sends the lines as one execute transaction, each line followed by CR LF.
    bool ExecuteMacroLines(const QStringList& lines, bool waitFlag);
    void CloseLink();
    bool Linked() const { return server_.has_value(); }

private:
    std::optional<DdeServer> server_;
    QString topic_;
};

// For its lifetime puts server in place of the service's server (tests: a double); an empty
// server means that none answers.
class ScopedDdeServer {
public:
    ScopedDdeServer(const QString& service, DdeServer server);
    ~ScopedDdeServer();
    ScopedDdeServer(const ScopedDdeServer&) = delete;
    ScopedDdeServer& operator=(const ScopedDdeServer&) = delete;

private:
    QString service_;
    std::optional<DdeServer> previous_;
};

} // namespace platform
