#pragma once
// The Route 53 record-sets screen: a "Hosted Zone:" menu of the account's zones ("name (id)"), the
// chosen zone's record sets one page of 300 at a time with a page bar, the search over the page on
// screen, the record inspector, and "Add DNS Record", which opens the record form for the chosen
// zone. No zone is chosen until the user picks one. It loads the zone list when shown, when the
// profile changes and on Refresh (then page 1 of the chosen zone again); a change of region loads
// nothing.

#include <QPointer>
#include <QWidget>

class QComboBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class DNSRecordDetailView;
class ListScreenFrame;
class PageBar;
class ParentPickerBar;
class RecordFormView;
class RecordSetViewModel;
struct DNSRecord;
template <typename T>
class ListTableModel;

class RecordSetListView : public QWidget {
    Q_OBJECT
public:
    RecordSetListView(AppViewModel& app, RecordSetViewModel* vm, QWidget* parent = nullptr);

    RecordSetViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<DNSRecord>* tableModel() const { return model_; }
    DNSRecordDetailView* detailView() const { return detail_; }
    QComboBox* zonePicker() const;
    PageBar* pageBar() const { return pageBar_; }
    QToolButton* addRecordButton() const { return add_; }
    RecordFormView* addRecordForm() const;

    // "Add DNS Record": the record form in create mode for the chosen zone.
    void openAddRecordForm();

private:
    void refreshAddButton();

    AppViewModel& app_;
    RecordSetViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<DNSRecord>* model_;
    DNSRecordDetailView* detail_;
    ParentPickerBar* zoneBar_;
    PageBar* pageBar_;
    QToolButton* add_;
    QPointer<RecordFormView> form_;
};

}  // namespace pelko
