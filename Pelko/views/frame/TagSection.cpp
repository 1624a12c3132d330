/*
 * Shows a tag list and turns clicks into requests to the owner without editing the list itself.
 * setTags() sorts the entries, hands their keys to the editor and rebuilds the rows; the busy,
 * loading and enabled setters store a flag, and refreshState() derives from those flags, the list
 * and the editor's visibility what is shown and what can be pressed. Additions travel from the
 * editor to onAdd_, deletions through a confirmation to onDelete_. A change becomes visible only
 * when the owner calls setTags() with the new list.
 */
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/TagSection.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagEditorView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

QString deleteTagButtonName(const QString& key) {
    return QStringLiteral("Delete tag ") + boundedCellText(key, 1);
}

QList<TagEntry> tagEntries(const TagMap& tags) {
    QList<TagEntry> entries;
    for (const auto& [key, value] : tags) entries.append(TagEntry{qs(key), qs(value)});
    return entries;
}

// rowsLayout_ is built on rowsHost_, so rowsHost_ must stay declared before it in the class:
// members are initialized in declaration order. Widgets created here without a parent get one when
// their layout takes them in.
TagSection::TagSection(QWidget* parent)
    : QWidget(parent),
      addToggle_(new QPushButton(QStringLiteral("Add Tag"))),
      editor_(new TagEditorView),
      busyRow_(new QWidget),
      busyLabel_(new QLabel(QStringLiteral("Updating tags..."))),
      emptyLabel_(new QLabel(QStringLiteral("No tags"))),
      loadingSpinner_(new BusyIndicator(16)),
      rowsHost_(new QWidget),
      rowsLayout_(new QVBoxLayout(rowsHost_)) {
    setObjectName(QStringLiteral("tagSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->addWidget(sectionHeading(QStringLiteral("Tags")));
    header->addStretch(1);
    addToggle_->setIcon(pelkoIcon(QStringLiteral("plus")));
    addToggle_->setFlat(true);
    addToggle_->setAutoDefault(false);
    addToggle_->setFont(captionFont());
    addToggle_->setObjectName(QStringLiteral("addTagButton"));
    header->addWidget(addToggle_);
    column->addLayout(header);

    // An explicit hide survives the showing of the section; a child never hidden would appear
    // together with its parent.
    editor_->hide();
    column->addWidget(editor_);

    auto* busyLayout = new QHBoxLayout(busyRow_);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addStretch(1);
    busyLayout->addWidget(new BusyIndicator(14));
    busyLabel_->setTextFormat(Qt::PlainText);
    setSecondaryText(busyLabel_);
    busyLayout->addWidget(busyLabel_);
    busyLayout->addStretch(1);
    busyRow_->hide();
    column->addWidget(busyRow_);

    emptyLabel_->setTextFormat(Qt::PlainText);
    setSecondaryText(emptyLabel_);
    column->addWidget(emptyLabel_);
    column->addWidget(loadingSpinner_, 0, Qt::AlignHCenter);

    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    column->addWidget(rowsHost_);

    connect(addToggle_, &QPushButton::clicked, this, [this] { setEditorShown(!isEditorShown()); });
    // onAdd_ is read at the moment of the click, so setOnAdd() may be called or repeated after
    // construction.
    editor_->setOnAdd([this](const QString& key, const QString& value) {
        if (onAdd_) onAdd_(key, value);
    });
    refreshState();
}

void TagSection::setTags(const QList<TagEntry>& tags) {
    QList<TagEntry> sorted = tags;
    // Plain code-point order of the keys.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TagEntry& a, const TagEntry& b) {
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    });
    // Comparing after the sort means the same tags in another order count as unchanged, and the
    // existing rows stay. An empty list on a new section also ends here, with the state the
    // constructor set.
    if (sorted == tags_) return;
    tags_ = sorted;
    QSet<QString> keys;
    for (const TagEntry& tag : tags_) keys.insert(tag.key);
    editor_->setExistingKeys(keys);
    rebuildRows();
    refreshState();
}

