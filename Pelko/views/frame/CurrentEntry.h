#pragma once
// An item view (a table, a list) holds a current entry only while it has the focus: a screen
// reader takes a view's current entry for the focused part wherever the focus is (the row a click
// selected would still read as focused beside the button Tab went on to). The entry is kept aside
// as the focus leaves, or when the program sets one while the focus is elsewhere (a reload puts
// the selected row back), and is made the current one again as the focus comes back, so the arrows
// go on from it, without scrolling the view (a click that gave it the focus lands where it was
// aimed). A menu opened from the view keeps the entry: the menu acts on it.
//
//   keepCurrentEntryWhileFocused(table);        // every item view gets it as it is polished
//   setCurrentEntry(table, model->index(row, 0));
//   const QModelIndex entry = currentEntry(table);

#include <QModelIndex>

class QAbstractItemView;

namespace pelko {

// Gives `view` a current entry only while it has the focus (once for a view).
void keepCurrentEntryWhileFocused(QAbstractItemView* view);

// Makes `index` the entry of `view`: its current index while it has the focus, else the one it
// takes as the focus comes back.
void setCurrentEntry(QAbstractItemView* view, const QModelIndex& index);

// The view's current index, or the entry it keeps aside while the focus is elsewhere.
QModelIndex currentEntry(const QAbstractItemView* view);

}  // namespace pelko
