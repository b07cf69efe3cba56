#include "Features/Processes/UI/ProcessDetailPane.h"

#include "Base/Process/ProcessLookup.h"
#include "Features/Processes/Page/ProcessDetail.h"
#include "Features/Processes/ProcessService.h"
#include "Features/Processes/ProcessTreeQuit.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "UI/Kit/TextStyle.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <unistd.h>

namespace Features::Processes {

namespace {

QLabel* detailLabel(const QString& text, int pixelSize, QFont::Weight weight = QFont::Normal, bool dimmed = false)
{
    auto* label = new QLabel(text);
    UI::TextStyle::setPixelSize(label, pixelSize, weight);
    if (dimmed)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* selectableMonospace(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 10));
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* smallButton(const QString& title, bool enabled, const QString& tip = {})
{
    auto* button = new QPushButton(title);
    button->setEnabled(enabled);
    button->setToolTip(tip);
    return button;
}

} // namespace

ProcessDetailPane::ProcessDetailPane(ProcessService& service, Platform::FileManager& files,
                                     Platform::Pasteboard& pasteboard, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_files(files)
    , m_pasteboard(pasteboard)
    , m_callbacks(std::move(callbacks))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(12, 12, 12, 12);
    m_layout->setSpacing(8);
    show(std::nullopt);
}

void ProcessDetailPane::clear()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void ProcessDetailPane::show(const std::optional<RunningProcess>& process)
{
    // Two samples in a row of the same process give its GPU use.
    m_service.watchGpu(process ? process->id : 0);
    clear();
    if (!process) {
        QLabel* note = detailLabel(ProcessDetail::note(), 10, QFont::Normal, true);
        note->setWordWrap(true);
        m_layout->addWidget(note);
        m_layout->addStretch();
        return;
    }
    m_layout->addWidget(header(*process));
    m_layout->addWidget(measurements(*process));
    m_layout->addWidget(facts(*process));
    // Read at every sample and never logged: arguments can hold secrets.
    if (const auto arguments = ProcessDetail::arguments(Base::ProcessLookup::launchArguments(process->id))) {
        QLabel* line = selectableMonospace(*arguments);
        line->setWordWrap(true);
        line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2 + 2);
        m_layout->addWidget(line);
    }
    m_layout->addStretch();
}

QWidget* ProcessDetailPane::header(const RunningProcess& process)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(detailLabel(process.name, 13, QFont::DemiBold));
    layout->addWidget(detailLabel(QStringLiteral("PID ") + QString::number(process.id), 11, QFont::Normal, true));
    layout->addStretch();

    const qint32 ownPid = qint32(::getpid());
    const bool planEmpty = ProcessTreeQuit::plan(process, m_service.processes(), ownPid).isEmpty();
    const ProcessDetail::Controls controls = ProcessDetail::controls(process, ownPid, planEmpty);

    auto* copy = new QToolButton;
    copy->setText(QStringLiteral("Copy"));
    copy->setPopupMode(QToolButton::InstantPopup);
    auto* copyMenu = new QMenu(copy);
    for (const auto& [title, text] : controls.copies)
        copyMenu->addAction(title, this, [this, text = text] {
            if (!text.isEmpty()) {
                m_pasteboard.clear();
                m_pasteboard.writeText(text);
            }
        });
    copy->setMenu(copyMenu);
    layout->addWidget(copy);

    QPushButton* reveal = smallButton(QStringLiteral("Reveal"), controls.revealEnabled,
                                      QStringLiteral("Show the executable in the file manager"));
    connect(reveal, &QPushButton::clicked, this, [this, path = process.executablePath] {
        if (path)
            m_files.reveal(*path);
    });
    layout->addWidget(reveal);

    QPushButton* pause = controls.showsResume
        ? smallButton(QStringLiteral("Resume"), controls.suspendOrResumeEnabled)
        : smallButton(QStringLiteral("Suspend"), controls.suspendOrResumeEnabled,
                      QStringLiteral("Pauses it until resumed. It will look frozen, because it is."));
    connect(pause, &QPushButton::clicked, this, [this, process, resume = controls.showsResume] {
        m_service.perform(resume ? ProcessService::Action::resume : ProcessService::Action::suspend, process);
    });
    layout->addWidget(pause);

    QPushButton* quit = smallButton(QStringLiteral("Quit"), controls.quitEnabled);
    connect(quit, &QPushButton::clicked, this, [this, process] { m_service.perform(ProcessService::Action::quit, process); });
    layout->addWidget(quit);
    QPushButton* forceQuit = smallButton(QStringLiteral("Force Quit"), controls.quitEnabled);
    connect(forceQuit, &QPushButton::clicked, this, [this, process] { m_callbacks.forceQuit(process); });
    layout->addWidget(forceQuit);

    auto* more = new QToolButton;
    more->setText(QStringLiteral("More"));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* moreMenu = new QMenu(more);
    moreMenu->addAction(QStringLiteral("Quit with Its Children…"), this, [this, process] { m_callbacks.quitTree(process); })
        ->setEnabled(controls.quitTreeEnabled);
    moreMenu->addAction(QStringLiteral("Relaunch"), this, [this, process] { m_service.relaunch(process); })
        ->setEnabled(controls.relaunchEnabled);
    more->setMenu(moreMenu);
    layout->addWidget(more);
    return row;
}

QWidget* ProcessDetailPane::measurements(const RunningProcess& process)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    for (const ProcessDetail::Measurement& measurement : ProcessDetail::measurements(process)) {
        auto* block = new QWidget;
        block->setMinimumWidth(68);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(detailLabel(measurement.title, 9, QFont::Medium, true));
        const bool paired = measurement.second.has_value();
        column->addWidget(detailLabel((paired ? QStringLiteral("↓ ") : QString()) + measurement.value, 12, QFont::Medium));
        if (paired)
            column->addWidget(detailLabel(QStringLiteral("↑ ") + *measurement.second, 12, QFont::Medium));
        column->addStretch();
        layout->addWidget(block, 0, Qt::AlignTop);
    }
    layout->addStretch();
    return row;
}

QWidget* ProcessDetailPane::facts(const RunningProcess& process)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    if (process.executablePath) {
        QLabel* path = selectableMonospace(*process.executablePath);
        path->setToolTip(*process.executablePath);
        column->addWidget(path);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    const QList<RunningProcess> parents = m_service.ancestors(process);
    const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    for (const ProcessDetail::Fact& fact :
         ProcessDetail::facts(process, now, parents.isEmpty() ? std::nullopt : std::optional(parents.first()),
                              m_service.children(process).size())) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(detailLabel(fact.title, 10, QFont::Normal, true));
        pair->addWidget(detailLabel(fact.value, 10, QFont::Medium));
        row->addLayout(pair);
    }
    row->addStretch();
    column->addLayout(row);
    return block;
}

} // namespace Features::Processes
