/*
 * Copies a value to the clipboard at a press and marks the press for a while. The click signal
 * leads to copy(), which asks value() for the text, writes it by the secret or the plain path and
 * turns the mark on; the scheduler turns it off later. The copied_ flag drives icon, label and
 * signal, and changes only through setCopied.
 */
#include "Pelko/views/frame/CopyButton.h"

#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SecretClipboard.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace pelko {

CopyButton::CopyButton(const QString& name, QWidget* parent)
    : QToolButton(parent), name_(name) {
    // Null installs the QTimer default, so scheduler_ can be called from the first press on.
    setScheduler(nullptr);
    setAutoRaise(true);
    setIconSize(QSize(12, 12));
    setCursor(Qt::PointingHandCursor);
    const QString title = QStringLiteral("Copy ") + name;
    setToolTip(title);
    setAccessibleName(title);
    refreshLook();
    connect(this, &QToolButton::clicked, this, &CopyButton::copy);
}

void CopyButton::setValue(const QString& value) {
    value_ = value;
    // value() asks the provider first, so an earlier one left in place would hide the new text.
    provider_ = nullptr;
}

QString CopyButton::value() const {
    return provider_ ? provider_() : value_;
}

void CopyButton::setValueProvider(std::function<QString()> provider) {
    provider_ = std::move(provider);
}

void CopyButton::copy() {
    if (secret_) {
        copySecretToClipboard(value());
    } else {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(value());
    }
    // The mark's end stays where the press that put it up set it.
    if (!copied_) scheduler_(std::chrono::milliseconds(durationMs_), this, [this] { setCopied(false); });
    // Has to follow the test of copied_ above: set before it, the flag would stop the timer from
    // being started and the mark would stay.
    setCopied(true);
}

void CopyButton::setScheduler(Scheduler scheduler) {
    if (!scheduler) {
        scheduler = [](std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) {
            QTimer::singleShot(delay, context, std::move(fire));
        };
    }
    scheduler_ = std::move(scheduler);
}

void CopyButton::setCopied(bool copied) {
    // Keeps copiedChanged to real changes: three presses while the mark shows emit it twice, once
    // on and once off.
    if (copied == copied_) return;
    copied_ = copied;
    refreshLook();
    emit copiedChanged(copied);
}

void CopyButton::setLabels(const QString& label, const QString& copiedLabel) {
    label_ = label;
    copiedLabel_ = copiedLabel;
    labelled_ = true;
    // A labelled button stands among push buttons (a sheet's button row): it keeps its frame.
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    refreshLook();
}

void CopyButton::refreshLook() {
    if (labelled_) setText(copied_ ? copiedLabel_ : label_);
    if (copied_) {
        setIcon(pelkoIcon(QStringLiteral("checkmark"), systemColor(SystemColor::green, isDarkPalette(palette()))));
    } else {
        setIcon(pelkoIcon(QStringLiteral("doc.on.doc"), secondaryTextColor(palette())));
    }
}

void CopyButton::changeEvent(QEvent* event) {
    // The icons are made in colours taken from the palette, so they must be made again when it
    // changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) refreshLook();
    QToolButton::changeEvent(event);
}

}  // namespace pelko

#include "moc_CopyButton.cpp"
