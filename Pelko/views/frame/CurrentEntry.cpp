/*
 * Moves a view's current index out of its selection model when the focus leaves and back in when
 * it returns. A keeper object, a child of the view, does this from an event filter and holds the
 * parked index in kept_. The free functions look that keeper up, so callers get the same entry
 * whether it is parked or current. Index changes are made with NoUpdate, which leaves the selected
 * rows as they are.
 */
#include "Pelko/views/frame/CurrentEntry.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

namespace pelko {

namespace {

// The keeper class has no Q_OBJECT, so findChild cannot tell its type from a plain QObject and
// goes by this name: no other direct child of a view may carry it.
constexpr const char* kKeeperName = "currentEntryWhileFocused";

class CurrentEntryKeeper : public QObject {
public:
    explicit CurrentEntryKeeper(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(QString::fromLatin1(kKeeperName));
        view->installEventFilter(this);
        followSelectionModel();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_) return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Before the view takes the focus in: it then shows (and tells) the entry as current.
            followSelectionModel();
            takeBack();
            break;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) keepAside();
            break;
        // The event can arrive before the view has switched to the new selection model, so the
        // check is queued.
        case QEvent::ChildAdded:
            // A new model comes with a new selection model, made a child of the view.
            QMetaObject::invokeMethod(this, &CurrentEntryKeeper::followSelectionModel, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

    void set(const QModelIndex& index) {
        QItemSelectionModel* selection = view_->selectionModel();
        if (!selection) return;
        if (view_->hasFocus()) {
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            return;
        }
        // An invalid index empties kept_ as well, so nothing comes back with the focus.
        kept_ = index;
        if (selection->currentIndex().isValid()) selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    QModelIndex entry() const {
        const QItemSelectionModel* selection = view_->selectionModel();
        if (selection && selection->currentIndex().isValid()) return selection->currentIndex();
        // A replaced model may live on and keep its indexes valid, so the kept one counts only if
        // it belongs to the view's present model.
        return kept_.isValid() && kept_.model() == view_->model() ? QModelIndex(kept_) : QModelIndex();
    }

private:
    void followSelectionModel() {
        QItemSelectionModel* selection = view_->selectionModel();
        // Any new child of the view leads here, so an unchanged selection model ends the call
        // before a second connection is made.
        if (selection == followed_) return;
        if (followed_) disconnect(followed_, nullptr, this, nullptr);
        followed_ = selection;
        // Once whoever set an entry while the focus is elsewhere is done with it (a picker's search
        // goes on from the entry it set).
        if (selection)
            connect(selection, &QItemSelectionModel::currentChanged, this, &CurrentEntryKeeper::keepAsideUnlessFocused,
                    Qt::QueuedConnection);
        keepAsideUnlessFocused();
    }

    void keepAsideUnlessFocused() {
        if (!view_->hasFocus()) keepAside();
    }

    void keepAside() {
        QItemSelectionModel* selection = view_->selectionModel();
        // Clearing the index below emits currentChanged and so queues another call to this method;
        // without this test that call would overwrite kept_ with an invalid index.
        if (!selection || !selection->currentIndex().isValid()) return;
        kept_ = selection->currentIndex();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    void takeBack() {
        QItemSelectionModel* selection = view_->selectionModel();
        if (!selection || selection->currentIndex().isValid() || !kept_.isValid() || kept_.model() != view_->model()) return;
        // Where the view stands: a click that gave it the focus lands on the row it was aimed at.
        const bool autoScroll = view_->hasAutoScroll();
        view_->setAutoScroll(false);
        selection->setCurrentIndex(kept_, QItemSelectionModel::NoUpdate);
        view_->setAutoScroll(autoScroll);
        // Forgotten once it is current again, otherwise entry() would still report it after the
        // selection model loses its current index.
        kept_ = QPersistentModelIndex();
    }

    QAbstractItemView* view_;
    QPointer<QItemSelectionModel> followed_;
    QPersistentModelIndex kept_;
};

CurrentEntryKeeper* keeperOf(const QAbstractItemView* view) {
    // Direct children only, since a table's header is itself an item view and may have a keeper of
    // its own.
    return view->findChild<CurrentEntryKeeper*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void keepCurrentEntryWhileFocused(QAbstractItemView* view) {
    if (view && !keeperOf(view)) new CurrentEntryKeeper(view);
}

void setCurrentEntry(QAbstractItemView* view, const QModelIndex& index) {
    keepCurrentEntryWhileFocused(view);
    keeperOf(view)->set(index);
}

QModelIndex currentEntry(const QAbstractItemView* view) {
    if (const CurrentEntryKeeper* keeper = keeperOf(view)) return keeper->entry();
    return view->currentIndex();
}

}  // namespace pelko
