#pragma once
// The inspector of the key pair screen: the pair's name and id, "Delete" after the "Delete Key
// Pair?" confirmation, its properties with a copy button for the id, and its tags with adding and
// deleting. It changes nothing itself: every action goes through the list's KeyPairViewModel, which
// also updates the list and the selection afterwards.

#include "Pelko/models/ec2/KeyPair.h"

#include <QPointer>
#include <QString>
#include "Pelko/views/frame/ResourceInspector.h"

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

class KeyPairDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit KeyPairDetailView(KeyPairViewModel* viewModel, QWidget* parent = nullptr);

    void setKeyPair(const KeyPair& keyPair);
    const std::optional<KeyPair>& keyPair() const { return keyPair_; }

    static QString deleteMessage(const KeyPair& keyPair);
    // Opens the "Delete Key Pair?" confirmation ("Delete" in the action row).
    void confirmDelete();

    // ---- For tests and keyboard access.
    QPushButton* deleteButton() const { return delete_; }
    CopyButton* copyKeyPairIdButton() const;
    QMessageBox* deleteConfirmation() const;

private:
    void refreshBusy();

    KeyPairViewModel* vm_;
    std::optional<KeyPair> keyPair_;
    QPushButton* delete_;
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
