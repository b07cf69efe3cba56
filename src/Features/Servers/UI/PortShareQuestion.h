#pragma once

#include "Features/Servers/Sharing/ShareRelay.h"
#include "Features/Servers/Sharing/ShareRequest.h"

#include <QObject>

#include <memory>
#include <optional>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;

namespace Features::Servers {

// The warning asked before a port goes public: which relay and for how
// long, the text following the choices. Return cancels; sharing takes a click.
class PortShareQuestion : public QObject {
    Q_OBJECT
public:
    PortShareQuestion(ShareRequest request, ShareRelays relays);
    ~PortShareQuestion() override;

    QDialog& alert() { return *m_alert; }
    QString informativeText() const;
    QPushButton& cancelButton() { return *m_cancel; }
    QPushButton& shareButton() { return *m_share; }
    const ShareRequest& request() const { return m_request; }
    QComboBox& providerMenu() { return *m_providerMenu; }
    QComboBox& lengthMenu() { return *m_lengthMenu; }

    // Runs it modally; the request with the person's choices, or none for a cancel.
    std::optional<ShareRequest> ask();
    void changed();

private:
    ShareRequest m_request;
    ShareRelays m_relays;
    std::unique_ptr<QDialog> m_alert;
    QLabel* m_informative = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_share = nullptr;
    QComboBox* m_providerMenu = nullptr;
    QComboBox* m_lengthMenu = nullptr;
};

} // namespace Features::Servers
