#pragma once

#include "Platform/Audio/EventSounds.h"

#include <QStringList>

namespace Platform::Fake {

// Keeps the name of every sound played, in order.
class FakeEventSounds : public EventSounds {
public:
    void play(const QString& eventId) override { m_played.append(eventId); }

    const QStringList& played() const { return m_played; }

private:
    QStringList m_played;
};

} // namespace Platform::Fake