void TagSection::setOnAdd(std::function<void(const QString&, const QString&)> onAdd) {
    onAdd_ = std::move(onAdd);
}

void TagSection::setOnDelete(std::function<void(const QString&)> onDelete) {
    onDelete_ = std::move(onDelete);
}

void TagSection::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    refreshState();
}

void TagSection::setBusyText(const QString& text) {
    busyLabel_->setText(text);
}

void TagSection::setLoading(bool loading) {
    if (loading == loading_) return;
    loading_ = loading;
    refreshState();
}

void TagSection::setActionsEnabled(bool enabled) {
    if (enabled == actionsEnabled_) return;
    actionsEnabled_ = enabled;
    // Runs after the flag is stored because closing an open editor calls refreshState() too.
    // Enabling again does not reopen the editor.
    if (!enabled) setEditorShown(false);
    refreshState();
}

bool TagSection::isEditorShown() const {
    // isHidden() rather than isVisible(): the latter is also false while a parent is hidden, which
    // would make the toggle misjudge an open editor.
    return !editor_->isHidden();
}

void TagSection::setEditorShown(bool shown) {
    if (shown == isEditorShown()) return;
    if (shown) editor_->reset();  // a shown editor starts empty; hiding discards what was typed
    editor_->setVisible(shown);
    refreshState();
}

QToolButton* TagSection::deleteButtonFor(const QString& key) const {
    for (QToolButton* button : rowsHost_->findChildren<QToolButton*>()) {
        if (button->property("tagKey").toString() == key) return button;
    }
    return nullptr;
}

void TagSection::requestDelete(const QString& key) {
    // The key is captured by copy, so the answer does not depend on the row still existing if
    // setTags() rebuilds the list meanwhile.
    confirmAction(this, QStringLiteral("Delete Tag?"), tagDeleteConfirmationText(key), QStringLiteral("Delete"),
                  [this, key] {
                      if (onDelete_) onDelete_(key);
                  });
}

void TagSection::rebuildRows() {
    // takeAt() gives up the layout's ownership of the item, and deleting the item leaves its
    // widget alone, hence the separate handling of both.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Later, not now: the row's own button may have started this.
            w->hide();
            // deleteLater() leaves the row alive until the event loop runs; once detached, it is
            // no longer found by the findChildren() searches in deleteButtonFor() and
            // refreshState().
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    for (const TagEntry& tag : tags_) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(propertyRowBody(tag.key, tag.value), 1);
        QToolButton* remove = iconButton(pelkoIcon(QStringLiteral("xmark.circle.fill"), secondaryTextColor(palette())),
                                         QStringLiteral("Delete tag"));
        remove->setProperty("tagKey", tag.key);
        // Heard among the other rows' buttons, each says whose tag it deletes; the tooltip beside
        // the row needs no key.
        remove->setAccessibleName(deleteTagButtonName(tag.key));
        remove->setEnabled(!busy_ && actionsEnabled_);
        const QString key = tag.key;
        connect(remove, &QToolButton::clicked, this, [this, key] { requestDelete(key); });
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        rowsLayout_->addWidget(row);
    }
}

void TagSection::refreshState() {
    addToggle_->setEnabled(!busy_ && actionsEnabled_);
    // Until the tags are known, a key cannot be checked against them; a running action leaves the
    // editor's "Add" to its own rule (TagEditorView::setBusy).
    editor_->setAddBlocked(loading_);
    editor_->setBusy(busy_);
    busyRow_->setVisible(busy_);
    loadingSpinner_->setVisible(loading_);
    // Loading hides this even when the list is empty, since the real tags are not yet known.
    // Loaded with zero tags, it shows while the editor is closed and goes when the editor opens.
    emptyLabel_->setVisible(!loading_ && tags_.isEmpty() && !isEditorShown());
    rowsHost_->setVisible(!loading_ && !tags_.isEmpty());
    for (QToolButton* button : rowsHost_->findChildren<QToolButton*>()) button->setEnabled(!busy_ && actionsEnabled_);
}

}  // namespace pelko

#include "moc_TagSection.cpp"
