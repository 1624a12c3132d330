#pragma once
// The sheet that associates one of the region's free Elastic IPs with an instance. Shown, it loads
// the region's addresses and offers those associated with nothing; "Associate" sends
// AssociateAddress for the chosen one, waits for its own outcome and closes on success (running
// `onAssociated` first) or shows the failure in its error line.
//
//   (new AssociateElasticIPSheet(instance, ec2ViewModel, {}, window()))->open();

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;

namespace pelko {

class EC2ViewModel;
class LoadingView;

class AssociateElasticIPSheet : public FormSheet {
    Q_OBJECT
public:
    AssociateElasticIPSheet(const EC2Instance& instance, EC2ViewModel* viewModel,
                            std::function<void()> onAssociated = {}, QWidget* parent = nullptr);

    // The loaded addresses without an association, in load order.
    static std::vector<ElasticIP> unassociated(const std::vector<ElasticIP>& addresses);
    // "name (1.2.3.4)" with a non-empty Name tag, else the address alone.
    static QString addressLabel(const ElasticIP& address);

    QString selectedAllocationId() const;
    QComboBox* addressPicker() const { return picker_; }
    QLabel* emptyMessage() const { return empty_; }
    LoadingView* loadingView() const { return loading_; }
    QLabel* progressLabel() const { return progress_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void associate();

    EC2Instance instance_;
    QPointer<EC2ViewModel> viewModel_;
    std::function<void()> onAssociated_;
    bool loadStarted_ = false;
    QLabel* instanceLabel_;
    QComboBox* picker_;
    QLabel* empty_;
    LoadingView* loading_;
    QLabel* progress_;
};

}  // namespace pelko
