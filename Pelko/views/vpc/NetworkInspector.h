#pragma once
// The inspector the network screens share, on the frame's ResourceInspector: a scrolling column of the header (display name, the id
// in a caption line, a row of badges), a divider, the "Properties" section and the screen's further
// sections, the tags last (read-only, only when there are any).
//
//   class VPCDetailView : public NetworkInspector {
//       VPCDetailView() : NetworkInspector({.idLabel = "VPC ID"}) { setHeaderBadge(badge_); }
//       void setVpc(const VPC& vpc) {
//           showResource(vpc.name(), vpc.vpcId);
//           Content content = rebuild();
//           addRow(content.properties, "CIDR Block", qs(vpc.cidrBlock));
//           addTags(content.sections, vpc.tags);
//       }
//   };
//
// The header and the id row with its copy button live as long as the inspector, so a copy's
// checkmark outlasts a reload; the rows after the id and the further sections are rebuilt for
// every resource shown. Links set AppViewModel's pending navigation; the target screen selects
// the resource.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class CopyButton;
class PropertyRow;
class ResourceLinkButton;

class NetworkInspector : public ResourceInspector {
    Q_OBJECT
public:
    // The button that copies the id: in the Properties' id row, or beside the id in the header.
    CopyButton* copyButton() const { return copy_; }
    // The rebuilt part: the property rows after the id row, and the sections after Properties.
    QWidget* propertiesWidget() const { return properties_; }
    QWidget* sectionsWidget() const { return sections_; }

    // "label=value" for each property row and the label alone for each block (a link), in order,
    // the id row first when it is there.
    QStringList shownProperties() const;

protected:
    struct Layout {
        // The label of the id: "VPC ID".
        QString idLabel;
        // The copy button sits beside the id in the header, and the Properties' id row is the
        // screen's own plain row.
        bool copyInHeader = false;
        // The view model the actions and confirmations act through (none for a read-only inspector).
        ListViewModelBase* actions = nullptr;
    };

    // `app` is what the links set the pending navigation on (none for an inspector without links).
    NetworkInspector(const Layout& layout, AppViewModel* app, QWidget* parent = nullptr);

    // Puts `badge` (a state, a row of badges) under the header's id; once, in the constructor.
    void setHeaderBadge(QWidget* badge);
    // Puts the action row (addActions: the buttons and the busy indicator) between the header and
    // Properties, with a divider under it; once, in the constructor.
    void setActionRow(const QList<QPushButton*>& buttons);
    // Puts `footer` (a tag editor section) after the sections, with a divider above it, for the
    // inspector's life: it is not rebuilt with the resource; once, in the constructor.
    void setFooter(QWidget* footer);
    // The header's title (the Name tag when not empty, else the id) and id, and the id row.
    void showResource(const std::string& nameTag, const std::string& id);

    struct Content {
        QVBoxLayout* properties;  // the rows after the id row, 12 px apart
        QVBoxLayout* sections;    // the sections after Properties, 16 px apart
    };
    // Drops the rows and sections of the resource shown before.
    Content rebuild();

    // A property row named "block:" + label.
    static PropertyRow* addRow(QVBoxLayout* box, const QString& label, const QString& value);
    // A link to `id` on `screen`, whatever the id holds ("-" or empty included).
    ResourceLinkButton* makeLink(NavigationItem screen, const QString& id);
    // `label` over a link to `id` on `screen`.
    void addLinkRow(QVBoxLayout* box, const QString& label, NavigationItem screen, const QString& id);
    // `label` over a link to `id` on `screen`, or over "-" in the secondary colour without an id.
    void addLinkRow(QVBoxLayout* box, const QString& label, NavigationItem screen, const std::optional<std::string>& id);
    // A divider, then a section with `heading` whose rows, 8 px apart, go into the returned box.
    static QVBoxLayout* addListSection(QVBoxLayout* sections, const QString& heading);
    // When there are tags: a divider and the "Tags" section, a property row per tag by key in plain
    // (case-sensitive) order, the Name tag among them.
    static void addTags(QVBoxLayout* sections, const TagMap& tags);

private:
    AppViewModel* app_;
    CopyButton* copy_;
    PropertyRow* idRow_ = nullptr;
    QVBoxLayout* header_;
    QWidget* actionSlot_;
    QVBoxLayout* propertiesHost_;
    QVBoxLayout* sectionsHost_;
    QWidget* properties_ = nullptr;
    QWidget* sections_ = nullptr;
};

}  // namespace pelko
