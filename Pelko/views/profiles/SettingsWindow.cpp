/*
 * Builds the settings dialog with its General and Profiles tabs, both of which mirror
 * AppViewModel. User choices are written to the view model, and its change signals lead back to
 * the refresh and rebuild methods, so the widgets also follow changes made elsewhere. The Profiles
 * tab remembers its selection by profile name and looks the profile up again before acting on it,
 * because the list can be replaced at any moment. Deleting, editing and SSO setup run in windows
 * of their own, and failures of a delete or save end in showFailure().
 */
#include "Pelko/views/profiles/SettingsWindow.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "Pelko/views/profiles/AddSSOProfileSheet.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/RowContextMenu.h"
#include "Pelko/views/profiles/ProfileFormView.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/profiles/SSOSignInSheet.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

const QString kDefaultProfileName = QStringLiteral("default");

// A profile of unknown kind counts as editable, so one shown as "Not Configured" can still be
// opened in the form. SSO, role, process, web identity and environment profiles cannot.
bool isEditable(const AWSCredentialKind& kind) {
    return kind.is(AWSCredentialKind::Kind::staticKeys) || kind.is(AWSCredentialKind::Kind::unknown);
}

// "default" stays, and the environment's keys live in no file.
bool isDeletable(const AWSProfile& profile) {
    return profile.name != kDefaultProfileName.toStdString() && !profile.isEnvironment();
}

bool canSignIn(const AWSCredentialKind& kind) {
    return kind.is(AWSCredentialKind::Kind::sso) || kind.is(AWSCredentialKind::Kind::ssoLegacy);
}

}  // namespace

// ---- General tab -------------------------------------------------------------------------

GeneralSettingsView::GeneralSettingsView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), appearance_(new QComboBox), region_(new QComboBox) {
    appearance_->setObjectName(QStringLiteral("appearancePicker"));
    region_->setObjectName(QStringLiteral("defaultRegionPicker"));
    // These entries must stand in the order of AppViewModel::allAppearances(): refresh() and
    // chooseAppearance() match the two by index alone.
    appearance_->addItem(QStringLiteral("System"));
    appearance_->addItem(QStringLiteral("Light"));
    appearance_->addItem(QStringLiteral("Dark"));
    RegionPickerView::addRegionItems(region_);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(20, 20, 20, 20);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Appearance"), appearance_);
    form->addRow(QStringLiteral("Default Region"), region_);

    // `activated` fires for every choice, also of the entry already shown: the choice is written
    // again then, as the pickers do.
    connect(appearance_, &QComboBox::activated, this, &GeneralSettingsView::chooseAppearance);
    connect(region_, &QComboBox::activated, this, &GeneralSettingsView::chooseRegion);
    connect(&app_, &AppViewModel::appearanceChanged, this, &GeneralSettingsView::refresh);
    connect(&app_, &AppViewModel::selectedRegionChanged, this, &GeneralSettingsView::refresh);
    // Setting an index from code does not fire `activated`, so refresh() can run on each change
    // signal without writing the value back to the view model.
    refresh();
}

void GeneralSettingsView::refresh() {
    const auto& appearances = AppViewModel::allAppearances();
    for (int i = 0; i < static_cast<int>(appearances.size()); ++i)
        if (appearances[static_cast<std::size_t>(i)] == app_.appearance()) appearance_->setCurrentIndex(i);
    // A region the app does not list is shown as itself in an extra first entry, never as another
    // region; the entry goes once a listed region is selected.
    const QString id = qs(app_.selectedRegionId());
    // Relies on addRegionItems() adding caseCount entries. One more than that means the extra
    // entry sits at index 0; it is dropped here and put back below if still needed, so two never
    // pile up.
    if (region_->count() > static_cast<int>(AWSRegion::caseCount)) region_->removeItem(0);
    if (region_->findData(id) < 0) region_->insertItem(0, qs(AWSRegion::displayNameForId(app_.selectedRegionId())), id);
    // Looked up anew, because removing or inserting the first entry shifts the index of every
    // region after it by one.
    region_->setCurrentIndex(region_->findData(id));
}

void GeneralSettingsView::chooseAppearance(int index) {
    const auto& appearances = AppViewModel::allAppearances();
    if (index < 0 || index >= static_cast<int>(appearances.size())) return;
    app_.saveAppearance(appearances[static_cast<std::size_t>(index)]);
}

void GeneralSettingsView::chooseRegion(int index) {
    // An id that fromRawValue() does not know gives no region, so choosing such an entry leaves
    // the selection as it is.
    const auto region = AWSRegion::fromRawValue(region_->itemData(index).toString().toStdString());
    if (region) RegionPickerView::selectRegion(app_, *region);
}

