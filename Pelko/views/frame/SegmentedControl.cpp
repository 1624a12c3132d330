/*
 * Builds a row of checkable tool buttons in an exclusive group, where a button's id in the group
 * is its segment index. Clicks and setCurrentIndex() both end in select(), which checks the
 * button, stores current_ and then emits; setTitles() rebuilds the buttons and settles current_
 * itself. count() and button() read the group, and current_ is -1 while there are no segments.
 */
#include "Pelko/views/frame/SegmentedControl.h"

#include "Pelko/views/frame/AccessibleRoles.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace pelko {

SegmentedControl::SegmentedControl(QWidget* parent) : SegmentedControl(QStringList(), parent) {}

SegmentedControl::SegmentedControl(const QStringList& titles, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)), layout_(new QHBoxLayout(this)) {
    installAccessibleRoles();
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { select(id, true); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setTitles(titles);
}

void SegmentedControl::setTitles(const QStringList& titles) {
    const QList<QAbstractButton*> old = group_->buttons();
    for (QAbstractButton* button : old) {
        // deleteLater() leaves the old button alive until the event loop runs, so it is taken out
        // of the group and the layout at once; otherwise count() would still include it.
        group_->removeButton(button);
        layout_->removeWidget(button);
        button->deleteLater();
    }
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(titles.at(i));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::TabFocus);
        group_->addButton(button, i);
        layout_->addWidget(button);
    }
    // With current_ at 2, four new titles keep 2, two titles give 0 and an empty list gives -1.
    const int keep = (current_ >= 0 && current_ < titles.size()) ? current_ : (titles.isEmpty() ? -1 : 0);
    const int before = current_;
    current_ = keep;
    if (QAbstractButton* chosen = button(current_)) chosen->setChecked(true);
    if (before != current_) emit currentIndexChanged(current_);
}

void SegmentedControl::setTitle(int index, const QString& title) {
    if (QAbstractButton* b = button(index)) {
        if (b->text() != title) b->setText(title);
    }
}

QString SegmentedControl::title(int index) const {
    QAbstractButton* b = button(index);
    return b ? b->text() : QString();
}

QStringList SegmentedControl::titles() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << title(i);
    return out;
}

int SegmentedControl::count() const {
    return static_cast<int>(group_->buttons().size());
}

void SegmentedControl::setCurrentIndex(int index) {
    select(index, false);
}

QAbstractButton* SegmentedControl::button(int index) const {
    return index < 0 ? nullptr : group_->button(index);
}

void SegmentedControl::select(int index, bool byUser) {
    QAbstractButton* chosen = button(index);
    if (chosen == nullptr) return;
    if (!chosen->isChecked()) chosen->setChecked(true);
    // Compared before current_ is overwritten. A click on the chosen segment also arrives here,
    // but changed is then false and nothing is emitted.
    const bool changed = index != current_;
    current_ = index;
    if (changed) emit currentIndexChanged(index);
    if (byUser && changed) emit activated(index);
}

}  // namespace pelko

#include "moc_SegmentedControl.cpp"
