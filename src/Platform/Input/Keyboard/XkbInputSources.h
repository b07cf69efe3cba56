#pragma once

#include "Platform/Input/Keyboard/InputSources.h"

#include <QByteArray>
#include <QHash>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;

namespace Platform::Linux {

// The X keyboard's XKB groups as input sources, on a connection of their
// own: ids are "xkb:" and the group's layout with its variant from the
// server's rules names ("xkb:us(dvorak)"), names the groups' own, languages
// the XKB registry's. Switching locks the group; changes of the group, of
// the groups' names and of the keyboard are followed. IBus and Fcitx
// engines are not listed.
class XkbInputSources : public InputSources {
public:
    XkbInputSources();
    explicit XkbInputSources(QByteArray displayName);
    ~XkbInputSources() override;

    QList<KeyboardInputSource> enabled() override;
    std::optional<KeyboardInputSource> current() override;
    std::optional<int> select(const QString& id) override;
    bool watch(std::function<void()> selected, std::function<void()> listChanged) override;
    void stopWatching() override;

private:
    struct Described {
        QString description;
        QStringList languages;
    };

    bool connect();
    void disconnect();
    QStringList groupNames();
    QByteArray rulesNames();
    const QHash<QString, Described>& registry();
    void readEvents();
    // A round trip may have queued events the socket no longer signals.
    void readEventsLater();

    QByteArray m_displayName;
    xcb_connection_t* m_connection = nullptr;
    uint8_t m_firstEvent = 0;
    uint32_t m_rulesAtom = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_selected;
    std::function<void()> m_listChanged;
    std::optional<QHash<QString, Described>> m_registry;
};

} // namespace Platform::Linux
