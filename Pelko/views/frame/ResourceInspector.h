#pragma once
// What the inspectors of one resource (a key pair, an image, a volume...) share: the header's title
// and id labels, the action row's busy indicator, the tag section, the open confirmation, and the
// accessors their tests and keyboard access use. A detail view derives from it, makes the rest of
// its widgets and lays all of them out itself (inspectorColumn, addResourceHeader, addActionRow):
//
//   KeyPairDetailView::KeyPairDetailView(KeyPairViewModel* vm, QWidget* parent)
//       : ResourceInspector(parent), vm_(vm), delete_(new QPushButton(...)) {
//       QVBoxLayout* column = inspectorColumn(this);
//       addResourceHeader(column, title_, idLabel_, nullptr);
//       addActionRow(column, {delete_, busy_});
//       ...
//       column->addWidget(tags_);
//   }

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMessageBox;

namespace pelko {

class BusyIndicator;
class PropertyRow;
class TagSection;

class ResourceInspector : public QWidget {
    Q_OBJECT
public:
    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QLabel* idLabel() const { return idLabel_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    TagSection* tagSection() const { return tags_; }
    // The property row with that label ("Image ID", "Created"); nullptr when none shows.
    PropertyRow* propertyRow(const QString& label) const;

    // An inspector that leaves out the id line or the tag section (a resource without tags) never
    // lays them out; they go with the inspector.
    ~ResourceInspector() override;

protected:
    explicit ResourceInspector(QWidget* parent = nullptr);

    // The resource's name in the inspector's title font, and its id (addResourceHeader styles it).
    QLabel* const title_;
    QLabel* const idLabel_;
    // Shown while the list's view model runs an action.
    BusyIndicator* const busy_;
    TagSection* const tags_;
    // The confirmation of an action while it is open.
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
