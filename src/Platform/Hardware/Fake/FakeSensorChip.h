#pragma once

#include "Platform/Hardware/SensorChip.h"
#include "Platform/Hardware/SensorKeyResponder.h"

#include <QMutex>

#include <functional>

namespace Platform::Fake {

// A chip that answers from the keys a test sets, or through a test's
// own answering function; it keeps every request it was sent.
class FakeSensorChip : public SensorChip {
public:
    using Answer = std::function<std::optional<QByteArray>(const QByteArray& request)>;

    bool isPresent() override;
    int open() override;
    std::optional<QByteArray> call(const QByteArray& request) override;

    void setPresent(bool present);
    void setOpenFailure(int code);
    void setKey(const QString& name, const QString& type, const QByteArray& value);
    // Answers every request instead of the keys.
    void setAnswer(Answer answer);
    QList<QByteArray> requests() const;

private:
    mutable QMutex m_mutex;
    bool m_present = true;
    int m_openFailure = 0;
    QList<SensorKeyResponder::Key> m_keys;
    Answer m_answer;
    QList<QByteArray> m_requests;
};

} // namespace Platform::Fake
