#pragma once
// The read-only inspector of the DB parameter group screen: the group's name with a copy button,
// then its family, description and ARN ("-" for an empty description or ARN).

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

class QLabel;

namespace pelko {

class CopyButton;
class PropertyRow;

class RDSParameterGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit RDSParameterGroupDetailView(QWidget* parent = nullptr);

    void setGroup(const RDSParameterGroup& group);

    CopyButton* copyNameButton() const { return copyName_; }

private:
    CopyButton* copyName_;
    PropertyRowList rows_;
};

}  // namespace pelko
