/*
 * Turns the std::system_error of the aws file helpers into a return value: its text when writing,
 * an empty optional when reading. Other exception types pass through to the caller.
 */
#include "Pelko/viewmodels/shared/FileAccess.h"

#include "Pelko/aws/FileSystem.h"

#include <QStringDecoder>

#include <system_error>

namespace pelko {

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           std::optional<mode_t> secretMode) {
    try {
        // The explicit length keeps any zero bytes inside the content.
        const std::string_view content(bytes.constData(), size_t(bytes.size()));
        if (secretMode) aws::atomicWriteFile(path.toStdString(), content, *secretMode);
        else aws::atomicWriteUserFile(path.toStdString(), content);
        return std::nullopt;
    } catch (const std::system_error& e) {
        return QString::fromUtf8(e.what());
    }
}

std::optional<QString> readUtf8File(const QString& path) {
    std::optional<std::string> bytes;
    try {
        bytes = aws::readFileIfExists(path.toStdString());
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (!bytes) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs during this conversion to QString, so hasError() is meaningful only
    // afterwards; being stateless, it counts a sequence cut off at the end as an error.
    QString text = decoder.decode(QByteArrayView(bytes->data(), qsizetype(bytes->size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace pelko
