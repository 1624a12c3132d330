#pragma once
// The actions of one Lambda function in its inspector: "Invoke" (an active function, while no
// action runs) opens the invoke sheet; "Delete" (any function but a pending one, while no action
// runs) asks "Delete Function?" first; a small spinner while an action of the screen runs. A
// confirmation answered after the profile or region changed sends nothing.

#include "Pelko/models/lambda/LambdaFunction.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class InvokeFunctionSheet;
class LambdaViewModel;

class LambdaActionButtons : public QWidget {
    Q_OBJECT
public:
    explicit LambdaActionButtons(LambdaViewModel* viewModel, QWidget* parent = nullptr);

    void setFunction(const LambdaFunction& function);

    // What the buttons do.
    void openInvokeSheet();
    void confirmDelete();
    static QString deleteMessage(const QString& functionName);

    QPushButton* invokeButton() const { return invoke_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* busyIndicator() const { return busy_; }
    InvokeFunctionSheet* invokeSheet() const;
    QMessageBox* deleteConfirmation() const;

private:
    void refresh();

    LambdaViewModel* vm_;
    std::optional<LambdaFunction> function_;
    QPushButton* invoke_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QPointer<InvokeFunctionSheet> sheet_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
