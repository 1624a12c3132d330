#pragma once
// The inspector of the key pair screen: the pair's name and id, "Delete" after the "Delete Key
// Pair?" confirmation, its properties with a copy button for the id, and its tags with adding and
// deleting. It changes nothing itself: every action goes through the list's KeyPairViewModel, which
// also updates the list and the selection afterwards.

#include "Pelko/models/ec2/KeyPair.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class CopyButton;
class KeyPairViewModel;
class PropertyRow;
class TagSection;

class KeyPairDetailView : public QWidget {
    Q_OBJECT
public:
    explicit KeyPairDetailView(KeyPairViewModel* viewModel, QWidget* parent = nullptr);

    void setKeyPair(const KeyPair& keyPair);
    const std::optional<KeyPair>& keyPair() const { return keyPair_; }

    static QString deleteMessage(const KeyPair& keyPair);
    // Opens the "Delete Key Pair?" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QLabel* idLabel() const { return idLabel_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // The property row with that label ("Key Pair ID", "Key Name", "Type", "Fingerprint", "Created").
    PropertyRow* propertyRow(const QString& label) const;
    CopyButton* copyKeyPairIdButton() const;
    TagSection* tagSection() const { return tags_; }
    QMessageBox* deleteConfirmation() const;

private:
    void refreshBusy();

    KeyPairViewModel* vm_;
    std::optional<KeyPair> keyPair_;
    QLabel* title_;
    QLabel* idLabel_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    std::vector<PropertyRow*> rows_;
    TagSection* tags_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
