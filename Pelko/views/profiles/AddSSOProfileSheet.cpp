/*
 * Runs the sheet that adds an SSO profile in four steps: portal settings, browser sign-in, choice
 * of account and role, and naming. The view model holds the state; the widgets pass user input to
 * it and are redrawn from it when it signals a change. A shared flag, updating_, is set during
 * each redraw so that widget signals caused by the redraw are not taken for user input. The
 * primary button acts according to the current step, and the last step saves the profile, selects
 * it in the app and closes the sheet.
 */
#include "Pelko/views/profiles/AddSSOProfileSheet.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/profiles/SSOSheetPages.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelko {

namespace {


QLabel* secondaryLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    setSecondaryText(label);
    return label;
}

// Wrapping is needed because the sheet has a fixed width and the footers are whole sentences.
QLabel* footerLabel(const QString& text) {
    QLabel* label = secondaryLabel(text);
    label->setFont(captionFont());
    label->setWordWrap(true);
    return label;
}

QLabel* sectionHeader(const QString& text) {
    QLabel* label = plainLabel(text);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

// A grouped-form section: an optional header, the rows in a framed box, an optional footer.
QWidget* formSection(const QString& header, QFormLayout* rows, const QString& footer) {
    // The section has no parent yet; the layout it is added to gives it one. The same happens
    // inside: handing the rows to the box makes the box the owner of the form layout and the
    // parent of its fields.
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // An empty header or footer adds no label at all, so no blank line or extra spacing appears.
    // The session section, for example, has a footer but no header.
    if (!header.isEmpty()) layout->addWidget(sectionHeader(header));
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setLayout(rows);
    layout->addWidget(box);
    if (!footer.isEmpty()) layout->addWidget(footerLabel(footer));
    return section;
}

// One row of the account list: the name (or the id) over the id.
QWidget* accountRow(const SSOAccount& account) {
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    // An account without a name shows its id on both lines, so the upper line is never blank.
    QLabel* name = plainLabel(qs(account.accountName.empty() ? account.accountId : account.accountName));
    QFont font = name->font();
    font.setWeight(QFont::Medium);
    name->setFont(font);
    layout->addWidget(name);
    QLabel* id = secondaryLabel(qs(account.accountId));
    id->setFont(captionFont());
    layout->addWidget(id);
    return row;
}

}  // namespace

