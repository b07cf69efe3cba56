#include "Features/Storage/UI/CleanupStageBar.h"

#include "Features/Storage/Stage/CleanupConfirmation.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/Stage/CleanupStageTexts.h"
#include "Features/Storage/UI/CleanupReviewSheet.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace Features::Storage {

namespace {

const QColor warningOrange(255, 149, 0);

} // namespace

bool CleanupStageBar::askBeforeMoving(const CleanupConfirmation& confirmation, QWidget* parent)
{
    QPushButton* move = nullptr;
    const std::unique_ptr<QMessageBox> alert(confirmationAlert(confirmation, parent, &move));
    alert->exec();
    return alert->clickedButton() == move;
}

QMessageBox* CleanupStageBar::confirmationAlert(const CleanupConfirmation& confirmation, QWidget* parent, QPushButton** move)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, confirmation.title(), confirmation.title(), QMessageBox::NoButton, parent);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(confirmation.message());
    alert->addButton(QMessageBox::Cancel);
    *move = alert->addButton(QStringLiteral("Move to Trash"), QMessageBox::DestructiveRole);
    return alert;
}

CleanupStageBar::CleanupStageBar(CleanupStage& stage, QWidget* parent)
    : CleanupStageBar(stage, &CleanupStageBar::askBeforeMoving, parent)
{
}

CleanupStageBar::CleanupStageBar(CleanupStage& stage, Confirm confirm, QWidget* parent)
    : QWidget(parent)
    , m_stage(stage)
    , m_confirm(std::move(confirm))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(14, 9, 14, 9);
    line->setSpacing(10);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("tray.full"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                          14, devicePixelRatioF()));
    line->addWidget(symbol);
    m_summary = UI::TextStyle::label({}, 12, this, UI::TextStyle::Tone::primary, QFont::Medium);
    line->addWidget(m_summary);
    m_failures = new QLabel(this);
    m_failures->setTextFormat(Qt::PlainText);
    UI::TextStyle::setPixelSize(m_failures, 11);
    QPalette orange = m_failures->palette();
    orange.setColor(QPalette::WindowText, warningOrange);
    m_failures->setPalette(orange);
    line->addWidget(m_failures);
    line->addStretch(1);
    m_clear = new QPushButton(QStringLiteral("Clear List"), this);
    m_review = new QPushButton(QStringLiteral("Review…"), this);
    line->addWidget(m_clear);
    line->addWidget(m_review);
    column->addLayout(line);

    connect(m_clear, &QPushButton::clicked, this, [this] { m_stage.clear(); });
    connect(m_review, &QPushButton::clicked, this, &CleanupStageBar::review);
    connect(&m_stage, &CleanupStage::itemsChanged, this, &CleanupStageBar::refresh);
    connect(&m_stage, &CleanupStage::failuresChanged, this, &CleanupStageBar::refresh);
    refresh();
}

void CleanupStageBar::review()
{
    if (m_sheet || m_stage.items().isEmpty())
        return;
    m_sheet = new CleanupReviewSheet(m_stage, m_confirm, window());
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
    m_sheet->open();
}

void CleanupStageBar::refresh()
{
    const bool hasItems = !m_stage.items().isEmpty();
    const bool hasFailures = !m_stage.failures().isEmpty();
    setVisible(hasItems || hasFailures);
    m_summary->setText(CleanupStageTexts::summary(int(m_stage.items().size()), m_stage.total()));
    m_failures->setVisible(hasFailures);
    m_failures->setText(QStringLiteral("⚠ ") + CleanupStageTexts::couldNotBeMoved(int(m_stage.failures().size())));
    m_clear->setEnabled(hasItems || hasFailures);
    m_review->setEnabled(hasItems);
    // The sheet belongs to the bar and goes with it.
    if (!hasItems && !hasFailures && m_sheet)
        m_sheet->close();
}

} // namespace Features::Storage
