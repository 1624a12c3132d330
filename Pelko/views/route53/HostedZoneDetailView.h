#pragma once
// The inspector of one hosted zone: its name and id, then its name, id (selectable, with a copy
// button), type, record count and, when it has one, comment. Read-only.

#include "Pelko/models/route53/HostedZone.h"

#include <QWidget>

class QLabel;

namespace pelko {

class CopyButton;
class PropertyRow;

class HostedZoneDetailView : public QWidget {
    Q_OBJECT
public:
    explicit HostedZoneDetailView(QWidget* parent = nullptr);

    void setZone(const HostedZone& zone);

    QLabel* titleLabel() const { return title_; }
    CopyButton* copyZoneIdButton() const;
    // The row with this label, or nullptr.
    PropertyRow* propertyRow(const QString& label) const;

private:
    QLabel* title_;
    QLabel* id_;
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