AddSSOProfileSheet::AddSSOProfileSheet(AppViewModel& app, SSOSetupViewModel* viewModel, QWidget* parent)
    : QDialog(parent), app_(app), viewModel_(viewModel) {
    // The sheet takes ownership of the view model passed in, so the two are destroyed together and
    // the caller must not delete it.
    viewModel_->setParent(this);
    setObjectName(QStringLiteral("addSSOProfileSheet"));
    // With a parent only that window and its ancestors are blocked; without one there is no window
    // to tie the sheet to, so the whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(520, 440);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("stepTitle"));
    addSheetHeader(column, title_);

    steps_ = new QStackedWidget;
    // refresh uses the numeric value of the step as the page index, so the pages must be added in
    // the order of the Step values. A new step needs its page at the matching position.
    steps_->addWidget(buildConfigurationStep());
    steps_->addWidget(buildSignInStep());
    steps_->addWidget(buildSelectAccountStep());
    steps_->addWidget(buildNamingStep());
    column->addWidget(steps_, 1);

    // Dismissing the banner clears the message in the view model, not just the widget; otherwise
    // the next refresh would bring the old message back.
    banner_ = new ErrorBannerSlot(QStringLiteral("setupErrorBanner"), [this] { viewModel_->setErrorMessage(std::nullopt); });
    column->addWidget(banner_);

    column->addWidget(horizontalDivider());
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 10);
    back_ = new QPushButton(QStringLiteral("Back"));
    back_->setObjectName(QStringLiteral("backButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would then answer Enter. Turning this off on all three leaves Enter to the primary button,
    // which is made the default below.
    back_->setAutoDefault(false);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAutoDefault(false);
    buttons->addWidget(cancel_);
    primary_ = new QPushButton;
    primary_->setObjectName(QStringLiteral("primaryButton"));
    primary_->setAutoDefault(false);
    primary_->setDefault(true);
    buttons->addWidget(primary_);
    column->addLayout(buttons);

    connect(back_, &QPushButton::clicked, viewModel_, &SSOSetupViewModel::goBack);
    connect(cancel_, &QPushButton::clicked, this, &AddSSOProfileSheet::reject);
    connect(primary_, &QPushButton::clicked, this, &AddSSOProfileSheet::primaryAction);
    // General changes redraw the steps and buttons. A new account list and a new selection both go
    // to refreshAccounts, which ends by redrawing the roles, so the two lists stay in step.
    connect(viewModel_, &SSOSetupViewModel::changed, this, &AddSSOProfileSheet::refresh);
    connect(viewModel_, &SSOSetupViewModel::accountsChanged, this, &AddSSOProfileSheet::refreshAccounts);
    connect(viewModel_, &SSOSetupViewModel::selectionChanged, this, &AddSSOProfileSheet::refreshAccounts);

    // The connections only report later changes, so the first state is drawn by hand. Every page
    // must exist by now, since refresh touches widgets of all four steps.
    refreshAccounts();
    refresh();
    giveFirstFocusToFields(this);
}

AddSSOProfileSheet::~AddSSOProfileSheet() = default;

QWidget* AddSSOProfileSheet::buildConfigurationStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(14);

    startUrl_ = new QLineEdit;
    startUrl_->setObjectName(QStringLiteral("startUrlField"));
    startUrl_->setPlaceholderText(QStringLiteral("https://my-company.awsapps.com/start"));
    ssoRegion_ = new QComboBox;
    ssoRegion_->setObjectName(QStringLiteral("ssoRegionPicker"));
    RegionPickerView::addRegionItems(ssoRegion_);
    auto* portal = new QFormLayout;
    portal->addRow(QStringLiteral("Start URL"), startUrl_);
    portal->addRow(QStringLiteral("SSO Region"), ssoRegion_);
    // The form section becomes the owner of the portal form; the fields themselves are kept as
    // members because refresh writes to them.
    layout->addWidget(formSection(
        QStringLiteral("Identity Center Portal"), portal,
        QStringLiteral("The region hosting your Identity Center directory — not necessarily where your resources live.")));

    sessionName_ = new QLineEdit;
    sessionName_->setObjectName(QStringLiteral("sessionNameField"));
    auto* session = new QFormLayout;
    session->addRow(QStringLiteral("Session Name"), sessionName_);
    layout->addWidget(formSection(
        {}, session,
        QStringLiteral("Profiles sharing a session name share one sign-in. Leave blank to use your portal's name.")));
    layout->addStretch(1);

    connect(startUrl_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // refresh also sets this text, which emits textChanged. The flag keeps that from being
        // written back to the view model as if the user had typed it.
        if (!updating_) viewModel_->setStartUrl(text);
    });
    connect(sessionName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!updating_) viewModel_->setSessionName(text);
    });
    connect(ssoRegion_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports index -1 when it has no current item, for example after refresh
        // finds no row for the region. There is no item data to read then.
        if (updating_ || index < 0) return;
        // The item data carries the region's raw value, not its display text. Data that matches no
        // region leaves the view model's region as it was.
        if (const auto region = AWSRegion::fromRawValue(ssoRegion_->itemData(index).toString().toStdString()))
            viewModel_->setSSORegion(*region);
    });
    return page;
}

