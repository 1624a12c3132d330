#pragma once
// The controls of a list read page by page below a chosen parent (TokenPager): the parent picker
// bar above the table and the page bar under it.
//
//   auto* groups = new ParentPickerBar("Log Group:", "Log Group", "Select a log group...");
//   frame->addHeaderWidget(groups);
//   auto* pages = new PageBar;
//   pages->bind(vm->pager(), *vm);
//   frame->setTableFooterWidget(pages);
//
// The page buttons show only an icon; their tooltips ("Previous page", "Next page") are also their
// accessible names.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace pelko {

class BusyIndicator;
class ListViewModelBase;
class TokenPager;

// A label, a picker of the parents on offer (first a placeholder entry that stands for none) and a
// spinner that replaces the picker while the parents load, with a divider under it.
class ParentPickerBar : public QWidget {
    Q_OBJECT
public:
    ParentPickerBar(const QString& label, const QString& accessibleName, const QString& placeholder,
                    QWidget* parent = nullptr);

    QComboBox* picker() const { return picker_; }
    BusyIndicator* spinner() const { return spinner_; }

    // Offers `parents` (ids, shown as they are) with `chosen` current. A chosen parent that is not
    // on offer (a reload no longer lists it) stays chosen, as the last entry.
    void setChoices(const QStringList& parents, const QString& chosen);
    // The same with each parent shown by its own label: (label, id) pairs.
    void setLabelledChoices(const QList<QPair<QString, QString>>& labelledParents, const QString& chosen);
    void setLoading(bool loading);

signals:
    // The user picked a parent; empty for the placeholder.
    void parentChosen(const QString& id);

private:
    QString placeholder_;
    QComboBox* picker_;
    BusyIndicator* spinner_;
};

// "Page N" between back and forward buttons, under a divider. Shown only when there is more than
// one page; the buttons wait while a page loads.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(QWidget* parent = nullptr);

    QToolButton* previousButton() const { return previous_; }
    QToolButton* nextButton() const { return next_; }
    QLabel* pageLabel() const { return label_; }

    // Follows `pager`'s pages and `list`'s loading (the list whose rows are the page on screen).
    // Call it once the bar has its place in the screen: a bar without a parent that shows itself
    // would open as a window of its own.
    void bind(const TokenPager& pager, const ListViewModelBase& list);

signals:
    void previousRequested();
    void nextRequested();

private:
    void refresh();

    const TokenPager* pager_ = nullptr;
    const ListViewModelBase* list_ = nullptr;
    QToolButton* previous_;
    QLabel* label_;
    QToolButton* next_;
};

}  // namespace pelko
