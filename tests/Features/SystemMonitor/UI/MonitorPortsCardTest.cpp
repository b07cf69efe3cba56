#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/UI/MonitorPortsCard.h"
#include "Shell/Services/PortStopping.h"
#include "Support/DrawnColours.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/ElidedLabel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

using Core::MachineFacts;
using Features::SystemMonitor::MonitorPortsCard;
using Features::SystemMonitor::MonitorReadings;

namespace {

using ListeningPort = Shell::ListeningPorts::Port;
using Reach = Shell::ListeningPorts::Reach;

constexpr qint32 ownPid = 4242;

ListeningPort listening(quint16 number, qint32 pid, const QString& program, std::optional<Reach> reach,
                        bool owned = true)
{
    ListeningPort port;
    port.number = number;
    port.pid = pid;
    port.program = program;
    port.reach = reach;
    port.isOwnedByUser = owned;
    return port;
}

// Every stop refused, as the ports feature refuses one whose program is no
// longer the one read.
class RefusedStops : public Shell::PortStopping {
public:
    QList<quint16> stopped;

    void stopProgram(const ListeningPort& port) override
    {
        stopped.append(port.number);
        m_failure = QStringLiteral("%1 is no longer on port %2, so nothing was stopped.").arg(port.program).arg(port.number);
        for (const auto& [receiver, changed] : m_watchers)
            if (receiver)
                changed();
    }
    std::optional<QString> stopFailure() const override { return m_failure; }
    void watchStopFailure(QObject* receiver, std::function<void()> changed) const override
    {
        m_watchers.append({receiver, std::move(changed)});
    }

private:
    std::optional<QString> m_failure;
    mutable QList<std::pair<QPointer<QObject>, std::function<void()>>> m_watchers;
};

// The page's readings over a fixed list of ports, read at once, stopped
// through stops that are refused.
struct PortsCardRig {
    QList<ListeningPort> ports{
        listening(3000, 300, QStringLiteral("node"), Reach::local),
        listening(5432, 500, QStringLiteral("postgres"), Reach::network, false),
        listening(8123, ownPid, QStringLiteral("tessary"), std::nullopt),
        listening(45000, 450, QStringLiteral("python3"), Reach::local),
    };
    RefusedStops service;
    MonitorReadings readings{{{}, {}, {}, {},
                              [this] { return ports; },
                              [] { return quint16(40000); },
                              [this](const ListeningPort& port) { service.stopProgram(port); }},
                             Core::MachineFacts{},
                             [](std::function<void()> work) { work(); }};
};

QStringList shownTexts(const QWidget& card)
{
    QStringList texts;
    for (const QWidget* widget : card.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&card))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
            texts << label->text();
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            texts << button->text();
        if (const auto* badge = dynamic_cast<const UI::CapsuleBadge*>(widget))
            texts << badge->text();
        if (const auto* caption = dynamic_cast<const UI::ElidedLabel*>(widget))
            texts << caption->text();
    }
    return texts;
}

QPushButton* button(const QWidget& card, const QString& text, int index = 0)
{
    QList<QPushButton*> found;
    for (QPushButton* candidate : card.findChildren<QPushButton*>())
        if (candidate->text() == text)
            found.append(candidate);
    return index < found.size() ? found[index] : nullptr;
}

void answer(QMessageBox& alert, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* choice : alert.buttons())
        if (alert.buttonRole(choice) == role) {
            choice->click();
            return;
        }
    FAIL() << "no button of that role";
}

} // namespace

