#include "Features/Automation/UI/AutomationActivityView.h"

#include "Features/Automation/AutomationActivityModel.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace Features::Automation {

namespace {

QLabel* automationActivityText(const QString& text, const QString& style = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

const QString automationActivitySecondary = QStringLiteral("color: palette(placeholder-text);");

QLabel* automationActivityIcon(AutomationActivityModel::Icon icon)
{
    using Icon = AutomationActivityModel::Icon;
    auto* label = new QLabel;
    label->setFixedSize(16, 16);
    const auto symbolPixmap = [](const QString& symbol, const QColor& colour) {
        return UI::Symbols::tinted(symbol, colour, 16);
    };
    switch (icon) {
    case Icon::warning: label->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), QColor(0xf5, 0x9e, 0x0b))); break;
    case Icon::finished: label->setPixmap(symbolPixmap(QStringLiteral("checkmark.circle.fill"), QColor(0x22, 0xa0, 0x4b))); break;
    case Icon::skipped: label->setPixmap(symbolPixmap(QStringLiteral("minus.circle"), QColor(0x88, 0x88, 0x88))); break;
    case Icon::running: label->setText(QStringLiteral("…")); break;
    }
    label->setAccessibleName(icon == Icon::running ? QStringLiteral("Running") : QString());
    return label;
}

// One run: its line, then its steps or status indented.
QWidget* automationActivityEntry(const AutomationActivityModel::Entry& entry)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 8, 20, 8);
    column->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(automationActivityIcon(entry.icon));
    QLabel* name = automationActivityText(entry.ruleName);
    QFont medium = name->font();
    medium.setWeight(QFont::Medium);
    name->setFont(medium);
    first->addWidget(name);
    QLabel* cause = automationActivityText(entry.cause, automationActivitySecondary);
    cause->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cause->setMinimumWidth(40);
    first->addWidget(cause, 1);
    QLabel* time = automationActivityText(entry.time, automationActivitySecondary);
    time->setFont(QFont(QStringLiteral("monospace")));
    first->addWidget(time);
    column->addLayout(first);
    for (const AutomationActivityModel::Line& line : entry.lines) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(24, 0, 0, 0);
        row->setSpacing(6);
        QLabel* mark = automationActivityText(line.failed ? QStringLiteral("✕") : QStringLiteral("✓"),
                                              line.failed ? QStringLiteral("color: #dc2626; font-weight: bold;")
                                                          : QStringLiteral("color: #16a34a; font-weight: bold;"));
        row->addWidget(mark);
        row->addWidget(automationActivityText(line.summary));
        if (!line.detail.isEmpty())
            row->addWidget(automationActivityText(line.detail, line.failed ? QStringLiteral("color: #dc2626;")
                                                                            : automationActivitySecondary));
        row->addStretch();
        column->addLayout(row);
    }
    if (!entry.status.isEmpty()) {
        QLabel* status = automationActivityText(entry.status, automationActivitySecondary);
        status->setContentsMargins(24, 0, 0, 0);
        column->addWidget(status);
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    return box;
}

} // namespace

AutomationActivityView::AutomationActivityView(AutomationEngine& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 20);
    QLabel* title = automationActivityText(QStringLiteral("Activity"));
    UI::TextStyle::setPixelSize(title, 18, QFont::DemiBold);
    header->addWidget(title);
    header->addStretch();
    m_clear = new QPushButton(QStringLiteral("Clear"));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_engine.clearLog(); });
    header->addWidget(m_clear);
    outer->addLayout(header);
    QLabel* about = automationActivityText(QStringLiteral("Everything a rule did since Tessary started, including what it "
                                                          "chose not to do and why. Kept in memory only."),
                                           automationActivitySecondary);
    about->setWordWrap(true);
    about->setContentsMargins(20, 0, 20, 10);
    outer->addWidget(about);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    outer->addWidget(divider);
    m_empty = automationActivityText(AutomationActivityModel::emptyText(), automationActivitySecondary);
    m_empty->setContentsMargins(20, 20, 20, 20);
    outer->addWidget(m_empty);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_list->addStretch();
    m_scroll->setWidget(list);
    outer->addWidget(m_scroll, 1);
    outer->addStretch();
    connect(&engine, &AutomationEngine::logChanged, this, [this] { refresh(); });
    refresh();
}

QList<QWidget*> AutomationActivityView::entries() const
{
    QList<QWidget*> shown;
    for (int index = 0; index < m_list->count(); ++index)
        if (QWidget* widget = m_list->itemAt(index)->widget())
            shown.append(widget);
    return shown;
}

// Entries are matched by run: an unchanged one stays, a changed one is
// replaced where it stands, a gone one removed.
void AutomationActivityView::refresh()
{
    const QList<AutomationRun>& log = m_engine.log();
    m_clear->setEnabled(!log.isEmpty());
    m_empty->setVisible(log.isEmpty());
    m_scroll->setVisible(!log.isEmpty());
    QHash<QUuid, Shown> kept;
    for (int index = 0; index < log.size(); ++index) {
        AutomationActivityModel::Entry entry = AutomationActivityModel::entry(log.at(index));
        Shown shown = m_entries.take(entry.id);
        if (shown.widget)
            m_list->removeWidget(shown.widget);
        if (shown.widget && !(shown.entry == entry)) {
            shown.widget->deleteLater();
            shown.widget = nullptr;
        }
        if (!shown.widget)
            shown = Shown{automationActivityEntry(entry), entry};
        m_list->insertWidget(index, shown.widget);
        kept.insert(entry.id, shown);
    }
    for (const Shown& gone : std::as_const(m_entries)) {
        m_list->removeWidget(gone.widget);
        gone.widget->deleteLater();
    }
    m_entries = std::move(kept);
}

} // namespace Features::Automation
