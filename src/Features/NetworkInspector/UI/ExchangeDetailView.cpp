#include "Features/NetworkInspector/UI/ExchangeDetailView.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/JsonFormatter.h"
#include "Features/NetworkInspector/Replay/CurlExporter.h"
#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/Replay/RequestDraft.h"
#include "Features/NetworkInspector/UI/JsonTreeView.h"
#include "Features/NetworkInspector/UI/RequestEditorView.h"
#include "Features/NetworkInspector/UI/TimingView.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Kit/PageHeading.h"
#include "UI/Kit/TextStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QTabBar>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

using ExchangeDetailKind = CapturedExchange::Outcome::Kind;

// Captured text is shown as text, never read as markup, and can be selected.
QLabel* exchangeDetailText(const QString& text, double pixelSize, bool monospaced, QWidget* parent)
{
    QLabel* label = UI::TextStyle::plainLabel(text, pixelSize, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (monospaced) {
        label->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize));
    }
    return label;
}

QWidget* exchangeDetailField(const QString& title, const QString& value, bool monospaced, QWidget* parent)
{
    auto* field = new QWidget(parent);
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* caption = exchangeDetailText(title, 9, false, field);
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);
    column->addWidget(exchangeDetailText(value, 11, monospaced, field));
    return field;
}

QWidget* exchangeDetailPairs(const QString& title, const CapturedExchange::Pairs& pairs, QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new UI::PageHeading(title, section));
    if (pairs.isEmpty()) {
        auto* none = exchangeDetailText(QStringLiteral("None"), 11, false, section);
        none->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(none);
        return section;
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& [name, value] : pairs) {
        auto* nameLabel = exchangeDetailText(name, 10, true, section);
        nameLabel->setForegroundRole(QPalette::PlaceholderText);
        grid->addWidget(nameLabel, row, 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(exchangeDetailText(value, 10, true, section), row, 1, Qt::AlignTop);
        ++row;
    }
    column->addLayout(grid);
    return section;
}

CapturedExchange::Pairs exchangeDetailHeaderPairs(const HttpMessage::Headers& headers)
{
    CapturedExchange::Pairs pairs;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

QWidget* exchangeDetailBody(const CapturedBody& body, ExchangeDetailView::JsonMode mode,
                            const std::function<void(ExchangeDetailView::JsonMode)>& pick, Platform::Pasteboard& pasteboard,
                            QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new UI::PageHeading(QStringLiteral("Body"), section));
    auto* kind = exchangeDetailText(bodyKindTitle(body.kind), 9, false, section);
    kind->setForegroundRole(QPalette::PlaceholderText);
    top->addWidget(kind);
    top->addStretch();
    if (body.kind == BodyKind::json) {
        auto* modes = new QTabBar(section);
        for (const char* title : {"Tree", "Pretty", "Raw"})
            modes->addTab(QString::fromLatin1(title));
        modes->setDrawBase(false);
        modes->setCurrentIndex(int(mode));
        QObject::connect(modes, &QTabBar::currentChanged, section, [pick](int index) {
            // Deferred: choosing rebuilds this section, the picker with it.
            QMetaObject::invokeMethod(
                qApp, [pick, index] { pick(ExchangeDetailView::JsonMode(index)); }, Qt::QueuedConnection);
        });
        top->addWidget(modes);
    }
    column->addLayout(top);
    if (body.isCut()) {
        auto* note = exchangeDetailText(QStringLiteral("Showing the first %1 bytes of %2. The rest was forwarded but not kept.")
                                            .arg(body.data.size())
                                            .arg(body.totalBytes),
                                        10, false, section);
        note->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(note);
    }
    switch (body.kind) {
    case BodyKind::empty: {
        auto* none = exchangeDetailText(QStringLiteral("No body"), 11, false, section);
        none->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(none);
        return section;
    }
    case BodyKind::image:
    case BodyKind::binary:
        column->addWidget(exchangeDetailText(
            QStringLiteral("%1 bytes of %2 data.").arg(body.totalBytes).arg(bodyKindTitle(body.kind).toLower()), 11, false,
            section));
        return section;
    default:
        break;
    }
    QString shown = ExchangeDetailView::bodyText(body);
    if (body.kind == BodyKind::json && mode != ExchangeDetailView::JsonMode::raw) {
        const Base::JsonFormatter::Parsed parsed = Base::JsonFormatter::parse(shown);
        if (const auto* value = std::get_if<Base::JsonValue>(&parsed)) {
            if (mode == ExchangeDetailView::JsonMode::tree) {
                column->addWidget(new JsonTreeView(*value, pasteboard, section));
                return section;
            }
            shown = Base::JsonFormatter::format(*value, true);
        } else {
            const auto& failure = std::get<Base::JsonFormatter::Failure>(parsed);
            auto* warning = exchangeDetailText(
                body.isCut() ? QStringLiteral("Cut at the capture limit, so it cannot be read as a whole document.")
                             : QStringLiteral("Not valid JSON: ") + failure.description(),
                10, false, section);
            QPalette orange = warning->palette();
            orange.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
            warning->setPalette(orange);
            column->addWidget(warning);
        }
    }
    column->addWidget(exchangeDetailText(shown, 10, true, section));
    return section;
}

} // namespace