// Page 0 is shown while no authorization is pending, page 1 once there is a user code to confirm.
// refresh switches between them by these positions.
QWidget* AddSSOProfileSheet::buildSignInStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    signInPages_ = new QStackedWidget;
    layout->addWidget(signInPages_);

    signInPages_->addWidget(contactingIdentityCenterPage());

    auto* waiting = new QWidget;
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->setSpacing(16);
    waitingLayout->addStretch(1);
    QLabel* confirm = secondaryLabel(QStringLiteral("Confirm this code in your browser."));
    confirm->setAlignment(Qt::AlignCenter);
    waitingLayout->addWidget(confirm);
    userCode_ = makeSSOUserCodeLabel();
    waitingLayout->addWidget(userCode_, 0, Qt::AlignHCenter);
    openBrowser_ = new QPushButton(QStringLiteral("Open Browser Again"));
    openBrowser_->setObjectName(QStringLiteral("openBrowserButton"));
    openBrowser_->setFlat(true);
    openBrowser_->setAutoDefault(false);
    openBrowser_->setCursor(Qt::PointingHandCursor);
    // The flat button is given the palette's link colour, so together with the hand cursor it
    // reads as a link. The colour is copied once, when the page is built.
    QPalette linkPalette = openBrowser_->palette();
    linkPalette.setColor(QPalette::ButtonText, linkPalette.color(QPalette::Link));
    openBrowser_->setPalette(linkPalette);
    waitingLayout->addWidget(openBrowser_, 0, Qt::AlignHCenter);
    waitingLayout->addLayout(makeSSOWaitingRow());
    waitingLayout->addStretch(1);
    signInPages_->addWidget(waiting);

    connect(openBrowser_, &QPushButton::clicked, this, [this] {
        // The pending authorization is read at the click, not captured when the page is built,
        // because none exists at that time. With none pending, or no usable address in it, the
        // click does nothing.
        const auto& pending = viewModel_->pendingAuthorization();
        if (!pending) return;
        if (const auto url = SSOSetupViewModel::verificationURL(*pending)) viewModel_->openVerificationPage(*url);
    });
    return page;
}

QWidget* AddSSOProfileSheet::buildSelectAccountStep() {
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);

    accountList_ = new QListWidget;
    accountList_->setObjectName(QStringLiteral("accountList"));
    accountList_->setSelectionMode(QAbstractItemView::SingleSelection);
    accountList_->setMinimumWidth(220);
    splitter->addWidget(accountList_);

    rolePane_ = new QStackedWidget;
    rolePane_->setMinimumWidth(200);
    // The order of the three pages matters to refreshRoles: 0 when no account is selected, 1 when
    // the account has no roles, 2 for the role list.
    rolePane_->addWidget(new PlaceholderView(QStringLiteral("building.2"), QStringLiteral("Select an Account")));
    rolePane_->addWidget(new PlaceholderView(QStringLiteral("person.slash"), QStringLiteral("No Roles"),
                                             QStringLiteral("You have no roles assigned in this account.")));
    roleList_ = new QListWidget;
    roleList_->setObjectName(QStringLiteral("roleList"));
    roleList_->setSelectionMode(QAbstractItemView::SingleSelection);
    rolePane_->addWidget(roleList_);
    splitter->addWidget(rolePane_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    connect(accountList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (updating_) return;
        const QList<QListWidgetItem*> selected = accountList_->selectedItems();
        // No selection reported: the current choice stays.
        if (selected.isEmpty()) return;
        // The row's text is drawn by a separate widget, so the item itself carries only the
        // account id, stored under Qt::UserRole.
        viewModel_->chooseAccount(selected.first()->data(Qt::UserRole).toString());
    });
    connect(roleList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (updating_) return;
        const QList<QListWidgetItem*> selected = roleList_->selectedItems();
        // Unlike in the account list, an empty selection is passed on here and clears the role,
        // which also disables Continue on the next refresh. The role name shown is itself the
        // value stored.
        viewModel_->setSelectedRole(selected.isEmpty() ? std::nullopt : std::optional<QString>(selected.first()->text()));
    });
    return splitter;
}

