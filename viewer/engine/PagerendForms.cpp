// Form submissions: queued by the document's forms, delivered to OnFormSubmit from the event
// loop, so that the owner may load another document (freeing the form) once the click is over.
#include "Pagerend.h"
#include "platform/dialogs/Guard.h"

void TPagerender::SetOnFormSubmit(TFormSubmitEvent handler) {
    FOnFormSubmit = std::move(handler);
    if (FOnFormSubmit)
        FDocument->SubmitHandler = [this](const std::string& action, const std::string& method,
                                          std::vector<std::string> results) {
            HandleFormSubmit(action, method, std::move(results));
        };
    else
        FDocument->SubmitHandler = nullptr;
}

// A submission that arrives while others wait goes behind them: none is lost or overwritten.
void TPagerender::HandleFormSubmit(const std::string& action, const std::string& method,
                                   std::vector<std::string> results) {
    FPendingSubmits.push_back({action, method, std::move(results)});
    QMetaObject::invokeMethod(
        this, [this] { DeliverFormSubmit(); }, Qt::QueuedConnection);
}

void TPagerender::DeliverFormSubmit() {
    if (FPendingSubmits.empty()) return;
    TPendingSubmit submit = std::move(FPendingSubmits.front());
    FPendingSubmits.pop_front();
    if (FOnFormSubmit)
        platform::RunGuarded(
            [&] { FOnFormSubmit(*this, submit.Action, submit.Method, std::move(submit.Results)); });
}
