#pragma once

#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// An application's accessible objects as AT-SPI2 serves them, for tests that
// start a private accessibility bus: the Accessible, Action, Text,
// Selection and Collection calls the readers make, answered from a table.
namespace AtspiStandIn {

struct WireReference {
    QString service;
    QDBusObjectPath path;
};

struct WireAction {
    QString name;
    QString description;
    QString keyBinding;
};

// One accessible object as an application would serve it.
struct Node {
    QString name = {};
    uint role = 0;
    bool enabled = true;
    bool active = false;
    QList<WireReference> children = {};
    QString keyBinding = {};
    QString parent = {};           // its parent's path, on the same connection
    bool selecting = false;        // offers the Selection interface
    QStringList selected = {};     // the paths of its selected children
    // As GTK 4's list and grid views: the selected children counted, but
    // each handed back as the null object.
    bool handsBackNull = false;
    bool isSelected = false;       // in the selected state, as a selected row
};

// What a text object holds, and whether it has the focus.
struct TextState {
    bool focused = false;
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
};

inline const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString treePath = QStringLiteral("/org/a11y/atspi/accessible");

// Serves a table of accessible objects under /org/a11y/atspi/accessible.
class AccessibleTree : public QDBusVirtualObject {
public:
    QHash<QString, Node> nodes;
    QHash<QString, TextState> texts; // by path, for objects that hold text
    QString service;            // the connection serving the table, for Collection's answers
    bool hasCollection = false; // answers GetMatches for the focused object
    QStringList performed;      // paths whose action was done
    QStringList textsAsked;     // paths whose text was asked

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
};

WireReference at(const QString& service, const QString& path);

// The wire types' D-Bus signatures, once per test program.
void registerTypes();

} // namespace AtspiStandIn

Q_DECLARE_METATYPE(AtspiStandIn::WireReference)
Q_DECLARE_METATYPE(AtspiStandIn::WireAction)
