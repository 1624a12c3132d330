#pragma once
// The read-only inspector of the cache subnet group screen: the group's name, its properties with a
// copy button for the ARN, and its subnets with their availability zones.

#include "Pelko/models/elasticache/ElastiCacheSubnetGroup.h"
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <QStringList>

class QLabel;

namespace pelko {

class ElastiCacheSubnetGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ElastiCacheSubnetGroupDetailView(QWidget* parent = nullptr);

    void setGroup(const ElastiCacheSubnetGroup& group);

    // "Subnets (2)".
    QLabel* subnetsHeading() const { return subnetsHeading_; }
    // "subnet-1 eu-west-1a" per subnet, in order (for tests).
    QStringList subnetTexts() const;

private:
    PropertyRowList properties_;
    QLabel* subnetsHeading_;
    QVBoxLayout* subnetsHost_;
    QWidget* subnetsList_ = nullptr;
};

}  // namespace pelko
