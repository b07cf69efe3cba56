#pragma once

#include <QWidget>

class QVBoxLayout;

namespace UI {
class PageCard;
}

namespace Features::USB {

class USBDeviceService;

// The System page's card of the USB devices plugged in, one row per device;
// it only observes the service, the page sets its consumer.
class MonitorUSBCard : public QWidget {
public:
    explicit MonitorUSBCard(USBDeviceService& service, QWidget* parent = nullptr);

    UI::PageCard* card() const { return m_card; }

private:
    void rebuild();

    USBDeviceService& m_service;
    QVBoxLayout* m_layout;
    UI::PageCard* m_card = nullptr;
};

} // namespace Features::USB
