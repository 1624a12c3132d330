#pragma once
// The one base of every inspector: the header (the resource's name in the title font, its id in a
// caption line, a status capsule or a row of badges), the action row (buttons and the busy
// indicator, which wait while the list's view model runs an action), the confirmation of an
// action (answered only while the account and region are still the ones it was asked in), the
// property sections (fixed rows, or rows made anew for each resource shown), the tag section, and
// the accessors tests and keyboard access use.
//
//   KeyPairDetailView::KeyPairDetailView(KeyPairViewModel* vm, QWidget* parent)
//       : ResourceInspector(vm, parent), vm_(vm), delete_(actionButton("trash", "Delete", "deleteButton")) {
//       addHeader({.id = true});
//       addActions({delete_});
//       QVBoxLayout* properties = addInspectorSection(column(), "Properties");
//       ...
//       addTags(*vm_, [this] { return shownId(); });
//       column()->addStretch(1);
//   }
//   void KeyPairDetailView::confirmDelete() { confirmDeletion("Delete Key Pair?", "...", [vm, name] { ... }); }
//
// An inspector whose sections change with the resource (rows come and go with its dates, its
// rotation, its tags) reserves their place with addSectionsHost() and calls replaceSections() for
// each resource. Every outside value goes into a BoundedLabel (the title, the id, PropertyRow's
// value), so a name of hundreds of characters without a space never widens the inspector.

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/StateTable.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ResourceTags.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class CapsuleBadge;
class CopyButton;
class ListViewModelBase;
class PropertyRow;
class TagSection;

// What an inspector's header shows besides the title (ResourceInspector::addHeader).
struct InspectorHeader {
    // The id in a smaller monospaced secondary line under the title.
    bool id = false;
    // A status capsule under the title (statusBadge, set by showHeader).
    bool status = false;
    // A badge or a row of badges of the inspector's own under the title, instead of the capsule.
    QWidget* badge = nullptr;
    // Beside the id (its copy button).
    QWidget* besideId = nullptr;
};

class ResourceInspector : public QWidget {
    Q_OBJECT
public:
    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QLabel* idLabel() const { return idLabel_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    TagSection* tagSection() const { return tags_; }
    // The header's status capsule (addHeader with .status), else nullptr.
    CapsuleBadge* statusBadge() const { return badge_; }
    // The action button named "deleteButton", else nullptr.
    QPushButton* deleteButton() const;
    // The property row with that label ("Image ID", "Created"); nullptr when none shows.
    PropertyRow* propertyRow(const QString& label) const;
    // The copy button of the "ARN" row, else nullptr.
    CopyButton* copyArnButton() const;
    // The labels of the property rows shown, in order.
    QStringList shownRows() const;
    // The open confirmation, or nullptr.
    QMessageBox* confirmation() const;
    // Closes the confirmation (the account or region changed).
    void closeConfirmation();

    // An inspector that leaves out the id line or the tag section (a resource without tags) never
    // lays them out; they go with the inspector.
    ~ResourceInspector() override;

protected:
    explicit ResourceInspector(QWidget* parent = nullptr);
    // `actions`: the view model whose actions the buttons of addActions and the confirmations act
    // through (none for a read-only inspector).
    explicit ResourceInspector(ListViewModelBase* actions, QWidget* parent = nullptr);

    // The inspector's column (12 px margins, rows 16 px apart), made on first use.
    QVBoxLayout* column();

    using Header = InspectorHeader;
    // The header, then a divider; first in the column.
    void addHeader(const Header& header = {});
    // The title, and the status capsule's label and colour.
    void showHeader(const QString& title);
    void showHeader(const QString& title, const QString& statusLabel, NamedColor color);
    template <typename Case>
    void showHeader(const QString& title, const StateRow<Case>& status) {
        showHeader(title, qs(status.label), status.color);
    }

    // The action row: `buttons`, then the busy indicator, then a divider, at the end of the column
    // (or of `into`). The buttons are disabled and the indicator shows while the actions' view model
    // runs an action.
    void addActions(const QList<QPushButton*>& buttons, QVBoxLayout* into = nullptr);

    // Opens the confirmation "title" with `message` and the button `actionLabel`; `onConfirm` runs
    // on that button only while the account and region are still the ones it was asked in.
    void confirm(const QString& title, const QString& message, const QString& actionLabel,
                 std::function<void()> onConfirm);
    // The same with a destructive "Delete".
    void confirmDeletion(const QString& title, const QString& message, std::function<void()> remove);

    // A section after a divider, both shown or hidden together through the returned widget; its
    // rows go into `rows`.
    QWidget* addOptionalSection(const QString& heading, QVBoxLayout*& rows);

    // Reserves the place of the sections made anew for each resource shown (replaceSections).
    void addSectionsHost();
    // Drops the sections of the resource shown before and gives the column for the new ones.
    QVBoxLayout* replaceSections();

    // A divider and the tag section, wired to `vm` (bindResourceTags): tag changes go to the
    // resource whose row id `shownId` gives, only while it is still the list's selected row.
    template <typename ViewModel>
    void addTags(ViewModel& vm, std::function<QString()> shownId) {
        addTagSection();
        bindResourceTags(*tags_, vm, std::move(shownId));
    }
    void addTagSection();

    // The resource's name in the inspector's title font, and its id (addHeader styles it).
    QLabel* const title_;
    QLabel* const idLabel_;
    // Shown while the list's view model runs an action.
    BusyIndicator* const busy_;
    TagSection* const tags_;
    // The confirmation of an action while it is open.
    QPointer<QMessageBox> confirmation_;

private:
    void refreshBusy();

    ListViewModelBase* actions_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    CapsuleBadge* badge_ = nullptr;
    QList<QPushButton*> buttons_;
    QVBoxLayout* sectionsHost_ = nullptr;
    QWidget* sections_ = nullptr;
};

}  // namespace pelko
