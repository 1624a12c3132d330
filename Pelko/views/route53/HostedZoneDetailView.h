#pragma once
// The inspector of one hosted zone: its name and id, then its name, id (selectable, with a copy
// button), type, record count and, when it has one, comment. Read-only.

#include "Pelko/models/route53/HostedZone.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

class QLabel;

namespace pelko {

class CopyButton;
class PropertyRow;

class HostedZoneDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit HostedZoneDetailView(QWidget* parent = nullptr);

    void setZone(const HostedZone& zone);

    CopyButton* copyZoneIdButton() const;

private:
    PropertyRowList rows_;
};

}  // namespace pelko