TEST(MonitorPortsCard, ListsBelowTheKernelsEphemeralRangeAndShowsItOnAsk)
{
    PortsCardRig rig;
    MonitorPortsCard card(rig.readings, rig.service, ownPid);
    EXPECT_TRUE(shownTexts(card).contains("Reading"));
    EXPECT_FALSE(shownTexts(card).join('|').contains("Ephemeral"));

    rig.readings.start(5);
    QCoreApplication::processEvents();
    QStringList texts = shownTexts(card);
    EXPECT_TRUE(texts.contains("3000") && texts.contains("5432") && texts.contains("8123"));
    EXPECT_FALSE(texts.contains("45000")) << "from the read range's first port, 40000";
    EXPECT_TRUE(texts.contains("Local") && texts.contains("Network") && texts.contains("—"));

    button(card, QStringLiteral("Show 1 in the Ephemeral Range"))->click();
    QCoreApplication::processEvents();
    texts = shownTexts(card);
    EXPECT_TRUE(texts.contains("45000"));
    EXPECT_TRUE(texts.contains("Hide the Ephemeral Range"));
    EXPECT_TRUE(card.showingEphemeral());
    rig.readings.stop();
}

TEST(MonitorPortsCard, RedrawsOnlyWhenWhatItShowsChanges)
{
    PortsCardRig rig;
    MonitorPortsCard card(rig.readings, rig.service, ownPid);
    rig.readings.start(5);
    QCoreApplication::processEvents();
    const QPointer<QPushButton> stop = button(card, "Stop", 0);
    rig.readings.refresh(false); // the same ports again
    QCoreApplication::processEvents();
    EXPECT_TRUE(stop) << "the button under the pointer stays";
    rig.ports.removeFirst();
    rig.readings.refresh(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownTexts(card).contains("3000"));
    rig.readings.stop();
}

TEST(MonitorPortsCard, StopsOnlyAfterAConfirmationAndShowsTheServicesRefusal)
{
    PortsCardRig rig;
    MonitorPortsCard card(rig.readings, rig.service, ownPid);
    rig.readings.start(5);
    QCoreApplication::processEvents();
    // Rows in port order: node, postgres (another user's), Tessary itself.
    EXPECT_TRUE(button(card, "Stop", 0)->isEnabled());
    EXPECT_FALSE(button(card, "Stop", 1)->isEnabled());
    EXPECT_EQ(button(card, "Stop", 1)->toolTip(), "Owned by another user");
    EXPECT_FALSE(button(card, "Stop", 2)->isEnabled());
    EXPECT_EQ(button(card, "Stop", 2)->toolTip(), "This is Tessary");

    button(card, "Stop", 0)->click();
    ASSERT_TRUE(card.confirmation());
    EXPECT_EQ(card.confirmation()->text(), "Stop node on port 3000?");
    answer(*card.confirmation(), QMessageBox::RejectRole);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.service.stopped.isEmpty()) << "cancel asks nothing";
    EXPECT_FALSE(card.confirmation());

    button(card, "Stop", 0)->click();
    answer(*card.confirmation(), QMessageBox::DestructiveRole);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.service.stopped, QList<quint16>{3000});
    ASSERT_TRUE(rig.service.stopFailure());
    EXPECT_TRUE(shownTexts(card).contains(*rig.service.stopFailure())) << "the refusal shows in the footer";
    rig.readings.stop();
}

TEST(MonitorPortsCard, DrawsTheNetworkReachInOrangeAndTheLocalOneWithout)
{
    PortsCardRig rig;
    MonitorPortsCard card(rig.readings, rig.service, ownPid);
    rig.readings.start(5);
    QCoreApplication::processEvents();
    card.resize(560, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    const QImage picture = card.grab().toImage();
    shownPicture(card, QSize(560, 0), QStringLiteral("system-ports-card.png"));

    const auto orangePixels = [&](const QString& text) {
        // The badge declares no meta-object of its own.
        for (const QWidget* widget : card.findChildren<QWidget*>()) {
            const auto* badge = dynamic_cast<const UI::DiskBadge*>(widget);
            if (!badge || badge->text() != text)
                continue;
            const QRect place = drawnRect(card, *badge, picture);
            int count = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QColor colour = picture.pixelColor(x, y);
                    if (colour.red() - colour.blue() > 80 && colour.green() > colour.blue())
                        ++count;
                }
            return count;
        }
        return -1;
    };
    EXPECT_GT(orangePixels(QStringLiteral("Network")), 10);
    EXPECT_EQ(orangePixels(QStringLiteral("Local")), 0);
    rig.readings.stop();
}
