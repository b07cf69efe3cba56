#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolButton;
class QHBoxLayout;

namespace Platform {
class Pasteboard;
}

namespace UI {
class FilePicker;
}

namespace Features::NetworkInspector {

struct CapturedExchange;
class ComparisonView;
class ExchangeDetailView;
class ExchangeTableModel;
class InspectorPageModel;
class NetworkInspectorService;

// The Network Inspector page: the proxy's state and address with the
// routing button, the service's error sentence, banners, the insights, and
// either the guide (nothing captured yet) or the exchange table beside the
// detail pane. Its toolbar items start and stop the proxy, pause recording,
// clear, add quick filters, compare, export and open captures, and filter.
class NetworkInspectorPage : public QWidget {
public:
    NetworkInspectorPage(NetworkInspectorService& service, Platform::Pasteboard& pasteboard, UI::FilePicker& files,
                         QWidget* parent = nullptr);
    ~NetworkInspectorPage() override;

    InspectorPageModel& model() const { return *m_model; }
    // The toolbar group and, last, the filter field; owned by the page.
    QList<QWidget*> toolbarItems() const { return m_toolbarItems; }
    QTableView* table() const { return m_table; }
    bool showsGuide() const;
    ExchangeDetailView* detailView() const { return m_one; }
    // The comparison sheet while the page compares a pair.
    ComparisonView* comparison() const { return m_comparison; }
    QToolButton* compareButton() const { return m_compare; }
    // The popovers hang from their toolbar buttons; one is open at a time.
    void openStatistics();
    void openRules();
    void openSettings();
    QWidget* popover() const { return m_popover; }

    void exportExchanges(const QList<CapturedExchange>& exchanges);
    void openCapture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshTraffic();
    void showInsights();
    void paceTable();
    void refreshDetail();
    void refreshComparison();
    void openPopover(QWidget* anchor, QWidget* content);
    void buildToolbar();
    QWidget* buildGuide();
    void rowMenu(const QPoint& at);

    NetworkInspectorService& m_service;
    Platform::Pasteboard& m_pasteboard;
    UI::FilePicker& m_files;
    InspectorPageModel* m_model = nullptr;
    ExchangeTableModel* m_rows = nullptr;

    QLabel* m_stateDot = nullptr;
    QLabel* m_stateText = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_routing = nullptr;
    QWidget* m_errorLine = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_captureBanner = nullptr;
    QLabel* m_captureText = nullptr;
    QWidget* m_rulesBanner = nullptr;
    QLabel* m_rulesText = nullptr;
    QWidget* m_insights = nullptr;
    QHBoxLayout* m_insightRow = nullptr;
    QStackedWidget* m_main = nullptr;
    QWidget* m_guide = nullptr;
    QList<QLabel*> m_guideSymbols;
    QList<QLabel*> m_guideTitles;
    QList<QLabel*> m_guideDetails;
    QPushButton* m_guideUse = nullptr;
    QPushButton* m_guideStop = nullptr;
    QPushButton* m_guideCopy = nullptr;
    QSplitter* m_split = nullptr;
    QTableView* m_table = nullptr;
    QStackedWidget* m_detail = nullptr;
    ExchangeDetailView* m_one = nullptr;
    QLabel* m_severalText = nullptr;
    QPushButton* m_severalCompare = nullptr;

    QList<QWidget*> m_toolbarItems;
    QToolButton* m_start = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_clear = nullptr;
    QToolButton* m_filterMenu = nullptr;
    QToolButton* m_compare = nullptr;
    QToolButton* m_statistics = nullptr;
    QToolButton* m_rules = nullptr;
    QToolButton* m_settings = nullptr;
    QPointer<QWidget> m_popover;
    QToolButton* m_exportMenu = nullptr;
    QLineEdit* m_filterField = nullptr;
    std::optional<QList<QString>> m_shownInsights;
    bool m_insightsShownThisPass = false;
    bool m_insightsPending = false;
    QElapsedTimer m_tableFrame;
    bool m_tableHeld = false;
    QPointer<ComparisonView> m_comparison;
    QUuid m_comparedLeft;
    QUuid m_comparedRight;
};

} // namespace Features::NetworkInspector
