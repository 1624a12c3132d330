/*
 * Packs a text together with a marker that it is secret and hands both to the clipboard.
 */
#include "Pelko/views/frame/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pelko {

QMimeData* secretMimeData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kPasswordManagerHintFormat), QByteArrayLiteral("secret"));
    return data;
}

void copySecretToClipboard(const QString& text) {
    // The clipboard takes ownership of the data, so nothing is deleted here.
    QGuiApplication::clipboard()->setMimeData(secretMimeData(text));
}

}  // namespace pelko
