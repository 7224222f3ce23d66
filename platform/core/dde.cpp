/*
 * Keeps a process-wide table of handlers under lower-case service names, with Program Manager
 * entered from the start. SetLink copies a handler out of the table and ExecuteMacroLines calls
 * that copy, so a later change to the table doesn't reach a link already open.
 */
#include "platform/core/dde.h"

#include "platform/core/progman.h"

#include <QHash>

namespace platform {

namespace {

QHash<QString, DdeServer>& Servers() {
    static QHash<QString, DdeServer> servers{
        {QStringLiteral("progman"),
         [](const QString&, const QString& commands) { return ExecuteProgramManagerCommands(commands); }},
    };
    return servers;
}

QString Key(const QString& service) { return service.toLower(); }

} // namespace

bool DdeClientConv::SetLink(const QString& service, const QString& topic) {
    CloseLink();
    const auto found = Servers().constFind(Key(service));
    // An entry can hold an empty function, which counts as no server; calling it would throw
    // std::bad_function_call.
    if (found == Servers().constEnd() || !*found) return false;
    server_ = *found;
    topic_ = topic;
    return true;
}

bool DdeClientConv::ExecuteMacroLines(const QStringList& lines, bool) {
    if (!server_) return false;
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return (*server_)(topic_, text);
}

void DdeClientConv::CloseLink() {
    server_.reset();
    topic_.clear();
}

ScopedDdeServer::ScopedDdeServer(const QString& service, DdeServer server) : service_(Key(service)) {
    const auto found = Servers().constFind(service_);
    if (found != Servers().constEnd()) previous_ = *found;
    Servers().insert(service_, std::move(server));
}

ScopedDdeServer::~ScopedDdeServer() {
    // Nested replacements of one service unwind correctly only when they end in reverse order.
    if (previous_) Servers().insert(service_, *previous_);
    else Servers().remove(service_);
}

} // namespace platform
