#pragma once
// The state of the key pair screen: the key pairs of one region, the search over key name, key
// pair id and type (not the fingerprint or the tags), the selected pair, and the key pair actions
// (create, import, delete, add and remove one tag).
//
// Every load builds a new EC2 client (resetConfiguration, then configure) and sends one
// DescribeKeyPairs; the rows keep the service's order. The actions run in the context of the
// newest load, so a key pair is never created or imported in the account of a profile selected
// before. A creation and an import load the list again; a deletion removes the row (and the
// selection, when it was selected) and a tag changes in the pair's tags.
//
// A new pair's private key goes to the caller of createKeyPair in the action's outcome and nowhere
// else: AWS hands it out once, and the view model keeps no copy of it.

#include "Pelko/models/ec2/KeyPair.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace pelko {

class KeyPairViewModel : public EC2ResourceViewModel<KeyPair> {
    Q_OBJECT
public:
    explicit KeyPairViewModel(QObject* parent = nullptr);
    ~KeyPairViewModel() override;

    const std::vector<KeyPair>& keyPairs() const { return items(); }
    std::vector<KeyPair> filteredKeyPairs() const { return filteredItems(); }
    // The selected pair among all pairs (also one the search hides); nullptr when none.
    const KeyPair* selectedKeyPair() const { return selectedItem(); }
    // The id of the first listed pair named `keyName`, or "" (links name key pairs by their names).
    QString keyPairIdNamed(const QString& keyName) const;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // CreateKeyPair with the name and the type ("ed25519" or "rsa"); `done` receives the private
    // key ("" when AWS sent none). The list loads again behind whoever shows the key.
    void createKeyPair(const QString& keyName, const QString& keyType, ActionDone<QString> done = {});
    // ImportKeyPair with the name and the public key's bytes, then a load that lists the pair.
    void importKeyPair(const QString& keyName, const QByteArray& publicKeyMaterial, ActionDone<void> done = {});
    // DeleteKeyPair by key pair id, never by name; the row leaves the list.
    void deleteKeyPair(const QString& keyPairId, ActionDone<void> done = {});

    // Writes a private key to `path`, owner-only (0600) from the file's creation; the error's text
    // when that failed.
    static std::optional<QString> savePrivateKey(const QString& path, const QString& keyMaterial);
    // A public key file's text; none when it cannot be read or is not UTF-8.
    static std::optional<QString> readPublicKeyFile(const QString& path);
};

}  // namespace pelko
