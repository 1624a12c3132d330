#pragma once
// The copy button beside identifiers, ARNs and commands.
//
//   auto* copy = new CopyButton(QStringLiteral("ARN"));     // tooltip "Copy ARN"
//   copy->setValue(alarm.arn);                               // what a press puts on the clipboard
//
// A press puts the value on the clipboard as plain text and shows a green checkmark in place of
// the two-documents icon for 1.5 seconds, counted from the press that put it up: a press while it
// shows does not push its end back, so the mark goes 1.5 seconds after the first press of a quick
// series.
//
// A button for a secret (setSecret) copies it with the hint that keeps it out of clipboard
// managers' history (SecretClipboard.h).
//
// A labelled button (the one-time private key's "Copy") shows its text beside the icon, and the
// copied text while the mark shows:
//
//   copy->setLabels(QStringLiteral("Copy"), QStringLiteral("Copied!"));

#include <QString>
#include <QToolButton>

#include <chrono>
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

    // Whether the value is a secret (a password, a key): copied with the password-manager hint.
    void setSecret(bool secret) { secret_ = secret; }
    bool isSecret() const { return secret_; }

    // Shows `label` beside the icon, and `copiedLabel` while the copied mark shows.
    void setLabels(const QString& label, const QString& copiedLabel);

    // How long the copied mark stays (1.5 s).
    static int defaultCopiedDurationMs() { return 1500; }
    void setCopiedDurationMs(int ms) { durationMs_ = ms; }

    // Runs `fire` on the main thread once `delay` has passed, unless `context` is gone by then: how
    // the mark is taken down when its time is up. The default is a single-shot QTimer; a test
    // installs one that keeps the calls and fires them as its own clock moves on (nullptr: the
    // default again).
    using Scheduler = std::function<void(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire)>;
    void setScheduler(Scheduler scheduler);

    // What a press does (also callable from code).
    void copy();

signals:
    void copiedChanged(bool copied);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setCopied(bool copied);
    void refreshLook();

    QString name_;
    QString value_;
    std::function<QString()> provider_;
    bool copied_ = false;
    bool secret_ = false;
    int durationMs_ = defaultCopiedDurationMs();
    Scheduler scheduler_;
    bool labelled_ = false;
    QString label_;
    QString copiedLabel_;
};

}  // namespace pelko
