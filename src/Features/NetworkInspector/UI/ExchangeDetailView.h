#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>

class QTabBar;
class QScrollArea;
class QPushButton;

namespace Platform {
class Pasteboard;
}

namespace Features::NetworkInspector {

class NetworkInspectorService;
class RequestEditorView;

// One exchange: copy its URL or a curl command, replay it, and read it by
// side (Overview, Request, Response, Timing). A new value of the same
// exchange keeps the side; another exchange starts at Overview.
class ExchangeDetailView : public QWidget {
public:
    enum class Side { overview, request, response, timing };
    // How a JSON body reads, on both sides at once.
    enum class JsonMode { tree, pretty, raw };

    ExchangeDetailView(NetworkInspectorService& service, Platform::Pasteboard& pasteboard, QWidget* parent = nullptr);

    void show(const CapturedExchange& exchange);
    Side side() const;
    void setJsonMode(JsonMode mode);
    const CapturedExchange& exchange() const { return m_exchange; }
    // Opens the request editor on a draft of the exchange shown.
    void editAndReplay();
    RequestEditorView* editor() const;
    QPushButton* editButton() const { return m_edit; }

    // Told the id of the exchange an edited send recorded.
    std::function<void(const QUuid&)> onSent;

    // Whether Edit & Replay can rebuild the request faithfully: replayable,
    // and a body that text can hold.
    static bool canEdit(const CapturedExchange& exchange);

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
    QPushButton* m_edit = nullptr;
    JsonMode m_jsonMode = JsonMode::tree;
    QPointer<RequestEditorView> m_editor;
};

} // namespace Features::NetworkInspector
