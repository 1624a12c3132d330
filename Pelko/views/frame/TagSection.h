#pragma once
// The "Tags" section of an inspector: a heading with an "Add Tag" toggle, the TagEditorView while
// the toggle is on, a busy row while a tag action runs, and one row per tag (sorted by key in
// plain code-point order) with a delete button that asks "Delete Tag?" first.
//
//   auto* tags = new TagSection;
//   tags->setOnAdd([vm, id](const QString& key, const QString& value) { vm->addTag(id, key, value); });
//   tags->setOnDelete([vm, id](const QString& key) { vm->removeTag(id, key); });
//   tags->setTags({{"Name", "web"}, {"env", "prod"}});     // again whenever the item changes
//   tags->setBusy(vm->isPerformingAction());
//
// The confirmation's title is "Delete Tag?", its message tagDeleteConfirmationText(key), its action
// "Delete". onDelete runs only when the user confirms. The editor stays open after an addition
// until "Add Tag" is pressed again; it starts empty each time it is shown.

#include "Pelko/models/TagMap.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class TagEditorView;

struct TagEntry {
    QString key;
    QString value;
    bool operator==(const TagEntry&) const = default;
};

// What a screen reader calls the delete button of the tag `key`: "Delete tag " and the key, on one
// line and bounded (the key is outside text of any length).
QString deleteTagButtonName(const QString& key);

// The entries of a resource's tags, in key order.
QList<TagEntry> tagEntries(const TagMap& tags);

class TagSection : public QWidget {
    Q_OBJECT
public:
    explicit TagSection(QWidget* parent = nullptr);

    void setTags(const QList<TagEntry>& tags);
    const QList<TagEntry>& tags() const { return tags_; }  // sorted by key

    void setOnAdd(std::function<void(const QString& key, const QString& value)> onAdd);
    void setOnDelete(std::function<void(const QString& key)> onDelete);

    // While busy: the "Add Tag" toggle and the delete buttons are disabled and the busy row shows.
    // The open editor's "Add" follows its own rule (TagEditorView::setBusy): usable, unless the
    // resource's tag writes send the whole set. What is typed into the editor stays.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setBusyText(const QString& text);  // "Updating tags..."
    // Keeps the toggle and the delete buttons visible but disabled, without the busy row: for a
    // resource whose tags can no longer change (a terminated instance).
    void setActionsEnabled(bool enabled);

    // While the tags load, a spinner stands in place of the rows and of "No tags", and the open
    // editor's "Add" waits: the key it would check is not yet known to be new.
    void setLoading(bool loading);
    bool isLoading() const { return loading_; }

    bool isEditorShown() const;
    void setEditorShown(bool shown);

    QPushButton* addTagButton() const { return addToggle_; }
    TagEditorView* editor() const { return editor_; }
    // The delete button of a tag row; nullptr when there is no such tag.
    QToolButton* deleteButtonFor(const QString& key) const;
    // Asks for confirmation to delete `key` (what the row's delete button does).
    void requestDelete(const QString& key);

private:
    void rebuildRows();
    void refreshState();

    QList<TagEntry> tags_;
    std::function<void(const QString&, const QString&)> onAdd_;
    std::function<void(const QString&)> onDelete_;
    bool busy_ = false;
    bool loading_ = false;
    bool actionsEnabled_ = true;
    QPushButton* addToggle_;
    TagEditorView* editor_;
    QWidget* busyRow_;
    QLabel* busyLabel_;
    QLabel* emptyLabel_;
    BusyIndicator* loadingSpinner_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsLayout_;
};

}  // namespace pelko
