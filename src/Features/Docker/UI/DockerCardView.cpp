#include "Features/Docker/UI/DockerCardView.h"

#include "Features/Docker/DockerClient.h"
#include "Features/Docker/DockerContainerLook.h"
#include "Features/Docker/DockerService.h"
#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Panel/OnScreenWatcher.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelIconButton.h"
#include "UI/Panel/Buttons/PanelLinkButton.h"
#include "UI/Panel/PanelSpinner.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/PanelWarningLine.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Docker {

namespace {

using Kind = DockerService::Availability::Kind;

Shell::HomeLines::DockerAvailability dockerHomeAvailability(Kind kind)
{
    using A = Shell::HomeLines::DockerAvailability;
    switch (kind) {
    case Kind::unknown: return A::unknown;
    case Kind::notInstalled: return A::notInstalled;
    case Kind::notRunning: return A::notRunning;
    case Kind::ready: return A::ready;
    }
    return A::unknown;
}

} // namespace

DockerCardView::DockerCardView(DockerService& service, int collapsedCount, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_collapsedCount(collapsedCount)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    auto* header = new QHBoxLayout;
    m_header = UI::PanelStyle::label(QString(), 12, colours.primary, QFont::DemiBold);
    m_header->setObjectName(QStringLiteral("header"));
    header->addWidget(m_header);
    header->addStretch(1);
    m_spinner = new UI::PanelSpinner(this);
    header->addWidget(m_spinner);
    m_refresh = new UI::PanelIconButton(QStringLiteral("arrow.clockwise"), QStringLiteral("Refresh"), 18, this);
    m_refresh->setAccessibleName(QStringLiteral("Refresh containers"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_service.refresh(true); });
    header->addWidget(m_refresh);
    stack->addLayout(header);

    m_message = UI::PanelStyle::label(QString(), 11, colours.secondary);
    m_message->setWordWrap(true);
    stack->addWidget(m_message);
    m_list = new QVBoxLayout;
    m_list->setSpacing(6);
    stack->addLayout(m_list);
    m_allButton = new UI::PanelLinkButton(QString(), this);
    m_allButton->setObjectName(QStringLiteral("showAll"));
    connect(m_allButton, &QPushButton::clicked, this, [this] {
        m_showsAll = !m_showsAll;
        showContainers();
    });
    stack->addWidget(m_allButton, 0, Qt::AlignLeft);
    m_error = new UI::PanelWarningLine(11, this);
    stack->addWidget(m_error);

    new UI::OnScreenWatcher(this, [&service] { service.refresh(true); }, {});
    connect(&service, &DockerService::changed, this, &DockerCardView::showContainers);
    showContainers();
}

QString DockerCardView::statusLine(const DockerService& service)
{
    return Shell::HomeLines::containers(dockerHomeAvailability(service.availability().kind),
                                        DockerContainerLook::runningCount(service.containers()));
}

void DockerCardView::showContainers()
{
    const DockerService::Availability& availability = m_service.availability();
    const QList<DockerContainer>& containers = m_service.containers();
    m_header->setText(statusLine(m_service));
    m_spinner->setVisible(m_service.isLoading());
    m_refresh->setVisible(!m_service.isLoading());

    QString message;
    switch (availability.kind) {
    case Kind::unknown: break;
    case Kind::notInstalled: message = DockerClient::notInstalledExplanation(); break;
    case Kind::notRunning: message = availability.reason; break;
    case Kind::ready:
        if (containers.isEmpty())
            message = QStringLiteral("No containers.");
        break;
    }
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());

    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool listing = availability.kind == Kind::ready;
    const qsizetype shown = listing ? (m_showsAll ? containers.size() : std::min<qsizetype>(containers.size(), m_collapsedCount)) : 0;
    for (qsizetype index = 0; index < shown; ++index)
        m_list->addWidget(containerRow(containers.at(index)));
    m_allButton->setVisible(listing && containers.size() > m_collapsedCount);
    m_allButton->setText(m_showsAll ? QStringLiteral("Show Fewer")
                                    : QStringLiteral("Show All ") + QString::number(containers.size()));
    m_error->setSentence(m_service.lastError());
}

QWidget* DockerCardView::containerRow(const DockerContainer& container)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const bool running = DockerContainerLook::isRunning(container);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("container:") + container.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new UI::ColourDot(running ? UI::PanelStyle::green() : UI::PanelColours::withOpacity(colours.secondary, 0.4), 7, row));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(UI::PanelStyle::label(container.name, 12, colours.primary, QFont::Medium));
    lines->addWidget(UI::PanelStyle::label(DockerContainerLook::detail(container), 10, colours.secondary));
    layout->addLayout(lines, 1);

    if (m_service.busy().contains(container.id)) {
        layout->addWidget(new UI::PanelSpinner(row));
        return row;
    }
    const auto button = [this, row, layout](const QString& symbol, const QString& text, std::function<void()> action) {
        auto* made = new UI::PanelIconButton(symbol, text, 22, row, true);
        connect(made, &QToolButton::clicked, this, std::move(action));
        layout->addWidget(made);
    };
    using Command = DockerService::Command;
    button(running ? QStringLiteral("stop.fill") : QStringLiteral("play.fill"),
           running ? QStringLiteral("Stop") : QStringLiteral("Start"),
           [this, container, running] { m_service.perform(running ? Command::stop : Command::start, container); });
    if (running) {
        button(QStringLiteral("arrow.clockwise"), QStringLiteral("Restart"),
               [this, container] { m_service.perform(Command::restart, container); });
    }
    button(QStringLiteral("text.alignleft"), QStringLiteral("Log"), [this, container] { showLog(container); });
    return row;
}

void DockerCardView::showLog(const DockerContainer& container)
{
    delete m_logPopover;
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("logPopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    popover->setFixedSize(460, 320);
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* stack = new QVBoxLayout(popover);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(6);
    stack->addWidget(UI::PanelStyle::label(container.name, 12, colours.primary, QFont::DemiBold));
    stack->addWidget(UI::PanelStyle::label(QStringLiteral("Last 200 lines"), 10, colours.secondary));
    auto* text = new QPlainTextEdit(popover);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    text->setFont(mono);
    text->setPlainText(QStringLiteral("Reading…"));
    stack->addWidget(text, 1);
    m_logPopover = popover;
    m_logText = text;
    popover->move(mapToGlobal(QPoint(-popover->width(), 0)));
    popover->show();
    m_service.recentLog(container, [text = QPointer<QPlainTextEdit>(text)](const QString& log) {
        if (text)
            text->setPlainText(log);
    });
}

} // namespace Features::Docker