QWidget* AddSSOProfileSheet::buildNamingStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(14);

    profileName_ = new QLineEdit;
    profileName_->setObjectName(QStringLiteral("profileNameField"));
    defaultRegion_ = new QComboBox;
    defaultRegion_->setObjectName(QStringLiteral("defaultRegionPicker"));
    // "None" must stay the first row, because refresh selects index 0 when the profile has no
    // default region.
    defaultRegion_->addItem(QStringLiteral("None"), QString());
    // Inserting at count() appends: with only "None" present the separator lands at index 1 and
    // the regions follow from 2.
    defaultRegion_->insertSeparator(defaultRegion_->count());
    RegionPickerView::addRegionItems(defaultRegion_);
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("Profile Name"), profileName_);
    rows->addRow(QStringLiteral("Default Region"), defaultRegion_);
    layout->addWidget(formSection({}, rows,
                                  QStringLiteral("The region Pelko opens this profile in. You can switch at any time.")));

    summaryAccount_ = plainLabel({});
    summaryRole_ = plainLabel({});
    summarySession_ = plainLabel({});
    // The summary values can be selected with the mouse, for example to copy an account name.
    for (QLabel* value : {summaryAccount_, summaryRole_, summarySession_})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* summaryRows = new QFormLayout;
    summaryRows->addRow(QStringLiteral("Account"), summaryAccount_);
    summaryRows->addRow(QStringLiteral("Role"), summaryRole_);
    summaryRows->addRow(QStringLiteral("Session"), summarySession_);
    summary_ = formSection(QStringLiteral("Summary"), summaryRows, {});
    summary_->setObjectName(QStringLiteral("summarySection"));
    layout->addWidget(summary_);
    layout->addStretch(1);

    connect(profileName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!updating_) viewModel_->setProfileName(text);
    });
    connect(defaultRegion_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (updating_ || index < 0) return;
        // The optional is passed on as it is, so a row whose data is no region sets no default
        // region. The SSO region picker differs: it ignores such a row, since a region is required
        // there.
        viewModel_->setDefaultRegion(AWSRegion::fromRawValue(defaultRegion_->itemData(index).toString().toStdString()));
    });
    return page;
}

QString AddSSOProfileSheet::stepTitle() const {
    switch (viewModel_->step()) {
    case SSOSetupViewModel::Step::configuration: return QStringLiteral("Add SSO Profile");
    case SSOSetupViewModel::Step::signIn: return QStringLiteral("Sign In");
    case SSOSetupViewModel::Step::selectAccount: return QStringLiteral("Choose Account & Role");
    case SSOSetupViewModel::Step::naming: return QStringLiteral("Name This Profile");
    }
    // Reached only for a value outside the four listed. With no default case in the switch,
    // compilers can warn when a step is added without a title.
    return {};
}

int AddSSOProfileSheet::rolePaneIndex() const {
    return rolePane_->currentIndex();
}

QString AddSSOProfileSheet::summaryAccount() const { return summaryAccount_->text(); }
QString AddSSOProfileSheet::summaryRole() const { return summaryRole_->text(); }
QString AddSSOProfileSheet::summarySession() const { return summarySession_->text(); }

