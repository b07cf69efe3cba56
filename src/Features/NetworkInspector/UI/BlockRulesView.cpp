#include "Features/NetworkInspector/UI/BlockRulesView.h"

#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

QLabel* blockRulesLabel(const QString& text, double pixelSize, QWidget* parent)
{
    QLabel* label = UI::TextStyle::plainLabel(text, pixelSize, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

BlockRulesView::BlockRulesView(NetworkInspectorService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* title = blockRulesLabel(QStringLiteral("Block Rules"), 13, this);
    QFont headline = title->font();
    headline.setWeight(QFont::DemiBold);
    title->setFont(headline);
    column->addWidget(title);
    auto* explained = blockRulesLabel(QStringLiteral("Requests matching a rule are refused and listed as blocked. Rules are "
                                                     "temporary: they are not saved, and they all end when the proxy stops "
                                                     "or Tessary quits."),
                                      11, this);
    explained->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(explained);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    column->addLayout(m_rows);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    m_pattern = new QLineEdit(this);
    m_pattern->setPlaceholderText(QStringLiteral("Host or URL, such as analytics.example.org"));
    column->addWidget(m_pattern);
    m_app = new QLineEdit(this);
    m_app->setPlaceholderText(QStringLiteral("Only for this app (optional)"));
    column->addWidget(m_app);
    m_pathWarning = blockRulesLabel(QStringLiteral("A path only matches plain HTTP. HTTPS is a tunnel whose path is encrypted, "
                                                   "so for HTTPS this rule blocks nothing; block the host instead."),
                                    10, this);
    QPalette orange = m_pathWarning->palette();
    orange.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
    m_pathWarning->setPalette(orange);
    column->addWidget(m_pathWarning);
    auto* bottom = new QHBoxLayout;
    m_stoppedNote = blockRulesLabel(QStringLiteral("Rules apply while the proxy runs."), 10, this);
    m_stoppedNote->setWordWrap(false);
    m_stoppedNote->setForegroundRole(QPalette::PlaceholderText);
    bottom->addWidget(m_stoppedNote);
    bottom->addStretch();
    m_add = new QPushButton(QStringLiteral("Add Rule"), this);
    m_add->setDefault(true);
    bottom->addWidget(m_add);
    column->addLayout(bottom);

    connect(m_pattern, &QLineEdit::textChanged, this, &BlockRulesView::refresh);
    connect(m_app, &QLineEdit::textChanged, this, &BlockRulesView::refresh);
    connect(m_pattern, &QLineEdit::returnPressed, this, &BlockRulesView::addRule);
    connect(m_add, &QPushButton::clicked, this, &BlockRulesView::addRule);
    connect(&m_service, &NetworkInspectorService::stateChanged, this, &BlockRulesView::refresh);
    refresh();
}

BlockRule BlockRulesView::draft(const QString& pattern, const QString& app)
{
    BlockRule rule;
    rule.pattern = pattern;
    if (!app.trimmed().isEmpty())
        rule.app = app;
    return rule;
}

bool BlockRulesView::showsPathWarning() const
{
    return !m_pathWarning->isHidden();
}

bool BlockRulesView::showsStoppedNote() const
{
    return !m_stoppedNote->isHidden();
}

void BlockRulesView::addRule()
{
    const BlockRule rule = draft(m_pattern->text(), m_app->text());
    if (!rule.isValid() || !m_service.isRunning())
        return;
    QList<BlockRule> rules = m_service.blockRules();
    rules.append(rule);
    m_service.setBlockRules(rules);
    m_pattern->clear();
    m_app->clear();
}

void BlockRulesView::refresh()
{
    const BlockRule rule = draft(m_pattern->text(), m_app->text());
    m_pathWarning->setHidden(!BlockRule::normalise(rule.pattern).contains(u'/'));
    m_stoppedNote->setHidden(m_service.isRunning());
    m_add->setEnabled(rule.isValid() && m_service.isRunning());
    refreshRows();
}

void BlockRulesView::refreshRows()
{
    if (m_rowsBuilt && m_shownRules == m_service.blockRules())
        return;
    m_rowsBuilt = true;
    m_shownRules = m_service.blockRules();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_shownRules.isEmpty()) {
        auto* none = blockRulesLabel(QStringLiteral("No rules."), 11, this);
        none->setForegroundRole(QPalette::PlaceholderText);
        m_rows->addWidget(none);
        return;
    }
    const QFont mono = UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 11);
    for (const BlockRule& rule : m_shownRules) {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* on = new QCheckBox(row);
        on->setChecked(rule.isEnabled);
        on->setAccessibleName(rule.summary());
        line->addWidget(on);
        auto* summary = blockRulesLabel(rule.summary(), 11, row);
        summary->setFont(mono);
        line->addWidget(summary, 1);
        auto* remove = new QToolButton(row);
        remove->setIcon(UI::Symbols::icon(QStringLiteral("minus.circle")));
        remove->setAutoRaise(true);
        remove->setToolTip(QStringLiteral("Remove this rule"));
        remove->setAccessibleName(QStringLiteral("Remove this rule"));
        line->addWidget(remove);
        m_rows->addWidget(row);
        const QUuid id = rule.id;
        connect(on, &QCheckBox::toggled, this, [this, id](bool enabled) {
            QList<BlockRule> rules = m_service.blockRules();
            for (BlockRule& each : rules) {
                if (each.id == id)
                    each.isEnabled = enabled;
            }
            // Deferred: the row redraws once the service has the new list.
            QMetaObject::invokeMethod(this, [this, rules] { m_service.setBlockRules(rules); }, Qt::QueuedConnection);
        });
        connect(remove, &QToolButton::clicked, this, [this, id] {
            QList<BlockRule> rules = m_service.blockRules();
            rules.removeIf([&](const BlockRule& each) { return each.id == id; });
            QMetaObject::invokeMethod(this, [this, rules] { m_service.setBlockRules(rules); }, Qt::QueuedConnection);
        });
    }
}

} // namespace Features::NetworkInspector
