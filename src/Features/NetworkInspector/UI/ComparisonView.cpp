#include "Features/NetworkInspector/UI/ComparisonView.h"

#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

QLabel* comparisonText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 10));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* comparisonTinted(QWidget* row, const std::optional<QColor>& tint)
{
    row->setAutoFillBackground(tint.has_value());
    if (tint) {
        QPalette palette = row->palette();
        QColor colour = *tint;
        colour.setAlphaF(0.12);
        palette.setColor(QPalette::Window, colour);
        row->setPalette(palette);
    }
    return row;
}

} // namespace

ComparisonView::ComparisonView(NetworkInspectorService& service, const QUuid& left, const QUuid& right,
                               std::function<void()> close, QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_left(left)
    , m_right(right)
    , m_close(std::move(close))
{
    setWindowTitle(QStringLiteral("Compare"));
    setFixedSize(760, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Compare"), this);
    UI::TextStyle::setPixelSize(title, 13, QFont::DemiBold);
    top->addWidget(title);
    top->addStretch();
    m_onlyDifferences = new QCheckBox(QStringLiteral("Differences only"), this);
    top->addWidget(m_onlyDifferences);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    top->addWidget(done);
    column->addLayout(top);

    m_parts = new QTabBar(this);
    for (Part part : {Part::summary, Part::requestHeaders, Part::requestBody, Part::responseHeaders, Part::responseBody})
        m_parts->addTab(partTitle(part));
    m_parts->setDrawBase(false);
    column->addWidget(m_parts);

    m_headings = new QWidget(this);
    auto* headings = new QHBoxLayout(m_headings);
    headings->setContentsMargins(8, 0, 8, 0);
    headings->setSpacing(8);
    headings->addSpacing(150);
    m_leftHeading = new QLabel(m_headings);
    m_rightHeading = new QLabel(m_headings);
    for (QLabel* heading : {m_leftHeading, m_rightHeading}) {
        heading->setTextFormat(Qt::PlainText);
        heading->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        headings->addWidget(heading, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    column->addWidget(m_headings);
    m_cleared = new QLabel(QStringLiteral("One of the two requests has been cleared."), this);
    m_cleared->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_cleared);
    m_content = new QScrollArea(this);
    m_content->setWidgetResizable(true);
    column->addWidget(m_content, 1);

    connect(done, &QPushButton::clicked, this, &ComparisonView::accept);
    connect(m_onlyDifferences, &QCheckBox::toggled, this, &ComparisonView::setDifferencesOnly);
    connect(m_parts, &QTabBar::currentChanged, this, [this](int index) { setPart(Part(index)); });
    connect(&m_service, &NetworkInspectorService::exchangeUpdated, this, [this](const QUuid& id) {
        if (id == m_left || id == m_right)
            redraw();
    });
    connect(&m_service, &NetworkInspectorService::exchangesDropped, this, &ComparisonView::dropped);
    connect(&m_service, &NetworkInspectorService::exchangesReset, this, &ComparisonView::redraw);
    redraw();
}

QString ComparisonView::partTitle(Part part)
{
    switch (part) {
    case Part::summary:
        return QStringLiteral("Summary");
    case Part::requestHeaders:
        return QStringLiteral("Request Headers");
    case Part::requestBody:
        return QStringLiteral("Request Body");
    case Part::responseHeaders:
        return QStringLiteral("Response Headers");
    case Part::responseBody:
        break;
    }
    return QStringLiteral("Response Body");
}

void ComparisonView::setPart(Part part)
{
    if (m_parts->currentIndex() != int(part))
        m_parts->setCurrentIndex(int(part));
    if (m_part == part)
        return;
    m_part = part;
    redraw();
}

void ComparisonView::setDifferencesOnly(bool on)
{
    if (m_onlyDifferences->isChecked() != on)
        m_onlyDifferences->setChecked(on);
    if (m_differencesOnly == on)
        return;
    m_differencesOnly = on;
    redraw();
}

void ComparisonView::accept()
{
    const auto close = m_close;
    QDialog::accept();
    if (close)
        close();
}

void ComparisonView::reject()
{
    const auto close = m_close;
    QDialog::reject();
    if (close)
        close();
}

QList<ExchangeComparison::Field> ComparisonView::shownFields(const QList<ExchangeComparison::Field>& fields,
                                                             bool differencesOnly)
{
    if (!differencesOnly)
        return fields;
    QList<ExchangeComparison::Field> kept;
    for (const auto& field : fields) {
        if (field.left != field.right)
            kept.append(field);
    }
    return kept;
}

QList<ExchangeComparison::Line> ComparisonView::shownLines(const QList<ExchangeComparison::Line>& lines,
                                                           bool differencesOnly)
{
    if (!differencesOnly)
        return lines;
    QList<ExchangeComparison::Line> kept;
    for (const auto& line : lines) {
        if (line.change != ExchangeComparison::Line::Change::same)
            kept.append(line);
    }
    return kept;
}

std::pair<QString, QString> ComparisonView::heading(const CapturedExchange& exchange, const QString& label)
{
    const QString time = QLocale().toString(exchange.startedAt.toLocalTime().time(), QLocale::LongFormat);
    return {exchange.isReplay ? label + QStringLiteral(", replay") : label,
            time + QStringLiteral("  ") + exchange.method + u' '
                + (exchange.path.isEmpty() ? QStringLiteral("/") : exchange.path)};
}

qsizetype ComparisonView::position(const QUuid& id) const
{
    const QList<CapturedExchange>& exchanges = m_service.store().exchanges;
    for (qsizetype at = 0; at < exchanges.size(); ++at) {
        if (exchanges[at].id == id)
            return at;
    }
    return -1;
}

// Only the oldest go as traffic flows: a redraw when either of the two was among them.
void ComparisonView::dropped(qsizetype count)
{
    const bool wereBoth = m_leftAt >= 0 && m_rightAt >= 0;
    m_leftAt = m_leftAt >= count ? m_leftAt - count : -1;
    m_rightAt = m_rightAt >= count ? m_rightAt - count : -1;
    if (wereBoth && (m_leftAt < 0 || m_rightAt < 0))
        redraw();
}

void ComparisonView::redraw()
{
    m_shownRows.clear();
    m_message.reset();
    m_leftAt = position(m_left);
    m_rightAt = position(m_right);
    const QList<CapturedExchange>& exchanges = m_service.store().exchanges;
    const CapturedExchange* left = m_leftAt >= 0 ? &exchanges[m_leftAt] : nullptr;
    const CapturedExchange* right = m_rightAt >= 0 ? &exchanges[m_rightAt] : nullptr;
    const bool both = left && right;
    m_headings->setVisible(both);
    m_content->setVisible(both);
    m_cleared->setVisible(!both);
    if (!both) {
        m_message = m_cleared->text();
        return;
    }
    for (const auto& [label, exchange, shown] :
         {std::tuple{QStringLiteral("Earlier"), left, m_leftHeading}, std::tuple{QStringLiteral("Later"), right, m_rightHeading}}) {
        const auto [top, line] = heading(*exchange, label);
        shown->setText(top + u'\n' + line);
    }

    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(3);
    const ExchangeComparison comparison{*left, *right};
    const auto showMessage = [&](const QString& text) {
        m_message = text;
        auto* label = new QLabel(text, rows);
        label->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(label);
    };
    if (m_part == Part::summary || m_part == Part::requestHeaders || m_part == Part::responseHeaders) {
        const auto all = m_part == Part::summary ? comparison.summary() : comparison.headers(m_part == Part::responseHeaders);
        const auto fields = shownFields(all, m_differencesOnly);
        if (fields.isEmpty())
            showMessage(QStringLiteral("No differences."));
        const QString dash = QStringLiteral("—");
        for (const auto& field : fields) {
            auto* row = new QWidget(rows);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 2, 0, 2);
            line->setSpacing(8);
            auto* name = comparisonText(field.name, row);
            name->setFixedWidth(150);
            name->setForegroundRole(QPalette::PlaceholderText);
            line->addWidget(name);
            const QString leftText = field.left.isEmpty() ? dash : field.left;
            const QString rightText = field.right.isEmpty() ? dash : field.right;
            line->addWidget(comparisonText(leftText, row), 1);
            line->addWidget(comparisonText(rightText, row), 1);
            const bool differs = field.left != field.right;
            column->addWidget(comparisonTinted(row, differs ? std::optional(QColor(0xff, 0xcc, 0x00)) : std::nullopt));
            m_shownRows.append((differs ? QStringLiteral("* ") : QStringLiteral("  ")) + field.name + QStringLiteral(" | ") + leftText
                               + QStringLiteral(" | ") + rightText);
        }
    } else {
        const bool request = m_part == Part::requestBody;
        const auto all = ExchangeComparison::diff(ExchangeComparison::lines(request ? left->requestBody : left->responseBody),
                                                  ExchangeComparison::lines(request ? right->requestBody : right->responseBody));
        const auto lines = shownLines(all, m_differencesOnly);
        if (lines.isEmpty())
            showMessage(all.isEmpty() ? QStringLiteral("Both are empty.") : QStringLiteral("No differences."));
        using Change = ExchangeComparison::Line::Change;
        for (const auto& shown : lines) {
            const QChar marker = shown.change == Change::removed ? u'-' : shown.change == Change::added ? u'+' : u' ';
            auto* row = new QWidget(rows);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(6);
            auto* mark = comparisonText(QString(marker), row);
            std::optional<QColor> tint;
            if (shown.change == Change::removed)
                tint = QColor(0xff, 0x3b, 0x30);
            else if (shown.change == Change::added)
                tint = QColor(0x34, 0xc7, 0x59);
            QPalette palette = mark->palette();
            palette.setColor(QPalette::WindowText, tint.value_or(palette.color(QPalette::PlaceholderText)));
            mark->setPalette(palette);
            line->addWidget(mark);
            line->addWidget(comparisonText(shown.text, row), 1);
            column->addWidget(comparisonTinted(row, tint));
            m_shownRows.append(marker + shown.text);
        }
    }
    column->addStretch();
    m_content->setWidget(rows);
}

} // namespace Features::NetworkInspector
