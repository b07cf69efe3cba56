#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

class QDBusArgument;

namespace Platform::Linux {

// Where an accessible object lives: the application's bus name and its path.
struct AccessibleReference {
    QString service;
    QString path;
};

// One accessible object of another application, asked over AT-SPI2 on the
// accessibility bus; every request waits at most the timeout it was given.
class AtspiNode {
public:
    // AT-SPI's numbers, fixed by its protocol.
    enum Role : uint { roleLabel = 29, roleMenu = 33, roleMenuBar = 34, rolePasswordText = 40 };
    enum State : uint { stateActive = 1, stateEnabled = 8, stateFocused = 12, stateSelected = 23 };

    static const QString accessibleRoot;

    AtspiNode(QDBusConnection bus, AccessibleReference reference, int timeoutMs);

    // A method's first answer, or all of them; nothing for an error or no answer.
    std::optional<QVariant> call(const QString& interface, const QString& method, const QVariantList& arguments = {}) const;
    std::optional<QVariantList> answers(const QString& interface, const QString& method,
                                        const QVariantList& arguments = {}) const;
    std::optional<QString> name() const;
    // A property of one of its interfaces, unwrapped.
    std::optional<QVariant> property(const QString& interface, const QString& name) const;
    // Its parent; none at the top or when it does not say.
    std::optional<AtspiNode> parent() const;
    std::optional<uint> role() const;
    std::optional<bool> hasState(uint state) const;
    std::optional<QList<AccessibleReference>> children() const;
    // The actions' (name, description, key binding), in order.
    std::optional<QList<std::array<QString, 3>>> actions() const;

    AtspiNode at(const AccessibleReference& reference) const { return AtspiNode(m_bus, reference, m_timeoutMs); }
    const QDBusConnection& bus() const { return m_bus; }
    int timeoutMs() const { return m_timeoutMs; }

    // The first object below this application's windows that `matches`:
    // breadth first, the active window first, at most `deepest` levels and
    // `most` objects asked.
    std::optional<AtspiNode> findInWindows(int deepest, int most, const std::function<bool(const AtspiNode&)>& matches) const;
    // On an application: the element that holds its focus, found through its
    // Collection interface, else by a bounded walk from its active window.
    std::optional<AtspiNode> focused() const;

    // The registry's application whose connection belongs to this process.
    static std::optional<AtspiNode> application(const QDBusConnection& bus, qint64 processId, int timeoutMs);
    static std::optional<QList<AccessibleReference>> references(const QDBusArgument& argument);
    // None also for AT-SPI's null object, which stands for no object.
    static std::optional<AccessibleReference> reference(const QDBusArgument& argument);
    // Whether a state set (GetState's words) holds `state`; nothing when the
    // set is too short to say.
    static std::optional<bool> stateIn(const QList<uint>& words, uint state);

private:
    QDBusConnection m_bus;
    AccessibleReference m_reference;
    int m_timeoutMs;
};

} // namespace Platform::Linux