ExchangeDetailView::ExchangeDetailView(NetworkInspectorService& service, Platform::Pasteboard& pasteboard, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_pasteboard(pasteboard)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(12, 8, 12, 8);
    actions->setSpacing(8);
    m_copyUrl = new QPushButton(QStringLiteral("Copy URL"), this);
    m_copyCurl = new QPushButton(QStringLiteral("Copy as cURL"), this);
    m_replay = new QPushButton(QStringLiteral("Replay"), this);
    m_edit = new QPushButton(QStringLiteral("Edit && Replay…"), this);
    m_edit->setToolTip(QStringLiteral("Change the method, URL, headers or body, send it, and compare the reply with this one."));
    for (QPushButton* button : {m_copyUrl, m_copyCurl, m_replay, m_edit})
        actions->addWidget(button);
    actions->addStretch();
    column->addLayout(actions);
    m_sides = new QTabBar(this);
    for (const char* title : {"Overview", "Request", "Response", "Timing"})
        m_sides->addTab(QString::fromLatin1(title));
    m_sides->setDocumentMode(true);
    column->addWidget(m_sides);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_scroll, 1);
    setMinimumWidth(260);

    // URLs and curl commands carry tokens and cookies: histories skip them.
    connect(m_copyUrl, &QPushButton::clicked, this, [this] { m_pasteboard.writeText(m_exchange.url, true); });
    connect(m_copyCurl, &QPushButton::clicked, this,
            [this] { m_pasteboard.writeText(CurlExporter::command(m_exchange), true); });
    connect(m_replay, &QPushButton::clicked, this, [this] { m_service.replay(m_exchange); });
    connect(m_edit, &QPushButton::clicked, this, &ExchangeDetailView::editAndReplay);
    connect(m_sides, &QTabBar::currentChanged, this, [this] { rebuild(); });
}

bool ExchangeDetailView::canEdit(const CapturedExchange& exchange)
{
    return ExchangeCells::canReplay(exchange) && exchange.requestBody.kind != BodyKind::image
        && exchange.requestBody.kind != BodyKind::binary;
}

RequestEditorView* ExchangeDetailView::editor() const
{
    return m_editor;
}

void ExchangeDetailView::editAndReplay()
{
    if (!canEdit(m_exchange) || m_editor)
        return;
    const CapturedExchange original = m_exchange;
    m_editor = new RequestEditorView(
        RequestDraft(original),
        [this, original](const RequestDraft& draft) {
            if (const auto id = m_service.send(draft, original); id && onSent)
                onSent(*id);
        },
        [] {}, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->open();
}

ExchangeDetailView::Side ExchangeDetailView::side() const
{
    return Side(m_sides->currentIndex());
}

void ExchangeDetailView::setJsonMode(JsonMode mode)
{
    if (m_jsonMode == mode)
        return;
    m_jsonMode = mode;
    rebuild();
}

void ExchangeDetailView::show(const CapturedExchange& exchange)
{
    const bool other = exchange.id != m_exchange.id;
    // The page shows the selection again with every change the service
    // publishes; an exchange that reads the same keeps its pane as it is,
    // scrolled and folded, instead of being built again under heavy traffic.
    if (!other && m_scroll->widget() && exchange == m_exchange)
        return;
    m_exchange = exchange;
    if (other && m_sides->currentIndex() != 0) {
        const QSignalBlocker quiet(m_sides);
        m_sides->setCurrentIndex(0);
    }
    if (other)
        m_jsonMode = JsonMode::tree;
    m_copyCurl->setToolTip(CurlExporter::containsCredentials(exchange)
                               ? QStringLiteral("This request carries an authorization header. The command will contain it.")
                               : QStringLiteral("Copy a curl command for this request"));
    m_replay->setEnabled(ExchangeCells::canReplay(exchange));
    m_edit->setEnabled(canEdit(exchange));
    // The editor belongs to the exchange it was opened on.
    if (other && m_editor)
        m_editor->close();
    m_replay->setToolTip(exchange.requestBody.isCut()
                             ? QStringLiteral("The body was longer than the capture limit, so the request cannot be "
                                              "repeated exactly.")
                             : QStringLiteral("Send this request again and record the new reply as its own row."));
    rebuild();
}

void ExchangeDetailView::rebuild()
{
    QWidget* content = nullptr;
    switch (side()) {
    case Side::overview:
        content = overview();
        break;
    case Side::request:
        content = message(false);
        break;
    case Side::response:
        content = message(true);
        break;
    case Side::timing: {
        content = new QWidget;
        auto* padded = new QVBoxLayout(content);
        padded->setContentsMargins(12, 12, 12, 12);
        padded->addWidget(new TimingView(m_exchange, content));
        break;
    }
    }
    m_scroll->setWidget(content);
}

QString ExchangeDetailView::sizeText(const CapturedBody& body)
{
    if (body.totalBytes < 1)
        return QStringLiteral("empty");
    QString text = Base::ByteFormatting::size(quint64(body.totalBytes));
    if (body.isCut())
        text += QStringLiteral(", kept %1 B").arg(body.data.size());
    return text;
}

QString ExchangeDetailView::bodyText(const CapturedBody& body)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body.data);
    return utf8.hasError() ? QString() : text;
}

