/*
 * Wires one IAMViewModel to a table model, an inspector and the frame that lays them out. Rows
 * come from the view model's policy list, and the policy the frame's binding reports back goes to
 * the inspector. The AppViewModel supplies the profile and account, passed on to the view model
 * once at construction and again on each of two change signals. Creating a policy happens in a
 * sheet that works on the same view model.
 */
#include "Pelko/views/iam/IAMPolicyListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/CreateIAMPolicySheet.h"
#include "Pelko/views/iam/IAMPolicyDetailView.h"

#include <QToolButton>

namespace pelko {

// The app is held by reference and must outlive the screen; the view model and the frame are Qt
// children, deleted with it.
IAMPolicyListView::IAMPolicyListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new IAMViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Policies"),
                              .searchPlaceholder = QStringLiteral("Search policies..."),
                              .loadingText = QStringLiteral("Loading policies..."),
                              .refreshToolTip = QStringLiteral("Refresh policies"),
                              .emptySymbol = QStringLiteral("lock.shield.fill"),
                              .emptyTitle = QStringLiteral("No IAM Policies"),
                              .emptyDescription = QStringLiteral("No customer-managed policies found.")});
    create_ =
        frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create policy"), [this] { openCreateSheet(); });

    IAMList<IAMPolicy>* policies = vm_->policies();
    model_ = new ListTableModel<IAMPolicy>(policies->idOf(), this);
    // The attachment count is shown as text but sorted by its number, so 9 comes before 10;
    // compared as text, "10" would come first.
    model_->setColumns({
        plainTextColumn<IAMPolicy>(QStringLiteral("Policy Name"), &IAMPolicy::policyName, 150, 250, false).medium(),
        TableColumn<IAMPolicy>::text(QStringLiteral("Attachment Count"),
                                     [](const IAMPolicy& p) { return QString::number(p.attachmentCount); })
            .sortedByNumber([](const IAMPolicy& p) -> std::optional<double> { return double(p.attachmentCount); })
            .widths(60, 100)
            .oneLine(),
        optionalDateColumn<IAMPolicy>(QStringLiteral("Created"), &IAMPolicy::createdDate, abbreviatedDate, 90, 130)
            .oneLine(),
    });
    // The header shows Policy Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new IAMPolicyDetailView(vm_, navigateThrough(app_));
    frame_->setInspectorWidget(detail_);
    // The callback ignores a null policy, so the inspector keeps the last one it was given.
    frame_->bind(policies, model_, [this](const IAMPolicy* policy) {
        if (policy) detail_->setPolicy(*policy);
    });

    // The account the window looked up for the selected profile: a create-policy whose answer is
    // lost reads the new policy back by its ARN.
    const auto tellAccount = [this] {
        // Without a profile an empty name and no account id or partition are passed, so the view
        // model does not keep the account of the profile before.
        const std::optional<QString> profile = app_.accountContext().profile;
        if (profile) vm_->setAccount(*profile, app_.selectedAccountId(), app_.selectedAccountPartition());
        else vm_->setAccount(QString(), std::nullopt, std::nullopt);
    };
    connect(&app_, &AppViewModel::accountIdChanged, this, tellAccount);
    connect(&app_, &AppViewModel::accountContextChanged, this, tellAccount);
    // The signals tell only of later changes; this call passes on what the app already knows when
    // the screen is built.
    tellAccount();

    // A navigation request carries a policy name while the list selects by id, so the link
    // supplies the translation.
    followSelectedContext(app_, *frame_, *policies,
                          ScreenLink{NavigationItem::iamPolicies,
                                     [vm = vm_](const QString& name) { return vm->policyIdNamed(name); }},
                          ContextScope::global);
}

void IAMPolicyListView::openCreateSheet() {
    // The sheet's parent is the top-level window, not this widget. The QPointer member turns null
    // by itself once the sheet is destroyed.
    createSheet_ = new CreateIAMPolicySheet(vm_, window());
    createSheet_->open();
}

CreateIAMPolicySheet* IAMPolicyListView::createSheet() const { return createSheet_; }

}  // namespace pelko

#include "moc_IAMPolicyListView.cpp"