// ---- Profiles tab ------------------------------------------------------------------------

ProfileSettingsView::CredentialLabel ProfileSettingsView::credentialLabel(const AWSCredentialKind& kind) {
    // The third value of each label asks for the secondary text colour, which rebuildTable()
    // applies. Both SSO kinds share one label, since the user need not tell them apart in the
    // table.
    switch (kind.kind()) {
    case AWSCredentialKind::Kind::staticKeys:
        return {QStringLiteral("Access Key"), QStringLiteral("key.fill"), false};
    case AWSCredentialKind::Kind::sso:
    case AWSCredentialKind::Kind::ssoLegacy:
        return {QStringLiteral("IAM Identity Center"), QStringLiteral("person.badge.shield.checkmark.fill"), false};
    case AWSCredentialKind::Kind::assumeRole:
        return {QStringLiteral("Assumed Role"), QStringLiteral("arrow.triangle.swap"), false};
    case AWSCredentialKind::Kind::process:
        return {QStringLiteral("Credential Process"), QStringLiteral("terminal.fill"), false};
    case AWSCredentialKind::Kind::webIdentity:
        return {QStringLiteral("Web Identity"), QStringLiteral("globe"), false};
    case AWSCredentialKind::Kind::environment:
        return {QStringLiteral("Environment"), QStringLiteral("terminal.fill"), false};
    case AWSCredentialKind::Kind::unknown:
        return {QStringLiteral("Not Configured"), QStringLiteral("questionmark.circle"), true};
    }
    // Reached if kind() returns a value without a case above; the cell then gets an empty text and
    // no symbol name.
    return {};
}