std::optional<std::pair<QString, QString>> ExchangeDetailView::notice(const CapturedExchange& exchange)
{
    switch (exchange.outcome.kind) {
    case ExchangeDetailKind::tunnelled:
        return std::pair{QStringLiteral("HTTPS traffic, not decrypted"),
                         QStringLiteral("This connection was tunnelled. The client and the server negotiated TLS with each "
                                        "other, so Tessary forwarded the bytes without being able to read them. The host, "
                                        "the port and the timing are all it can know.")};
    case ExchangeDetailKind::failed:
        return std::pair{QStringLiteral("This request failed"), exchange.outcome.payload};
    case ExchangeDetailKind::blocked:
        return std::pair{QStringLiteral("Blocked by your rule"),
                         exchange.outcome.payload
                             + QStringLiteral(". The request never left this computer. Remove the rule from Block "
                                              "Rules to let it through.")};
    case ExchangeDetailKind::completed:
        break;
    }
    return std::nullopt;
}

QWidget* ExchangeDetailView::overview()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    const CapturedExchange& e = m_exchange;
    if (const auto said = notice(e)) {
        auto* box = new QFrame(content);
        box->setFrameShape(QFrame::StyledPanel);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(10, 10, 10, 10);
        inside->setSpacing(3);
        auto* title = exchangeDetailText(said->first, 12, false, box);
        QFont medium = title->font();
        medium.setWeight(QFont::Medium);
        title->setFont(medium);
        inside->addWidget(title);
        auto* text = exchangeDetailText(said->second, 11, false, box);
        text->setForegroundRole(QPalette::PlaceholderText);
        inside->addWidget(text);
        column->addWidget(box);
    }
    column->addWidget(exchangeDetailField(QStringLiteral("URL"), e.url, true, content));
    const auto row = [&](const QList<std::pair<QString, QString>>& fields) {
        auto* line = new QHBoxLayout;
        line->setSpacing(24);
        for (const auto& [title, value] : fields)
            line->addWidget(exchangeDetailField(title, value, false, content), 0, Qt::AlignTop);
        line->addStretch();
        column->addLayout(line);
    };
    const QString dash = QStringLiteral("—");
    row({{QStringLiteral("Method"), e.method},
         {QStringLiteral("Status"), e.statusCode ? QString::number(*e.statusCode) : dash},
         {QStringLiteral("Duration"), e.duration ? QString::asprintf("%.0f ms", *e.duration * 1000.0) : dash}});
    if (e.outcome.kind == ExchangeDetailKind::tunnelled) {
        const auto counted = [](const std::optional<qint64>& bytes) {
            return bytes ? Base::ByteFormatting::size(quint64(std::max<qint64>(0, *bytes))) : QStringLiteral("while open");
        };
        row({{QStringLiteral("Sent"), counted(e.tunnelBytesUp)}, {QStringLiteral("Received"), counted(e.tunnelBytesDown)}});
    } else {
        row({{QStringLiteral("Request"), sizeText(e.requestBody)},
             {QStringLiteral("Response"), sizeText(e.responseBody)},
             {QStringLiteral("Type"), e.contentType().value_or(dash)}});
    }
    row({{QStringLiteral("Started"), QLocale().toString(e.startedAt.toLocalTime().time(), QLocale::LongFormat)},
         {QStringLiteral("App"), e.processName.value_or(QStringLiteral("Unknown process"))}});
    column->addStretch();
    return content;
}

QWidget* ExchangeDetailView::message(bool response)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    const CapturedExchange& e = m_exchange;
    column->addWidget(exchangeDetailPairs(QStringLiteral("Headers"),
                                          exchangeDetailHeaderPairs(response ? e.responseHeaders : e.requestHeaders), content));
    if (!response) {
        if (const auto query = e.queryItems(); !query.isEmpty())
            column->addWidget(exchangeDetailPairs(QStringLiteral("Query"), query, content));
    }
    if (const auto cookies = e.cookies(response); !cookies.isEmpty())
        column->addWidget(exchangeDetailPairs(response ? QStringLiteral("Set-Cookie") : QStringLiteral("Cookies"), cookies,
                                              content));
    column->addWidget(exchangeDetailBody(
        response ? e.responseBody : e.requestBody, m_jsonMode,
        [view = QPointer<ExchangeDetailView>(this)](JsonMode mode) {
            if (view)
                view->setJsonMode(mode);
        },
        m_pasteboard, content));
    column->addStretch();
    return content;
}

} // namespace Features::NetworkInspector
