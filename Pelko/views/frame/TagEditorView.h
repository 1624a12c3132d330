#pragma once
// TagEditorView: the row in which the user types a new tag's key and value ("Key", "Value", "Add").
//
//   auto* editor = new TagEditorView(existingKeys, [vm, id](const QString& key, const QString& value) {
//       vm->addTag(id, key, value, ...);
//   });
//
// "Add" is enabled while the key, trimmed of blanks and tabs (never line breaks), is not empty and
// not one of existingKeys (case-sensitive). Adding trims both fields, calls onAdd, empties the
// fields and gives the key field the focus again; it does not wait for the tagging to finish.
// The key field takes the focus when the row is shown. Return in the fields does nothing.
// TagSection (TagSection.h) puts this row under a list of tags with delete buttons.

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace pelko {

// The message of every tag-delete confirmation:
// Are you sure you want to delete the tag "<key>"?
QString tagDeleteConfirmationText(const QString& key);

class TagEditorView : public QWidget {
    Q_OBJECT
public:
    using OnAdd = std::function<void(const QString& key, const QString& value)>;

    explicit TagEditorView(QWidget* parent = nullptr);
    TagEditorView(const QSet<QString>& existingKeys, OnAdd onAdd, QWidget* parent = nullptr);

    void setExistingKeys(const QSet<QString>& keys);
    const QSet<QString>& existingKeys() const { return existingKeys_; }
    void setOnAdd(OnAdd onAdd) { onAdd_ = std::move(onAdd); }

    bool canAdd() const;
    // While blocked (the owner's tags are still loading) "Add" stays disabled whatever is typed.
    void setAddBlocked(bool blocked);
    bool isAddBlocked() const { return addBlocked_; }
    // Whether the owner runs an action (a tag write among them). "Add" stays usable meanwhile, as
    // each addition is a request for its one key; unless setWaitsWhileBusy(true): for a resource
    // whose every tag write sends back the whole set it read (S3's tagging), where two writes at
    // once would each drop the other's tag. What is typed stays either way.
    void setBusy(bool busy);
    void setWaitsWhileBusy(bool waits);
    // What "Add" does; does not check canAdd() again.
    void add();

    QLineEdit* keyField() const { return key_; }
    QLineEdit* valueField() const { return value_; }
    QPushButton* addButton() const { return add_; }

    // Empties both fields.
    void reset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QSet<QString> existingKeys_;
    OnAdd onAdd_;
    bool addBlocked_ = false;
    bool busy_ = false;
    bool waitsWhileBusy_ = false;
    QLineEdit* key_;
    QLineEdit* value_;
    QPushButton* add_;
};

}  // namespace pelko
