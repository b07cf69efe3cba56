#pragma once

#include "Core/Settings/Records/ProxyConfiguration.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QLocale;
class QPushButton;

namespace Features::NetworkInspector {

class NetworkInspectorService;

// The settings popover: the proxy's port and its two capture limits, each
// written back to the service when committed, and a restart while the
// proxy runs. It keeps no copy of the configuration.
class InspectorSettingsView : public QWidget {
public:
    enum class Field { port, maximumExchanges, maximumBodyBytes };

    explicit InspectorSettingsView(NetworkInspectorService& service, QWidget* parent = nullptr);
    ~InspectorSettingsView() override;

    QLineEdit* field(Field field) const;
    bool showsRestart() const;

    // The configuration with one field committed: limits raised to their
    // floors, a body limit past what the engine keeps or a port past 65535
    // refused, and text that is no whole number refused.
    static std::optional<Core::ProxyConfiguration> committed(const Core::ProxyConfiguration& current, Field field,
                                                             const QString& text, const QLocale& locale);
    // How a field reads: the port without grouping, the limits with it.
    static QString shown(const Core::ProxyConfiguration& configuration, Field field, const QLocale& locale);

private:
    void commit(Field field);
    void refresh();

    NetworkInspectorService& m_service;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_exchanges = nullptr;
    QLineEdit* m_bodyBytes = nullptr;
    QLabel* m_restartNote = nullptr;
    QPushButton* m_restart = nullptr;
};

} // namespace Features::NetworkInspector
