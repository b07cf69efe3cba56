#include "Features/USB/UI/MonitorUSBCard.h"

#include "Features/USB/USBCardModel.h"
#include "Features/USB/USBDeviceService.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Monitor/MonitorCaption.h"
#include "UI/Panel/PanelColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::USB {

namespace {

QWidget* usbDeviceRow(const USBCardModel::Row& row, QWidget* parent)
{
    const UI::PanelColours colours = UI::PanelColours::from(parent->palette());
    auto* line = new QWidget(parent);
    line->setAccessibleName(row.name);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* left = new QVBoxLayout;
    left->setSpacing(1);
    auto* name = new UI::ElidedLabel(row.name, line);
    UI::TextStyle::setPixelSize(name, 12, QFont::Medium);
    left->addWidget(name);
    if (row.vendor) {
        auto* vendor = new UI::ElidedLabel(*row.vendor, line);
        UI::TextStyle::setPixelSize(vendor, 11);
        UI::TextStyle::setTone(vendor, UI::TextStyle::Tone::secondary);
        left->addWidget(vendor);
    }
    layout->addLayout(left, 1);
    layout->addSpacing(8);

    auto* right = new QVBoxLayout;
    right->setSpacing(1);
    right->addWidget(UI::TextStyle::label(row.speed, 11, line, colours.secondary), 0, Qt::AlignRight);
    if (row.power)
        right->addWidget(UI::TextStyle::label(*row.power, 11, line, colours.tertiary), 0, Qt::AlignRight);
    layout->addLayout(right);
    return line;
}

QWidget* usbDivider(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 6, 0, 6);
    auto* rule = new QFrame(holder);
    rule->setObjectName(QStringLiteral("usbDivider"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 60);"));
    layout->addWidget(rule);
    return holder;
}

QWidget* usbCardContent(const std::optional<QList<USBDevice>>& devices, QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (const auto caption = USBCardModel::caption(devices)) {
        stack->addWidget(new UI::MonitorCaption(*caption, UI::PanelColours::from(parent->palette()).secondary, content));
        return content;
    }
    bool first = true;
    for (const USBDevice& device : *devices) {
        if (!first)
            stack->addWidget(usbDivider(content));
        first = false;
        stack->addWidget(usbDeviceRow(USBCardModel::row(device), content));
    }
    return content;
}

} // namespace

MonitorUSBCard::MonitorUSBCard(USBDeviceService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&service, &USBDeviceService::devicesChanged, this, &MonitorUSBCard::rebuild);
    rebuild();
}

void MonitorUSBCard::rebuild()
{
    delete m_card;
    const auto& devices = m_service.devices();
    m_card = new UI::PageCard(QStringLiteral("USB devices"), QStringLiteral("cable.connector"),
                               USBCardModel::badge(devices), UI::PanelColours::from(palette()).secondary,
                               usbCardContent(devices, this), this);
    m_layout->addWidget(m_card);
}

} // namespace Features::USB
