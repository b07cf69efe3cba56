#include "Features/Storage/UI/CleanupReviewSheet.h"

#include "Features/Storage/Stage/CleanupConfirmation.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/Stage/CleanupStageTexts.h"
#include "UI/Kit/SafetyBadge.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

QFrame* sheetDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    return divider;
}

QString lastPathComponent(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

CleanupReviewSheet::CleanupReviewSheet(CleanupStage& stage, CleanupStageBar::Confirm confirm, QWidget* parent)
    : QDialog(parent)
    , m_stage(stage)
    , m_confirm(std::move(confirm))
{
    setFixedSize(560, 420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(14, 14, 14, 14);
    header->setSpacing(3);
    header->addWidget(UI::TextStyle::label(QStringLiteral("Ready to clear"), 14, this, UI::TextStyle::Tone::primary, QFont::DemiBold));
    header->addWidget(UI::TextStyle::label(QStringLiteral("Remove anything from Cleanup before you go ahead."), 11, this,
                                           UI::TextStyle::Tone::secondary));
    column->addLayout(header);
    column->addWidget(sheetDivider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(sheetDivider(this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    m_failureLine = new QLabel(this);
    m_failureLine->setTextFormat(Qt::PlainText);
    m_failureLine->setWordWrap(true);
    m_failureLine->setMaximumHeight(2 * fontMetrics().lineSpacing() + 4);
    UI::TextStyle::setPixelSize(m_failureLine, 11);
    QPalette orange = m_failureLine->palette();
    orange.setColor(QPalette::WindowText, QColor(255, 149, 0));
    m_failureLine->setPalette(orange);
    footer->addWidget(m_failureLine, 1);
    footer->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    m_confirmButton = new QPushButton(this);
    m_confirmButton->setDefault(true);
    footer->addWidget(close);
    footer->addWidget(m_confirmButton);
    column->addLayout(footer);

    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirmButton, &QPushButton::clicked, this, &CleanupReviewSheet::confirmMove);
    connect(&m_stage, &CleanupStage::itemsChanged, this, &CleanupReviewSheet::refresh);
    connect(&m_stage, &CleanupStage::failuresChanged, this, &CleanupReviewSheet::refresh);
    refresh();
}

int CleanupReviewSheet::rowCount() const
{
    return int(m_stage.items().size());
}

void CleanupReviewSheet::confirmMove()
{
    const CleanupConfirmation confirmation(m_stage.items());
    if (m_stage.items().isEmpty() || !m_confirm || !m_confirm(confirmation, this))
        return;
    m_stage.moveAllToTrash();
    if (m_stage.items().isEmpty())
        accept();
}

void CleanupReviewSheet::refresh()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int index = 0; index < m_stage.items().size(); ++index) {
        if (index > 0)
            m_rows->addWidget(sheetDivider(this));
        m_rows->addWidget(row(index));
    }
    m_rows->addStretch(1);
    const bool hasFailures = !m_stage.failures().isEmpty();
    m_failureLine->setVisible(hasFailures);
    m_failureLine->setText(CleanupStageTexts::couldNotMove(m_stage.failures()));
    m_confirmButton->setText(CleanupConfirmation(m_stage.items()).buttonTitle());
    m_confirmButton->setEnabled(!m_stage.items().isEmpty());
}

QWidget* CleanupReviewSheet::row(int index)
{
    const StagedItem& item = m_stage.items().at(index);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(10);
    line->setAlignment(Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(UI::TextStyle::label(lastPathComponent(item.path), 12, row, UI::TextStyle::Tone::primary, QFont::Medium));
    auto* source = UI::TextStyle::label(item.source, 9, row, UI::TextStyle::Tone::secondary);
    source->setContentsMargins(5, 1, 5, 1);
    source->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.18); border-radius: 6px;"));
    title->addWidget(source);
    title->addWidget(new UI::SafetyBadge(item.safety, std::nullopt, row));
    title->addStretch();
    texts->addLayout(title);
    if (!item.explanation.isEmpty()) {
        QLabel* explanation = UI::TextStyle::label(item.explanation, 10, row, UI::TextStyle::Tone::secondary);
        explanation->setWordWrap(true);
        texts->addWidget(explanation);
    }
    auto* path = new UI::ElidedLabel(item.path, row);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(9);
    path->setFont(mono);
    texts->addWidget(path);
    line->addLayout(texts, 1);
    line->addSpacing(8);

    line->addWidget(UI::TextStyle::label(CleanupStageTexts::size(item.bytes), 11, row, UI::TextStyle::Tone::secondary));
    auto* remove = new QToolButton(row);
    remove->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove from Cleanup"));
    remove->setAccessibleName(QStringLiteral("Remove ") + lastPathComponent(item.path) + QStringLiteral(" from Cleanup"));
    // Unstaging rebuilds the rows: leave this button's handler first.
    connect(remove, &QToolButton::clicked, this, [this, itemPath = item.path] {
        QMetaObject::invokeMethod(this, [this, itemPath] { m_stage.unstage(itemPath); }, Qt::QueuedConnection);
    });
    line->addWidget(remove, 0, Qt::AlignTop);
    return row;
}

} // namespace Features::Storage
