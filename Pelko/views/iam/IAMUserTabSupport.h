#pragma once
// What the IAM screens share: the bar with a tab's "+" button, the link and row-button cells of
// the users screen's tabs, and the policy documents and captions of the inspectors.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/MultiPickSheet.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"

#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class QWidget;

namespace pelko {

class BoundedLabel;
class IAMViewModel;

// A policy document's label named `objectName`: plain, selectable, monospaced text of at most
// `maxLines` lines (a document of 6,144 characters on one line wraps anywhere and is cut).
BoundedLabel* policyDocumentLabel(const QString& objectName, int maxLines);
// A caption in a smaller font and the secondary colour ("No policy document.").
QLabel* secondaryCaption(const QString& text);

// A bar with `button` at its right end.
QWidget* tabHeaderBar(QToolButton* button);
// A link showing `text` that asks for `screen` with `identifier`.
QWidget* tabLink(const QString& text, NavigationItem screen, const QString& identifier, const Navigate& navigate,
                 bool monospaced);
// The same as a table's link cell (drawn by the SubTable).
CellControl tabLinkCell(const QString& text, NavigationItem screen, const QString& identifier,
                        const Navigate& navigate, bool monospaced);
// A row's red "minus.circle" button with `toolTip` (drawn by the SubTable).
CellControl removeRowButton(const QString& toolTip, bool enabled, std::function<void()> activate);

// What a pick sheet applies to each ticked item: `action` of the view model for the target (the
// user; a group or role on their screens) and the item, its outcome handed back as the sheet's item
// outcome. A failure the open sheet shows is taken off the banner of `list` (users() when none); one
// that comes after the sheet was cancelled stays there.
using UserItemAction = std::function<void(IAMViewModel& viewModel, const QString& target, const QString& item,
                                          ListViewModelBase::ActionDone<void> done)>;
using IAMListOf = ListViewModelBase* (*)(const IAMViewModel& viewModel);
MultiPickSheet::ApplyItem applyToUser(IAMViewModel* viewModel, const QString& userName, UserItemAction action,
                                      IAMListOf list = nullptr);

}  // namespace pelko
