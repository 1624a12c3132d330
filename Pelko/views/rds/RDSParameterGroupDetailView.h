#pragma once
// The read-only inspector of the DB parameter group screen: the group's name with a copy button,
// then its family, description and ARN ("-" for an empty description or ARN).

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace pelko {

class CopyButton;
class PropertyRow;

class RDSParameterGroupDetailView : public QWidget {
    Q_OBJECT
public:
    explicit RDSParameterGroupDetailView(QWidget* parent = nullptr);

    void setGroup(const RDSParameterGroup& group);

    QLabel* titleLabel() const { return title_; }
    CopyButton* copyNameButton() const { return copyName_; }
    PropertyRow* propertyRow(const QString& label) const { return rows_.row(label); }

private:
    QLabel* title_;
    QLabel* nameLabel_;
    CopyButton* copyName_;
    PropertyRowList rows_;
};

}  // namespace pelko