// Copies the view model's state into the widgets of all steps, not only the visible one, so a page
// is already up to date when it comes into view.
void AddSSOProfileSheet::refresh() {
    const SSOSetupViewModel& vm = *viewModel_;
    // Widget signals are delivered during the setters below, so the flag has to stay set until the
    // last of them. An early return in between would leave it set, and user input would be ignored
    // from then on.
    updating_ = true;
    const auto step = vm.step();
    title_->setText(stepTitle());
    setWindowTitle(stepTitle());
    steps_->setCurrentIndex(static_cast<int>(step));

    // Configuration.
    if (startUrl_->text() != vm.startUrl()) startUrl_->setText(vm.startUrl());
    // Setting a line edit's text moves the cursor to the end. Without the comparison, typing a
    // letter in the middle of a name would come back through changed and throw the cursor to the
    // end after each key.
    if (sessionName_->text() != vm.sessionName()) sessionName_->setText(vm.sessionName());
    sessionName_->setPlaceholderText(vm.sessionNamePlaceholder());
    // findData gives -1 when no row carries the region, which leaves the picker without a current
    // item.
    const int regionIndex = ssoRegion_->findData(qs(vm.ssoRegion().rawValue()));
    if (ssoRegion_->currentIndex() != regionIndex) ssoRegion_->setCurrentIndex(regionIndex);

    // Sign-in.
    const auto& pending = vm.pendingAuthorization();
    // The code label is emptied when nothing is pending, so a code from an earlier attempt does
    // not linger on the hidden page.
    signInPages_->setCurrentIndex(pending ? 1 : 0);
    userCode_->setText(pending ? qs(pending->userCode) : QString());
    openBrowser_->setVisible(pending && SSOSetupViewModel::verificationURL(*pending).has_value());

    // Naming.
    if (profileName_->text() != vm.profileName()) profileName_->setText(vm.profileName());
    // No default region maps to row 0, "None"; otherwise the row is found by the raw value in its
    // item data.
    const int defaultIndex =
        vm.defaultRegion() ? defaultRegion_->findData(qs(vm.defaultRegion()->rawValue())) : 0;
    if (defaultRegion_->currentIndex() != defaultIndex) defaultRegion_->setCurrentIndex(defaultIndex);
    const SSOAccount* account = vm.selectedAccount();
    // Both the account and the role are dereferenced below, so the summary is filled only when
    // both are present. With an account but no role the section is hidden and keeps its old texts.
    const bool showSummary = account != nullptr && vm.selectedRole().has_value();
    summary_->setVisible(showSummary);
    if (showSummary) {
        summaryAccount_->setText(qs(account->displayName()));
        summaryRole_->setText(*vm.selectedRole());
        summarySession_->setText(vm.sessionName());
    }

    // Banner.
    banner_->setMessage(vm.errorMessage());

    // Buttons.
    back_->setVisible(step != SSOSetupViewModel::Step::configuration);
    switch (step) {
    case SSOSetupViewModel::Step::configuration:
        primary_->setText(QStringLiteral("Sign In"));
        primary_->setEnabled(vm.isConfigurationValid());
        break;
    case SSOSetupViewModel::Step::signIn:
        // The sign-in step moves on without this button, so it is disabled here and hidden below.
        // Its text is left alone because nobody sees it.
        primary_->setEnabled(false);
        break;
    case SSOSetupViewModel::Step::selectAccount:
        primary_->setText(QStringLiteral("Continue"));
        primary_->setEnabled(vm.selectedRole().has_value());
        break;
    case SSOSetupViewModel::Step::naming:
        primary_->setText(QStringLiteral("Create Profile"));
        primary_->setEnabled(vm.canCreateProfile());
        break;
    }
    primary_->setVisible(step != SSOSetupViewModel::Step::signIn);
    updating_ = false;
}

// Brings the account list in line with the view model in two stages: the rows are rebuilt if
// needed, then the selection is applied either way.
void AddSSOProfileSheet::refreshAccounts() {
    const SSOSetupViewModel& vm = *viewModel_;
    updating_ = true;
    // Rebuild the account rows only when the list itself changed.
    bool same = accountList_->count() == static_cast<int>(vm.accounts().size());
    // Ids are compared in order, so the same accounts in another order also count as a change.
    // When the counts differ, same is already false and the loop never runs; with 3 rows and 2
    // accounts, index 2 is therefore never read.
    for (int i = 0; same && i < accountList_->count(); ++i)
        same = accountList_->item(i)->data(Qt::UserRole).toString() == qs(vm.accounts()[static_cast<std::size_t>(i)].accountId);
    if (!same) {
        accountList_->clear();
        for (const SSOAccount& account : vm.accounts()) {
            auto* item = new QListWidgetItem;
            item->setData(Qt::UserRole, qs(account.accountId));
            QWidget* row = accountRow(account);
            // A list item does not take its height from the widget placed on it. Without this hint
            // the two-line row would be cut to the height of an empty text item.
            item->setSizeHint(row->sizeHint());
            accountList_->addItem(item);
            // The item must already be in the list when its widget is set, hence the order. The
            // list then owns both.
            accountList_->setItemWidget(item, row);
        }
    }
    for (int i = 0; i < accountList_->count(); ++i) {
        QListWidgetItem* item = accountList_->item(i);
        // Without a selected id every row is deselected. The selection signals this causes are
        // ignored because updating_ is still set.
        item->setSelected(vm.selectedAccountId() && item->data(Qt::UserRole).toString() == *vm.selectedAccountId());
    }
    updating_ = false;
    // The roles depend on the selected account, so they are redrawn after it. refreshRoles sets
    // and clears updating_ itself, which is why the flag is released first.
    refreshRoles();
}

