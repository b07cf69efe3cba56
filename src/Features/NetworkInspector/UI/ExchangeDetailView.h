#pragma once

#include "Features/NetworkInspector/CapturedExchange.h"

#include <QWidget>

class QTabBar;
class QScrollArea;
class QPushButton;

namespace Platform {
class Pasteboard;
}

namespace Features::NetworkInspector {

class NetworkInspectorService;

// One exchange: copy its URL or a curl command, replay it, and read it by
// side (Overview, Request, Response, Timing). A new value of the same
// exchange keeps the side; another exchange starts at Overview.
class ExchangeDetailView : public QWidget {
public:
    enum class Side { overview, request, response, timing };

    ExchangeDetailView(NetworkInspectorService& service, Platform::Pasteboard& pasteboard, QWidget* parent = nullptr);

    void show(const CapturedExchange& exchange);
    Side side() const;
    const CapturedExchange& exchange() const { return m_exchange; }

    // "3.0 KB, kept 512 B", "empty".
    static QString sizeText(const CapturedBody& body);
    // The body as the Raw view shows it: its kept bytes as UTF-8, empty when they are not.
    static QString bodyText(const CapturedBody& body);
    // The notice at the top of Overview: title and text, none for a completed exchange.
    static std::optional<std::pair<QString, QString>> notice(const CapturedExchange& exchange);

private:
    void rebuild();
    QWidget* overview();
    QWidget* message(bool response);

    NetworkInspectorService& m_service;
    Platform::Pasteboard& m_pasteboard;
    CapturedExchange m_exchange;
    QTabBar* m_sides = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_copyUrl = nullptr;
    QPushButton* m_copyCurl = nullptr;
    QPushButton* m_replay = nullptr;
};

} // namespace Features::NetworkInspector
