#pragma once
// The Route 53 hosted-zones screen: the account's hosted zones (for the selected profile; Route 53
// has no region) in a searchable table sorted on a header click, and, while a zone is selected, its
// record sets in the lower half (a fixed half-and-half split) with their own filter and page bar.
// The inspector shows the selected record, else the selected zone. The toolbar creates a zone. It
// loads when shown, when the profile changes and on Refresh; a change of region loads nothing.

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QTableView;
class QToolButton;

namespace pelko {

class AppViewModel;
class ContentStack;
class CreateHostedZoneSheet;
class DNSRecordDetailView;
class HostedZoneDetailView;
class ListScreenFrame;
class PageBar;
class RecordSetViewModel;
class Route53ViewModel;
struct DNSRecord;
struct HostedZone;
template <typename T>
class ListTableModel;

// The selected zone's record sets: a filter bar ("Filter records..."), the table or its loading and
// empty pages, and the page bar whenever there is more than one page.
class DNSRecordTableView : public QWidget {
    Q_OBJECT
public:
    explicit DNSRecordTableView(RecordSetViewModel* records, QWidget* parent = nullptr);

    QLineEdit* filterField() const { return filter_; }
    QTableView* table() const { return table_; }
    ListTableModel<DNSRecord>* tableModel() const { return model_; }
    ContentStack* content() const { return stack_; }
    PageBar* pageBar() const { return pageBar_; }

private:
    void refresh();
    void syncSelection();

    RecordSetViewModel* records_;
    QLineEdit* filter_;
    ListTableModel<DNSRecord>* model_;
    QTableView* table_;
    ContentStack* stack_;
    PageBar* pageBar_;
    bool syncing_ = false;
};

class HostedZoneListView : public QWidget {
    Q_OBJECT
public:
    explicit HostedZoneListView(AppViewModel& app, QWidget* parent = nullptr);

    Route53ViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<HostedZone>* tableModel() const { return model_; }
    DNSRecordTableView* recordTable() const { return records_; }
    HostedZoneDetailView* zoneDetail() const { return zoneDetail_; }
    DNSRecordDetailView* recordDetail() const { return recordDetail_; }
    QToolButton* createButton() const { return create_; }

    void openCreateSheet();
    CreateHostedZoneSheet* createSheet() const;

private:
    void showInspector();

    AppViewModel& app_;
    Route53ViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<HostedZone>* model_;
    DNSRecordTableView* records_;
    QWidget* inspector_;
    HostedZoneDetailView* zoneDetail_;
    DNSRecordDetailView* recordDetail_;
    QToolButton* create_;
    QPointer<CreateHostedZoneSheet> createSheet_;
};

}  // namespace pelko
