#include "Features/Servers/UI/PortShareQuestion.h"

#include "Features/Servers/Sharing/ShareConfirmationText.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

QComboBox* choiceMenu(const QStringList& titles, qsizetype selected, const QString& accessibleName)
{
    auto* menu = new QComboBox;
    menu->addItems(titles);
    menu->setCurrentIndex(int(std::max<qsizetype>(selected, 0)));
    menu->setAccessibleName(accessibleName);
    return menu;
}

QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PortShareQuestion::PortShareQuestion(ShareRequest request, ShareRelays relays)
    : m_request(std::move(request))
    , m_relays(std::move(relays))
    , m_alert(std::make_unique<QDialog>())
{
    const QString title = QStringLiteral("Share port %1 on the internet?").arg(m_request.port);
    m_alert->setWindowTitle(title);

    auto* icon = new QLabel;
    const int iconSize = m_alert->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, m_alert.get());
    icon->setPixmap(m_alert->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    QLabel* message = plainLabel(title);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    m_informative = plainLabel(ShareConfirmationText::message(m_request, m_relays.of(m_request.provider)));
    m_informative->setWordWrap(true);
    m_informative->setMinimumWidth(360);

    QStringList providers;
    for (const ShareProvider provider : ShareProviders::all())
        providers << m_relays.of(provider).displayName;
    QStringList lengths;
    for (const ShareLength length : ShareLengths::all())
        lengths << ShareLengths::title(length);
    m_providerMenu = choiceMenu(providers, ShareProviders::all().indexOf(m_request.provider), QStringLiteral("Service"));
    m_lengthMenu = choiceMenu(lengths, ShareLengths::all().indexOf(m_request.length), QStringLiteral("Share for"));
    auto* grid = new QGridLayout;
    grid->addWidget(plainLabel(QStringLiteral("Service:")), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_providerMenu, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Share for:")), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_lengthMenu, 1, 1);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QDialogButtonBox;
    m_cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_share = buttons->addButton(QStringLiteral("Share Port"), QDialogButtonBox::AcceptRole);
    // Return cancels: a public share takes a click.
    m_share->setAutoDefault(false);
    m_share->setDefault(false);
    m_cancel->setAutoDefault(true);
    m_cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, m_alert.get(), &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, m_alert.get(), &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->addWidget(message);
    texts->addWidget(m_informative);
    texts->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(m_alert.get());
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_providerMenu, &QComboBox::currentIndexChanged, this, &PortShareQuestion::changed);
    connect(m_lengthMenu, &QComboBox::currentIndexChanged, this, &PortShareQuestion::changed);
    m_cancel->setFocus();
}

PortShareQuestion::~PortShareQuestion() = default;

QString PortShareQuestion::informativeText() const
{
    return m_informative->text();
}

void PortShareQuestion::changed()
{
    m_request.provider = ShareProviders::all().value(std::max(m_providerMenu->currentIndex(), 0));
    m_request.length = ShareLengths::all().value(std::max(m_lengthMenu->currentIndex(), 0));
    m_informative->setText(ShareConfirmationText::message(m_request, m_relays.of(m_request.provider)));
    m_alert->adjustSize();
}

std::optional<ShareRequest> PortShareQuestion::ask()
{
    m_alert->setWindowModality(Qt::ApplicationModal);
    // Come to the front even when another application is active.
    QTimer::singleShot(0, m_alert.get(), [alert = m_alert.get()] {
        alert->raise();
        alert->activateWindow();
    });
    if (m_alert->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_request;
}

} // namespace Features::Servers
