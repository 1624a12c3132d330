#pragma once
// The inspector of the Lambda screen: the function's display name (its tag "Name", else its name)
// with the name below it when they differ and its state, the action buttons, the properties with a
// copyable ARN and "Configure" (the configuration sheet), the layers, and the tags as AWS has them,
// with adding and deleting. The tags show once ListTags has answered for the function; until then
// the section waits and offers no change, so the editor's duplicate check is never made against an
// incomplete list. Tag changes act only on the function the list still has selected.
//
// The widgets live as long as the inspector: showing another function only changes their texts,
// so an open tag editor stays open.

#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace pelko {

class LambdaActionButtons;
class LambdaConfigSheet;
class LambdaViewModel;
class PropertyRow;
class StatusBadgeView;
class TagSection;

class LambdaDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit LambdaDetailView(LambdaViewModel* viewModel, QWidget* parent = nullptr);

    void setFunction(const LambdaFunction& function);
    const std::optional<LambdaFunction>& function() const { return function_; }

    // What "Configure" does.
    void openConfigSheet();

    QLabel* nameLabel() const { return idLabel_; }
    StatusBadgeView* stateBadge() const { return badge_; }
    LambdaActionButtons* actionButtons() const { return actions_; }
    QPushButton* configureButton() const { return configure_; }
    // The property row with that label ("Function Name", "ARN", ... "Description"); nullptr when none.
    PropertyRow* propertyRow(const QString& label) const;
    QWidget* layersBlock() const { return layers_; }
    QStringList layerTexts() const;
    LambdaConfigSheet* configSheet() const;

private:
    void refreshBusy();
    void refreshTags();

    LambdaViewModel* vm_;
    std::optional<LambdaFunction> function_;
    StatusBadgeView* badge_;
    LambdaActionButtons* actions_;
    QPushButton* configure_;
    std::vector<PropertyRow*> rows_;
    QWidget* layers_;
    QWidget* layersList_;
    QPointer<LambdaConfigSheet> configSheet_;
};

}  // namespace pelko
