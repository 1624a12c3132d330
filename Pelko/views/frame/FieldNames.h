#pragma once
// Names for a screen reader: every field and button a user reaches with the keyboard that has no
// name of its own is named by its form row's label, else by the caption above it in its column
// (the nearest label before it in the same layout), else by its placeholder, and a button that
// shows only a symbol by its tooltip. Labels are left alone, selectable values among them: a
// screen reader reads a label's text as its name, so a caption given to it would be heard in place
// of the value. Sheets (FormSheet) and inspectors (inspectorColumn) follow the rule; a name given
// by the screen stays.
//
//   keepFieldsNamed(inspector);   // now and whenever its rows change

class QComboBox;
class QString;
class QWidget;

namespace pelko {

// Names the unnamed fields under `root` once.
void nameUnnamedFields(QWidget* root);

// Names them when `root` shows and again whenever its layout changes (rows added, shown, hidden).
void keepFieldsNamed(QWidget* root);

// Names `root` and what in it shows a tab's content (tables, lists, read-only texts) that has no
// name yet `name` (the tab's title: "Tags", "Inbound Rules", "Secret Value"), so a screen reader
// says which table it is in.
void nameUnnamedViews(QWidget* root, const QString& name);

// Gives `picker`, which stands without a caption of its own, the label a screen reader says it by:
// here a picker's name is its current entry ("="), and what it picks is told by the label it is
// the buddy of. The label is hidden beside the picker (call it once the picker stands in its
// parent); the name is the picker's accessible name too, where that is what is read.
void labelPicker(QComboBox* picker, const QString& label);

}  // namespace pelko
