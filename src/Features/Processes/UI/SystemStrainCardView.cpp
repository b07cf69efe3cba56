#include "Features/Processes/UI/SystemStrainCardView.h"

#include "Features/Processes/ProcessService.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace Features::Processes {

namespace {

QLabel* tintedLabel(const QString& text, const char* colour)
{
    QLabel* label = UI::TextStyle::label(text, 12, nullptr, UI::TextStyle::Tone::primary, QFont::Medium);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    // A verdict naming a long process takes more lines, never more width.
    label->setWordWrap(true);
    return label;
}

QWidget* culpritGroup(const QString& title, const QList<SystemStrain::Culprit>& culprits)
{
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(UI::TextStyle::label(title, 10, nullptr, UI::TextStyle::Tone::secondary, QFont::DemiBold));
    for (const SystemStrain::Culprit& culprit : culprits) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // Long names are cut at the end, never pushing the figure out.
        auto* name = new UI::ElidedLabel(culprit.name);
        UI::TextStyle::setPixelSize(name, 11);
        name->setForegroundRole(QPalette::WindowText);
        row->addWidget(name, 1);
        row->addSpacing(4);
        QLabel* detail = UI::TextStyle::label(culprit.detail, 11, nullptr, UI::TextStyle::Tone::secondary,
                                              QFont::Medium);
        detail->setFont([&] {
            QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font.setPixelSize(11);
            return font;
        }());
        row->addWidget(detail);
        column->addLayout(row);
    }
    return group;
}

} // namespace

SystemStrainCardView::SystemStrainCardView(const ProcessService& service, std::function<void()> openProcesses,
                                           QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_body(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    // Its lines start and end where the cards' below do.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(0, margins.top(), 0, margins.bottom());
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(UI::TextStyle::label(QStringLiteral("What's slowing this computer down"), 11, nullptr,
                                           UI::TextStyle::Tone::secondary, QFont::Normal));
    header->addStretch();
    auto* all = new UI::PanelButton(QStringLiteral("All Processes"));
    connect(all, &UI::PanelButton::clicked, this, [openProcesses = std::move(openProcesses)] { openProcesses(); });
    header->addWidget(all);
    layout->addLayout(header);
    m_body->setSpacing(8);
    layout->addLayout(m_body);
    connect(&service, &ProcessService::processesChanged, this, &SystemStrainCardView::rebuild);
    rebuild();
}

void SystemStrainCardView::rebuild()
{
    while (QLayoutItem* item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<SystemStrain>& strain = m_service.strain();
    if (!strain) {
        // Processes are sampled only while their page is open.
        const QString why = m_service.isStarted() ? QStringLiteral("Measuring; the list follows the next reading.")
                                                  : QStringLiteral("Open All Processes to measure it.");
        m_body->addWidget(UI::TextStyle::label(why, 11, nullptr, UI::TextStyle::Tone::secondary, QFont::Normal));
        return;
    }
    m_body->addWidget(strain->verdict ? tintedLabel(QStringLiteral("⚠ ") + *strain->verdict, "orange")
                                      : tintedLabel(QStringLiteral("✓ Nothing is straining this computer"), "green"));
    if (strain->cpu.isEmpty() && strain->memory.isEmpty() && strain->disk.isEmpty())
        return;
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    m_body->addWidget(divider);
    for (const auto& [title, culprits] : {std::pair{QStringLiteral("CPU"), strain->cpu},
                                          std::pair{QStringLiteral("Memory"), strain->memory},
                                          std::pair{QStringLiteral("Disk"), strain->disk}})
        if (!culprits.isEmpty())
            m_body->addWidget(culpritGroup(title, culprits));
}

} // namespace Features::Processes
