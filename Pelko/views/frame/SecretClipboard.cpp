#include "Pelko/views/frame/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pelko {

QMimeData* secretMimeData(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    return data;
}

void copySecretToClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard owns the data from here on.
    clipboard->setMimeData(secretMimeData(text));
}

}  // namespace pelko
