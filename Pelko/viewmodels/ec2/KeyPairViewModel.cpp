/*
 * Lists, creates, imports and deletes EC2 key pairs, and moves key text to and from local files.
 * Loads go through loadRows; each change goes through performAction, which pairs a service call
 * with a follow-up that updates the list. The file helpers at the end touch neither the service
 * nor the list.
 */
#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/FileAccess.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// The key pair id identifies a row, so removingRow must be given that id and not the key name.
KeyPairViewModel::KeyPairViewModel(QObject* parent)
    : EC2ResourceViewModel([](const KeyPair& keyPair) { return qs(keyPair.keyPairId); }, parent) {
    // The search text, lower-cased and not trimmed, in the key name, the key pair id or the type.
    searchRowsBy([](const KeyPair& keyPair, SearchFields& fields) {
        fields.add(keyPair.keyName);
        fields.add(keyPair.keyPairId);
        fields.add(keyPair.keyType);
    });
}

KeyPairViewModel::~KeyPairViewModel() = default;

// Compares exactly, case included, over the loaded rows and not just the searched ones; an empty
// string means no match. A key created a moment ago may not be found until the reread has ended.
QString KeyPairViewModel::keyPairIdNamed(const QString& keyName) const {
    const std::string name = utf8(keyName);
    for (const KeyPair& keyPair : keyPairs()) {
        if (keyPair.keyName == name) return qs(keyPair.keyPairId);
    }
    return {};
}

void KeyPairViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &EC2Service::describeKeyPairs, std::move(finished));
}

void KeyPairViewModel::createKeyPair(const QString& keyName, const QString& keyType, ActionDone<QString> done) {
    performAction(
        [service = inContext(service_), name = utf8(keyName), type = utf8(keyType)] {
            // Only the second half of the returned pair, the key text, reaches `done`.
            return qs(service()->createKeyPair(name, type).second);
        },
        std::move(done),
        // The key shows at once; the list is read again behind it, quietly.
        [reread = rereadingQuietly()](Finished finish) {
            // The reread gets an empty callback and finish() is called directly, so the outcome
            // does not wait for the list.
            reread([] {});
            finish();
        });
}

void KeyPairViewModel::importKeyPair(const QString& keyName, const QByteArray& publicKeyMaterial,
                                     ActionDone<void> done) {
    performAction([service = inContext(service_), name = utf8(keyName), key = publicKeyMaterial.toStdString()] {
        service()->importKeyPair(name, key);
    },
                  std::move(done), rereadingQuietly());
}

void KeyPairViewModel::deleteKeyPair(const QString& keyPairId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(keyPairId)] { service()->deleteKeyPair(id); },
                  std::move(done), removingRow(keyPairId));
}

std::optional<QString> KeyPairViewModel::savePrivateKey(const QString& path, const QString& keyMaterial) {
    // Octal 0600 lets the owner read and write, and gives group and others nothing.
    return writeFileAtomically(path, keyMaterial.toUtf8(), 0600);
}

std::optional<QString> KeyPairViewModel::readPublicKeyFile(const QString& path) {
    return readUtf8File(path);
}

}  // namespace pelko

#include "moc_KeyPairViewModel.cpp"
