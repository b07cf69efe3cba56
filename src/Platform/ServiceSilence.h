#pragma once

#include <QString>

class QDBusError;

namespace Platform {

// A desktop or system service that took a call and did not answer it in
// time, as one sentence naming it, the same wherever it shows.
class ServiceSilence {
public:
    // "The power service (UPower) did not answer." for "The power service (UPower)".
    static QString sentence(const QString& service);
    // Whether `text` is such a sentence, so that it is shown as it stands.
    static bool isSentence(const QString& text);
    // Whether the call's error means no answer came: no reply in time.
    static bool isSilence(const QDBusError& error);
};

} // namespace Platform
