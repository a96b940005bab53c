/*
 * Runs work under a catch that turns escaping exceptions into an error box through
 * Dialogs::Current, captioned with the application name.
 */
#include "platform/dialogs/Guard.h"

#include <QCoreApplication>
#include <new>

#include "platform/core/Errors.h"
#include "platform/core/QtText.h"
#include "platform/dialogs/Dialogs.h"

namespace platform {

void ShowException(const std::exception& error) {
    Dialogs::Current().MessageBox(error.what(), FromQString(QCoreApplication::applicationName()),
                                  MsgIcon::Error, MsgButtons::Ok);
}

bool RunGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const EAbort&) {
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught before std::exception, so it shows this fixed text rather than its
        // own what(). EAbort, caught first, shows nothing. Anything not derived from
        // std::exception passes through.
        ShowException(EOutOfResources("Out of memory"));
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

}  // namespace platform
