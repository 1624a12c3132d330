#pragma once
// What the tabs of the IAM users screen share: the bar with a tab's "+" button, and the link and
// row-button cells.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/MultiPickSheet.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <QString>

class QToolButton;
class QWidget;

namespace pelko {

class IAMViewModel;

// A bar with `button` at its right end.
QWidget* tabHeaderBar(QToolButton* button);
// A link cell showing `text` that asks for `screen` with `identifier`.
QWidget* tabLink(const QString& text, NavigationItem screen, const QString& identifier, const Navigate& navigate,
                 bool monospaced);
// A row's red "minus.circle" button with `toolTip`.
QToolButton* removeRowButton(const QString& toolTip, bool enabled);

// What a pick sheet of the user applies to each ticked item: `action` of the view model for the
// user and the item, its outcome handed back as the sheet's item outcome.
using UserItemAction = void (IAMViewModel::*)(const QString& userName, const QString& item,
                                              ListViewModelBase::ActionDone<void> done);
MultiPickSheet::ApplyItem applyToUser(IAMViewModel* viewModel, const QString& userName, UserItemAction action);

}  // namespace pelko