ProfileSettingsView::ProfileSettingsView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      problemBanner_(new ErrorBannerSlot(QStringLiteral("profilesProblemBanner"),
                                         [this] { problemBanner_->setMessage(std::nullopt); })),
      table_(new QTableWidget(0, 4)),
      addButton_(iconButton(QStringLiteral("plus"), QStringLiteral("Add Profile"))),
      addMenu_(new QMenu(this)),
      deleteButton_(iconButton(QStringLiteral("minus"), QStringLiteral("Delete Profile"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Dismissing this banner empties it here and leaves app_.profilesProblem() untouched, so the
    // next profilesProblemChanged shows whatever the view model then holds.
    column->addWidget(problemBanner_);
    connect(&app_, &AppViewModel::profilesProblemChanged, this, &ProfileSettingsView::refreshProblem);
    refreshProblem();

    table_->setObjectName(QStringLiteral("profilesTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Region"), QStringLiteral("Credentials"), QStringLiteral("Session")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The text of the name column serves as the profile's id throughout this class, so a cell
    // edited in place would no longer find its profile.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row numbers follow the order of app_.profiles(). With sorting on, the table could move a row
    // while rebuildTable() is still filling its cells.
    table_->setSortingEnabled(false);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setFrameShape(QFrame::NoFrame);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(false);
    header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(regionColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(credentialsColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(sessionColumn, QHeaderView::Interactive);
    header->setMinimumSectionSize(60);
    table_->setColumnWidth(regionColumn, 110);
    table_->setColumnWidth(credentialsColumn, 160);
    table_->setColumnWidth(sessionColumn, 150);
    column->addWidget(table_, 1);

    column->addWidget(horizontalDivider());

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    addButton_->setObjectName(QStringLiteral("addProfileButton"));
    addButton_->setPopupMode(QToolButton::InstantPopup);
    addButton_->setMenu(addMenu_);
    QAction* addSSO = addMenu_->addAction(QStringLiteral("IAM Identity Center (SSO)..."));
    QAction* addKeys = addMenu_->addAction(QStringLiteral("Access Key Profile..."));
    connect(addSSO, &QAction::triggered, this, &ProfileSettingsView::openSSOSetup);
    connect(addKeys, &QAction::triggered, this, &ProfileSettingsView::openCreateForm);
    bar->addWidget(addButton_);
    deleteButton_->setObjectName(QStringLiteral("deleteProfileButton"));
    connect(deleteButton_, &QToolButton::clicked, this, &ProfileSettingsView::deleteSelected);
    bar->addWidget(deleteButton_);
    bar->addStretch(1);
    column->addLayout(bar);

    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        // Clearing and refilling the table changes the selection too. Without this check a rebuild
        // would wipe the remembered name before it could be selected again.
        if (rebuilding_) return;
        const QList<QTableWidgetItem*> selected = table_->selectedItems();
        // With whole rows selected, the list holds the cells of one row, so the row of the first
        // one is enough to reach the name column.
        selectedProfileId_ = selected.isEmpty() ? std::nullopt
                                                : std::optional<QString>(table_->item(selected.first()->row(), nameColumn)->text());
        refreshButtons();
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem* item = table_->item(row, nameColumn)) openSelected(item->text());
    });
    connect(table_, &QTableWidget::customContextMenuRequested, this, &ProfileSettingsView::showContextMenu);
    // Delete does what the bar's "Delete Profile" does, where it may.
    runOnDeleteKey(table_, [this] {
        // The button's enabled state is the shared condition for click and key, so the Delete key
        // does nothing for "default", for an environment profile or without a selection.
        if (!deleteButton_->isEnabled()) return false;
        deleteSelected();
        return true;
    });
    // A changed status can alter a session's colour as well as its text, so both signals rebuild
    // the whole table.
    connect(&app_, &AppViewModel::profilesChanged, this, &ProfileSettingsView::rebuildTable);
    connect(&app_, &AppViewModel::ssoStatusesChanged, this, &ProfileSettingsView::rebuildTable);
    // Only a relative expiry moved on: the session texts follow, the rest of the table stays.
    connect(&app_, &AppViewModel::ssoStatusTextsChanged, this, [this] {
        for (int row = 0; row < table_->rowCount(); ++row) {
            QTableWidgetItem* name = table_->item(row, nameColumn);
            QTableWidgetItem* session = table_->item(row, sessionColumn);
            if (!name || !session) continue;
            const std::string profile = name->text().toStdString();
            // Rows without an SSO session keep the empty text that rebuildTable() gave them.
            if (app_.ssoStatus(profile).kind() == SSOSessionStatus::Kind::notApplicable) continue;
            session->setText(app_.ssoStatusText(profile));
        }
    });
    rebuildTable();
}

ProfileSettingsView::~ProfileSettingsView() = default;

ProfileFormView* ProfileSettingsView::form() const {
    return form_;
}

AddSSOProfileSheet* ProfileSettingsView::ssoSetupSheet() const {
    return ssoSetup_;
}

// Returns a copy of the first profile with this name, so the caller can keep it after the list in
// the view model has been replaced.
std::optional<AWSProfile> ProfileSettingsView::profileWithId(const QString& id) const {
    const std::string wanted = id.toStdString();
    for (const AWSProfile& profile : app_.profiles())
        if (profile.name == wanted) return profile;
    return std::nullopt;
}

void ProfileSettingsView::rebuildTable() {
    // Raised before the table is touched, so that the selection handler ignores all that follows.
    // The selection is carried over by name: if "dev" was in row 2 and is now in row 0,
    // selectedRow becomes 0 and that row is selected again.
    rebuilding_ = true;
    const auto& profiles = app_.profiles();
    table_->clearContents();
    table_->setRowCount(static_cast<int>(profiles.size()));
    const QColor secondary = secondaryTextColor(palette());
    const QColor orange = systemColor(SystemColor::orange);
    int selectedRow = -1;
    for (int row = 0; row < static_cast<int>(profiles.size()); ++row) {
        const AWSProfile& profile = profiles[static_cast<std::size_t>(row)];
        const QString name = qs(profile.name);
        if (selectedProfileId_ && *selectedProfileId_ == name) selectedRow = row;

        table_->setItem(row, nameColumn, new QTableWidgetItem(name));
        table_->setItem(row, regionColumn, new QTableWidgetItem(profile.region ? qs(*profile.region) : QStringLiteral("-")));

        const CredentialLabel label = credentialLabel(profile.credentialKind);
        auto* credentials = new QTableWidgetItem(pelkoIcon(label.symbol), label.text);
        if (label.secondary) credentials->setForeground(secondary);
        table_->setItem(row, credentialsColumn, credentials);

        const SSOSessionStatus status = app_.ssoStatus(profile.name);
        auto* session = new QTableWidgetItem(
            status.kind() == SSOSessionStatus::Kind::notApplicable ? QString() : app_.ssoStatusText(profile.name));
        // A signed-in session is toned down and one that needs a sign-in is orange; any other
        // status keeps the table's normal text colour.
        if (status.kind() == SSOSessionStatus::Kind::signedIn) session->setForeground(secondary);
        else if (status.needsSignIn()) session->setForeground(orange);
        table_->setItem(row, sessionColumn, session);
    }
    // A selected profile that vanished from the list is no longer selected.
    if (selectedRow >= 0) table_->selectRow(selectedRow);
    else selectedProfileId_.reset();
    rebuilding_ = false;
    // The selection handler was muted during the rebuild, so the delete button has to be brought
    // up to date by hand.
    refreshButtons();
}

void ProfileSettingsView::refreshProblem() {
    problemBanner_->setMessage(app_.profilesProblem());
}

void ProfileSettingsView::refreshButtons() {
    // The profile is looked up again instead of being remembered, because its kind may have
    // changed under the same name.
    const std::optional<AWSProfile> selected = selectedProfileId_ ? profileWithId(*selectedProfileId_) : std::nullopt;
    deleteButton_->setEnabled(selected && isDeletable(*selected));
}

// Builds a new menu on each call, with entries that depend on the profile's kind and session. An
// id that is not in the list gives an empty menu, which showContextMenu() discards. Each action
// holds its own copy of the profile and so works even if the list is reloaded while the menu is
// open.
QMenu* ProfileSettingsView::profileMenu(const QString& id, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("profileMenu"));
    const std::optional<AWSProfile> found = profileWithId(id);
    if (!found) return menu;
    const AWSProfile profile = *found;

    if (canSignIn(profile.credentialKind)) {
        // Settled when the menu is built: one of the two entries is offered, according to the
        // session's status at that moment.
        if (app_.ssoStatus(profile.name).needsSignIn()) {
            QAction* signIn = menu->addAction(QStringLiteral("Sign In..."));
            connect(signIn, &QAction::triggered, this, [this, profile] { app_.signIn(profile); });
        } else {
            QAction* signOut = menu->addAction(QStringLiteral("Sign Out"));
            connect(signOut, &QAction::triggered, this, [this, profile] { ProfilePickerView::signOut(app_, profile); });
        }
        menu->addSeparator();
    }
    QAction* edit = menu->addAction(QStringLiteral("Edit"));
    edit->setEnabled(isEditable(profile.credentialKind));
    connect(edit, &QAction::triggered, this, [this, profile] { openEditForm(profile); });
    menu->addSeparator();
    QAction* remove = menu->addAction(QStringLiteral("Delete"));
    remove->setEnabled(isDeletable(profile));
    connect(remove, &QAction::triggered, this, [this, profile] { requestDelete(profile); });
    return menu;
}

void ProfileSettingsView::showContextMenu(const QPoint& position) {
    QTableWidgetItem* item = table_->itemAt(position);
    // A click on empty space gives a menu without items: nothing to show.
    if (item == nullptr) return;
    QTableWidgetItem* nameItem = table_->item(item->row(), nameColumn);
    if (nameItem == nullptr) return;
    QMenu* menu = profileMenu(nameItem->text(), this);
    if (menu->isEmpty()) {
        // A menu that is not shown is not closed either, so delete-on-close would not free it.
        delete menu;
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The position is relative to the table's viewport, not to the table with its header, so it is
    // mapped from there. popup() returns at once, which is why the menu is left to delete itself
    // on closing.
    menu->popup(table_->viewport()->mapToGlobal(position));
}

void ProfileSettingsView::openSelected(const QString& id) {
    const std::optional<AWSProfile> profile = profileWithId(id);
    // A double-click on a profile that cannot be edited does nothing, matching the disabled "Edit"
    // entry in its menu.
    if (profile && isEditable(profile->credentialKind)) openEditForm(*profile);
}

void ProfileSettingsView::deleteSelected() {
    if (!selectedProfileId_) return;
    const std::optional<AWSProfile> profile = profileWithId(*selectedProfileId_);
    // Checked again, since the profile is fetched anew and may differ from the one for which the
    // button was enabled.
    if (profile && isDeletable(*profile)) requestDelete(*profile);
}

void ProfileSettingsView::requestDelete(const AWSProfile& profile) {
    // Kept until the question is answered: confirmDelete() takes it out, and declining clears it.
    // The profile deleted is therefore the one named in the message, even if another row is
    // selected meanwhile.
    profileToDelete_ = profile;
    const QString message = QStringLiteral("Are you sure you want to delete the profile \"%1\"? This will remove it "
                                           "from your AWS credentials and config files.")
                                .arg(qs(profile.name));
    deleteConfirmation_ = confirmAction(
        window(), QStringLiteral("Delete Profile"), message, QStringLiteral("Delete"), [this] { confirmDelete(); },
        ConfirmRole::destructive, [this] { profileToDelete_.reset(); });
}

void ProfileSettingsView::confirmDelete() {
    if (!profileToDelete_) return;
    const AWSProfile profile = *profileToDelete_;
    // Emptied before the deletion starts, so a second confirmation finds nothing to delete. The
    // local copy carries the profile through the call.
    profileToDelete_.reset();
    // Cleared first so that this deletion's own failure is what shows.
    app_.setErrorMessage(std::nullopt);
    app_.deleteProfile(profile);
    // Read straight after the call, so this reports only failures that deleteProfile() has
    // recorded by the time it returns.
    if (app_.errorMessage()) showFailure(QStringLiteral("Could Not Delete Profile"), *app_.errorMessage());
}

void ProfileSettingsView::showFailure(const QString& title, const QString& message) {
    if (errorAlert_) errorAlert_->close();
    // Dismissing the notice also clears the message in the view model, so it does not linger after
    // the user has seen it.
    errorAlert_ = showNotice(window(), title, message, [this] { app_.setErrorMessage(std::nullopt); });
}

void ProfileSettingsView::openCreateForm() {
    openForm(std::nullopt);
}

void ProfileSettingsView::openEditForm(const AWSProfile& profile) {
    openForm(profile);
}

void ProfileSettingsView::openForm(const std::optional<AWSProfile>& profile) {
    // One form at a time: while one is open, a request to create or edit another profile is
    // ignored.
    if (form_) return;
    auto* form = new ProfileFormView(app_, profile, window());
    // The form is opened without blocking, so a failed save is reported through this signal rather
    // than by a return value. No profile means a new one is created, otherwise the given one is
    // edited.
    connect(form, &ProfileFormView::saveFailed, this,
            [this](const QString& message) { showFailure(QStringLiteral("Could Not Save Profile"), message); });
    form_ = form;
    form->open();
}

void ProfileSettingsView::openSSOSetup() {
    if (ssoSetup_) return;
    // A new view model for each opening, on the application's home directory.
    SSOSetupViewModel::Dependencies dependencies;
    dependencies.homeDir = app_.homeDir();
    // The home directory goes to both the view model and the login service, so that the two work
    // on the same files. If it is empty, the service keeps the default that Dependencies gives it.
    if (!app_.homeDir().empty()) {
        SSOLoginService::Options options;
        options.homeDir = app_.homeDir();
        dependencies.service = std::make_shared<SSOLoginService>(std::move(options));
    }
    auto* sheet = new AddSSOProfileSheet(app_, new SSOSetupViewModel(std::move(dependencies)), window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    ssoSetup_ = sheet;
    sheet->open();
}

// ---- Window ------------------------------------------------------------------------------

SettingsWindow::SettingsWindow(AppViewModel& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(QStringLiteral("Settings"));
    setFixedSize(550, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget;
    tabs_->setDocumentMode(true);
    general_ = new GeneralSettingsView(app_);
    profiles_ = new ProfileSettingsView(app_);
    // The order matters: General is tab 0 and Profiles is tab 1, and both the handler below and
    // showSelectedTab() use these numbers.
    tabs_->addTab(general_, pelkoIcon(QStringLiteral("gear")), QStringLiteral("General"));
    tabs_->addTab(profiles_, pelkoIcon(QStringLiteral("person.2")), QStringLiteral("Profiles"));
    layout->addWidget(tabs_);

    // Selected before currentChanged is connected, so that restoring the stored tab is not
    // reported back as a user's choice.
    showSelectedTab();
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The view model's signal comes back to showSelectedTab(), which sets the index already
        // shown. QTabWidget emits nothing for that, so the round trip ends there.
        app_.setSelectedSettingsTab(index == 1 ? AppViewModel::SettingsTab::profiles : AppViewModel::SettingsTab::general);
    });
    connect(&app_, &AppViewModel::selectedSettingsTabChanged, this, &SettingsWindow::showSelectedTab);

    // Built after the tabs so that it watches this window's visibility.
    signInPresenter_ = new SSOSignInSheetPresenter(app_, this);
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showSelectedTab() {
    tabs_->setCurrentIndex(app_.selectedSettingsTab() == AppViewModel::SettingsTab::profiles ? 1 : 0);
}

// Works for a hidden window as well as one already open behind others: show() does nothing in the
// second case, and the two calls after it bring the window forward. Showing it also wakes the
// sign-in presenter, which presents its sheet if a sign-in is running.
void SettingsWindow::present() {
    showSelectedTab();
    show();
    raise();
    activateWindow();
}

}  // namespace pelko

#include "moc_SettingsWindow.cpp"
