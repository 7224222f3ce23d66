/*
 * Calls the handler and returns true if it finishes; for a caught exception the error text goes to
 * the error box before false is returned.
 */
#include "platform/ui/guard.h"

#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"

#include <QString>
#include <exception>

namespace platform {

bool RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const PlatformError& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromStdString(error.what()));
    }
    return false;
}

} // namespace platform
