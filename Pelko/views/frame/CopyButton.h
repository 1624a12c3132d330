#pragma once
// The copy button beside identifiers, ARNs and commands.
//
//   auto* copy = new CopyButton(QStringLiteral("ARN"));     // tooltip "Copy ARN"
//   copy->setValue(alarm.arn);                               // what a press puts on the clipboard
//
// A press puts the value on the clipboard as plain text and shows a green checkmark in place of
// the two-documents icon for 1.5 seconds. Each press schedules its own reset; an earlier one is not
// cancelled, so the mark goes 1.5 seconds after the first press of a quick series.

#include <QString>
#include <QToolButton>

#include <functional>

namespace pelko {

class CopyButton : public QToolButton {
    Q_OBJECT
public:
    explicit CopyButton(const QString& name, QWidget* parent = nullptr);

    QString name() const { return name_; }
    // The text to copy...
    void setValue(const QString& value);
    QString value() const;
    // ...or a function that supplies it at the moment of the press.
    void setValueProvider(std::function<QString()> provider);

    bool isShowingCopied() const { return copied_; }

    // How long the copied mark stays (1.5 s).
    static int defaultCopiedDurationMs() { return 1500; }
    void setCopiedDurationMs(int ms) { durationMs_ = ms; }

    // What a press does (also callable from code).
    void copy();

signals:
    void copiedChanged(bool copied);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setCopied(bool copied);
    void refreshIcon();

    QString name_;
    QString value_;
    std::function<QString()> provider_;
    bool copied_ = false;
    int durationMs_ = defaultCopiedDurationMs();
};

}  // namespace pelko
