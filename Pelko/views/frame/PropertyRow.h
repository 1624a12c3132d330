#pragma once
// The label/value row of which inspectors are built: the label in the caption font and the
// secondary colour, 2 points above the value in the monospaced body font. The value can be
// selected and copied with the mouse and keyboard; the label cannot. Both are plain text.
//
//   layout->addWidget(propertyRowBody("State Reason", alarm.stateReason));
//   layout->addWidget(new PropertyRow("ARN", alarm.arn, "ARN"));   // with a copy button "Copy ARN"
//
// The value is a BoundedLabel of at most kValueLines lines: a value that does not fit them at the
// row's width (a policy, a message body, an ARN without a space in a narrow inspector) is drawn
// cut, with "Show all" below it for as long as it is cut.
//
// A row given a copy name shows a CopyButton after the value, except when the value is "-".

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pelko {

class CopyButton;

class PropertyRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kValueLines = 8;

    PropertyRow(const QString& label, const QString& value, QWidget* parent = nullptr);
    // With a copy button named `copyName` (tooltip "Copy " + copyName).
    PropertyRow(const QString& label, const QString& value, const QString& copyName, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    void setValue(const QString& value);

    QLabel* labelWidget() const { return label_; }
    QLabel* valueWidget() const { return value_; }
    CopyButton* copyButton() const { return copy_; }
    // "Show all": the whole value in a sheet of its own; shown while the value is cut at the row's
    // width.
    QPushButton* showAllButton() const { return showAll_; }

private:
    QLabel* label_;
    QLabel* value_;
    CopyButton* copy_ = nullptr;
    QPushButton* showAll_ = nullptr;
};

// The first property row under `root` with that label, or nullptr: how an inspector's tests and
// keyboard access find its rows ("Key Pair ID", "Created").
PropertyRow* propertyRowLabelled(const QWidget* root, const QString& label);

// The shared body of every inspector's property row.
PropertyRow* propertyRowBody(const QString& label, const QString& value);

// A property block: `label` as a caption in the secondary colour above `content` (a link, a
// switch, a list), 2 points apart; named "block:" + label.
QWidget* propertyBlock(const QString& label, QWidget* content);

// A section heading ("Properties", "Tags") in the headline font.
QLabel* sectionHeading(const QString& text);

}  // namespace pelko
