#include "Features/RadialMenu/UI/RadialActionChooser.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Features::RadialMenu {

namespace {

constexpr int radialChooserIconSide = 18;
constexpr int radialChooserGroupRole = Qt::UserRole + 1;

// A row: the icon, the title, and the group under it in smaller, dimmer type.
class RadialChooserRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), option.fontMetrics.height() * 2 + 8};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        plain.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        const QRect area = option.rect.adjusted(6, 3, -6, -3);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QRect iconRect(area.left(), area.center().y() - radialChooserIconSide / 2, radialChooserIconSide,
                             radialChooserIconSide);
        icon.paint(painter, iconRect);
        const QRect textArea = area.adjusted(radialChooserIconSide + 8, 0, 0, 0);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(option.font);
        const QString title = index.data(Qt::DisplayRole).toString();
        painter->drawText(QRect(textArea.left(), textArea.top(), textArea.width(), metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title, Qt::ElideRight, textArea.width()));
        QFont caption = option.font;
        caption.setPixelSize(11);
        painter->setFont(caption);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        painter->drawText(QRect(textArea.left(), textArea.top() + metrics.height() + 1, textArea.width(),
                                QFontMetrics(caption).height()),
                          Qt::AlignLeft | Qt::AlignVCenter, index.data(radialChooserGroupRole).toString());
        painter->restore();
    }
};

} // namespace

RadialActionChooser::RadialActionChooser(const QList<Shell::Action>& catalogue, RadialMenuModel::IconLookup lookIcon,
                                         QWidget* parent)
    : QDialog(parent)
    , m_choices(catalogue)
    , m_lookIcon(std::move(lookIcon))
{
    setWindowTitle(QStringLiteral("Choose a wedge"));
    setFixedSize(side, side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Choose a wedge"), 15, this, UI::TextStyle::Tone::primary,
                                           QFont::DemiBold));

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Search actions, apps, scripts, settings"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    m_list = new QListWidget(this);
    m_list->setMinimumHeight(300);
    m_list->setIconSize(QSize(radialChooserIconSide, radialChooserIconSide));
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new RadialChooserRowDelegate(m_list));
    layout->addWidget(m_list, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // No default button: Return in the search picks nothing.
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(false);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &QLineEdit::textChanged, this, &RadialActionChooser::showResults);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row < 0 || row >= m_listed.size())
            return;
        m_chosen = m_listed.at(row);
        accept();
    });
    showResults();
    m_search->setFocus();
}

void RadialActionChooser::showResults()
{
    m_listed = m_choices.results(m_search->text());
    m_list->clear();
    for (const Shell::Action& action : m_listed) {
        std::optional<QIcon> icon;
        if (action.iconPath() && m_lookIcon)
            icon = m_lookIcon(*action.iconPath());
        auto* item = new QListWidgetItem(icon.value_or(UI::Symbols::icon(action.symbol())), action.title());
        item->setData(radialChooserGroupRole, action.group());
        item->setToolTip(action.title());
        m_list->addItem(item);
    }
}

} // namespace Features::RadialMenu
