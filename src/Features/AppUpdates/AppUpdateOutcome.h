#pragma once

#include "Features/AppUpdates/AppUpdate.h"

#include <QString>

#include <variant>

namespace Features::AppUpdates {

// An app that could not be checked, and why.
struct UncheckedApp {
    UpdatableApp app;
    QString reason;
    bool operator==(const UncheckedApp&) const = default;
};

// The verdict on one app: an update, current, or not checkable.
using AppUpdateOutcome = std::variant<AppUpdate, UpdatableApp, UncheckedApp>;

// The reasons an app could not be checked, as shown.
namespace UncheckedReason {
QString storeDidNotAnswer();
QString noVersion();
QString feedDidNotAnswer();
QString feedListsNothing();
QString updatesItselfAnotherWay();
} // namespace UncheckedReason

} // namespace Features::AppUpdates
