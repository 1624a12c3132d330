#pragma once
// The read-only inspector of the DB subnet group screen: the group's name with a copy button, its
// properties ("-" for an empty description, network type list or ARN) and its subnets, each with
// its availability zone and status, under a count. It shows the group it is given and fetches
// nothing.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

class QLabel;
class QVBoxLayout;

namespace pelko {

class CopyButton;
class PropertyRow;

class RDSSubnetGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit RDSSubnetGroupDetailView(QWidget* parent = nullptr);

    void setGroup(const RDSSubnetGroup& group);

    // ---- For tests.
    CopyButton* copyNameButton() const { return copyName_; }
    QLabel* subnetCountLabel() const { return count_; }
    // "No subnets", or one text per subnet: "id zone status".
    QStringList subnetTexts() const;

private:
    CopyButton* copyName_;
    PropertyRowList rows_;
    QLabel* count_;
    QVBoxLayout* subnets_;
    QWidget* subnetList_ = nullptr;
};

}  // namespace pelko
