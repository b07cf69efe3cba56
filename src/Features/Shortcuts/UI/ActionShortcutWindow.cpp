#include "Features/Shortcuts/UI/ActionShortcutWindow.h"

#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Shortcuts {

namespace {

const QColor shortcutWindowOrange(255, 149, 0);

} // namespace

ActionShortcutWindow::ActionShortcutWindow(ShortcutCatalogue& catalogue, const QString& title,
                                           const Shortcut& current, Assign assign, ShortcutRecorderField::Hooks hooks)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_assign(std::move(assign))
    , m_shortcut(current)
{
    setWindowTitle(QStringLiteral("Shortcut"));
    setFixedWidth(340);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(UI::TextStyle::label(QStringLiteral("Shortcut for"), 11, this, UI::TextStyle::Tone::secondary));
    QLabel* name = UI::TextStyle::label(title, 13, this, UI::TextStyle::Tone::primary, QFont::DemiBold);
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2);
    heading->addWidget(name);
    layout->addLayout(heading);

    m_recorder = new ShortcutRecorder(catalogue, {[this] { return m_shortcut; }, [this](const Shortcut& shortcut) { write(shortcut); }},
                                      {.showsProblem = false}, this, std::move(hooks));
    auto* recorderRow = new QHBoxLayout;
    recorderRow->addWidget(m_recorder);
    recorderRow->addStretch();
    layout->addLayout(recorderRow);

    m_problemRow = new QWidget(this);
    auto* problemLayout = new QHBoxLayout(m_problemRow);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    problemLayout->setSpacing(4);
    auto* sign = new QLabel(m_problemRow);
    sign->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), shortcutWindowOrange, 11,
                                        devicePixelRatioF()));
    sign->setAlignment(Qt::AlignTop);
    m_problemText = UI::TextStyle::label({}, 11, m_problemRow);
    m_problemText->setWordWrap(true);
    m_problemText->setStyleSheet(QStringLiteral("color: rgb(255, 149, 0);"));
    problemLayout->addWidget(sign);
    problemLayout->addWidget(m_problemText, 1);
    m_problemRow->setVisible(false);
    layout->addWidget(m_problemRow);

    QLabel* help = UI::TextStyle::label(
        QStringLiteral("Click the field and press the keys. It runs this row from anywhere, as it is at the moment "
                       "you press it. Delete clears it."),
        11, this, UI::TextStyle::Tone::secondary);
    help->setWordWrap(true);
    layout->addWidget(help);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    connect(done, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(done);
    layout->addLayout(bottom);
}

void ActionShortcutWindow::write(const Shortcut& shortcut)
{
    const Shortcut shownBefore = m_shortcut;
    const Base::Result<void> kept = m_assign ? m_assign(shortcut) : Base::Result<void>();
    m_problem = kept ? std::nullopt : std::optional(kept.error());
    m_shortcut = m_problem ? shownBefore : shortcut;
    m_problemText->setText(m_problem.value_or(QString()));
    m_problemRow->setVisible(m_problem.has_value());
    m_recorder->refresh();
    adjustSize();
}

} // namespace Features::Shortcuts
