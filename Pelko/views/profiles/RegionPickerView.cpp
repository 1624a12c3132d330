/*
 * Shows the selected region on a tool button and offers the listed ones in a menu, unless the
 * current service is global. The service comes in through setSelectedService() and the region
 * through the application state; a change of either leads to refresh(), which sets the text, tip
 * and enabled state. A choice goes out through selectRegion(), and the label follows from the
 * state's change signal. The menu itself is filled only when it is about to show.
 */
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ShownAsWritten.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace pelko {

RegionPickerView::RegionPickerView(AppViewModel& app, AWSService selectedService, QWidget* parent)
    : QToolButton(parent), app_(app), service_(selectedService) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(pelkoIcon(symbolName()));
    menu_ = new QMenu(this);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &RegionPickerView::rebuildMenu);
    connect(&app_, &AppViewModel::selectedRegionChanged, this, &RegionPickerView::refresh);
    refresh();
}

// A service not named here counts as regional, so a new global one has to be added to these cases.
bool RegionPickerView::isGlobalService(AWSService service) {
    switch (service) {
        case AWSService::cloudFront:
        case AWSService::iam:
        case AWSService::route53:
        case AWSService::costExplorer:
            return true;
        default:
            return false;
    }
}

void RegionPickerView::selectRegion(AppViewModel& app, AWSRegion region) {
    // selectedRegion() is empty while an unlisted region is in use. An empty optional differs from
    // every region, so a choice made then is always assigned.
    if (region != app.selectedRegion()) app.setSelectedRegion(region);
    app.storePreference(app.regionKey(), qs(region.rawValue()));
}

// The id stored as item data is what ProfileFormView looks up with findData() and reads back when
// saving.
void RegionPickerView::addRegionItems(QComboBox* picker) {
    for (const AWSRegion region : AWSRegion::allCases()) picker->addItem(qs(region.displayName()), qs(region.rawValue()));
}

void RegionPickerView::setSelectedService(AWSService service) {
    if (service == service_) return;
    service_ = service;
    refresh();
}

void RegionPickerView::refresh() {
    if (isGlobalService(service_)) {
        setText(QStringLiteral("Global"));
        // Each global service names itself: "IAM is a global service".
        setToolTip(qs(service_.title()) + QStringLiteral(" is a global service"));
        setEnabled(false);
    } else {
        // Uses the id string, not the AWSRegion value, because an unlisted region has only the
        // former.
        setText(shownAsWritten(qs(app_.selectedRegionId())));
        setToolTip(QStringLiteral("AWS Region"));
        setEnabled(true);
    }
}

void RegionPickerView::rebuildMenu() {
    menu_->clear();
    if (isGlobalService(service_)) return;
    const std::optional<AWSRegion> selected = app_.selectedRegion();
    if (!selected) {
        // A region the app does not list (from a profile, the environment or an earlier choice):
        // shown as itself, checked, above the listed ones.
        const QString id = qs(app_.selectedRegionId());
        QAction* current = menu_->addAction(shownAsWritten(qs(AWSRegion::displayNameForId(app_.selectedRegionId()))));
        // This entry has no handler, so choosing it changes nothing. Its check mark may toggle
        // off, but the next opening builds it anew.
        current->setCheckable(true);
        current->setChecked(true);
        current->setData(id);
        menu_->addSeparator();
    }
    for (AWSRegion region : AWSRegion::allCases()) {
        QAction* action = menu_->addAction(QStringLiteral("%1 (%2)").arg(qs(region.displayName()), qs(region.rawValue())));
        action->setCheckable(true);
        // With an unlisted region selected is empty and equals none of these, which leaves the
        // entry above as the only checked one.
        action->setChecked(region == selected);
        action->setData(qs(region.rawValue()));
        connect(action, &QAction::triggered, this, [this, region] { selectRegion(app_, region); });
    }
}

}  // namespace pelko

#include "moc_RegionPickerView.cpp"