// Shows the selected account's roles, or a placeholder when there is no account or it has no
// roles.
void AddSSOProfileSheet::refreshRoles() {
    const SSOSetupViewModel& vm = *viewModel_;
    updating_ = true;
    const SSOAccount* account = vm.selectedAccount();
    if (account == nullptr) {
        rolePane_->setCurrentIndex(0);
        // The list is emptied as well as hidden, so no role of an earlier account stays in it.
        roleList_->clear();
    } else if (account->roles.empty()) {
        rolePane_->setCurrentIndex(1);
        roleList_->clear();
    } else {
        rolePane_->setCurrentIndex(2);
        bool same = roleList_->count() == static_cast<int>(account->roles.size());
        // Same scheme as for the accounts, with the item text as the key. Picking a role triggers
        // this redraw too, and keeping unchanged rows leaves the scroll position alone.
        for (int i = 0; same && i < roleList_->count(); ++i)
            same = roleList_->item(i)->text() == qs(account->roles[static_cast<std::size_t>(i)]);
        if (!same) {
            roleList_->clear();
            for (const std::string& role : account->roles) roleList_->addItem(qs(role));
        }
        for (int i = 0; i < roleList_->count(); ++i) {
            QListWidgetItem* item = roleList_->item(i);
            // If the view model has no role selected, for instance "Admin" listed but not chosen,
            // no row is marked.
            item->setSelected(vm.selectedRole() && item->text() == *vm.selectedRole());
        }
    }
    updating_ = false;
}

void AddSSOProfileSheet::primaryAction() {
    // Repeats the state refresh gave the button, so a direct call cannot go past a step that is
    // incomplete. isVisible is also false while the sheet itself is not shown.
    if (!primary_->isEnabled() || !primary_->isVisible()) return;
    switch (viewModel_->step()) {
    case SSOSetupViewModel::Step::configuration:
        viewModel_->startSignIn();
        break;
    case SSOSetupViewModel::Step::signIn:
        break;
    case SSOSetupViewModel::Step::selectAccount:
        viewModel_->continueToNaming();
        break;
    case SSOSetupViewModel::Step::naming:
        createProfile();
        break;
    }
}

void AddSSOProfileSheet::createProfile() {
    // Checked again at the moment of saving, independently of the button's state.
    if (!viewModel_->canCreateProfile()) return;
    QString name;
    // Any exception is turned into a banner message, and the return keeps the sheet open on the
    // naming step. Letting it escape from a slot would end in Qt's event loop, which does not
    // support that.
    try {
        name = viewModel_->saveProfile();
    } catch (...) {
        // Nothing was written; the entries stay for another attempt.
        viewModel_->setErrorMessage(userFacingMessage(std::current_exception()));
        return;
    }
    // Selection comes before the signal, so receivers of profileCreated run after the app was
    // asked to switch to the new profile. The name used is the one saveProfile returned, not the
    // text of the field. accept comes last and closes the sheet without passing through reject.
    ProfilePickerView::selectSavedProfile(app_, name);
    emit profileCreated(name);
    accept();
}

void AddSSOProfileSheet::reject() {
    // Cancel, Escape and the close button: stop a sign-in under way; nothing is written.
    viewModel_->cancelSignIn();
    // The base class does the actual closing and reports the rejected result; without this call
    // the sheet would stay open.
    QDialog::reject();
}

QWidget* AddSSOProfileSheet::errorBanner() const {
    return banner_->banner();
}

}  // namespace pelko

#include "moc_AddSSOProfileSheet.cpp"
