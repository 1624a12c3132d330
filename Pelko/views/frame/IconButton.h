#pragma once
// Buttons that show only an icon (export, refresh, page back and forward, add, remove...). The
// tooltip says what such a button does, so it is also the button's accessible name: screen
// readers and UI tests find the button by it. The name follows the tooltip whenever it changes
// (a toggle's "Show filters" / "Hide filters", a tooltip taken from the button's default action).
//
//   auto* next = iconButton("chevron.right", "Next page");
//   frame->addToolbarWidget(next);

#include <QIcon>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QToolButton;
class QWidget;

namespace pelko {

// A borderless (auto-raise) tool button with the icon of `symbol` and `toolTip` as its name.
QToolButton* iconButton(const QString& symbol, const QString& toolTip, QWidget* parent = nullptr);
QToolButton* iconButton(const QIcon& icon, const QString& toolTip, QWidget* parent = nullptr);

// Names an icon-only button made elsewhere by its tooltip, now and on every tooltip change.
void nameByToolTip(QAbstractButton* button);

// Names a search field and the icon buttons inside it: the field and its magnifying glass
// "Search", its clear button "Clear search". Call it after the field has its clear button and icons.
void nameSearchField(QLineEdit* field);

}  // namespace pelko
