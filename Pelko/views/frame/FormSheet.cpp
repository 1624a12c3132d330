#include "Pelko/views/frame/FormSheet.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/ElidedLabel.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/FocusOrderWatch.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace pelko {

namespace {

// The error line's background: red at 8 % opacity.
class ErrorRow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor fill = systemColor(SystemColor::red, isDarkPalette(palette()));
        fill.setAlphaF(0.08);
        painter.fillRect(rect(), fill);
    }
};

// Puts a sheet's first keyboard focus into its fields (giveFirstFocusToFields). Left to itself, a
// dialog gives it to the first widget of its focus chain, which is the first one made: the sheet's
// own "Cancel", made before the fields a sheet adds, so a name typed at once went nowhere and
// Return pressed "Cancel".
class FirstFocus : public QObject {
public:
    explicit FirstFocus(QDialog* sheet) : QObject(sheet), sheet_(sheet) { sheet->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != sheet_) return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            pending_ = true;
            place();
            // The sheet's own show may hide the field again (its content goes on loading), and the
            // dialog then hands the focus on to "Cancel": once the show is over, the focus is
            // placed again unless it is in a field.
            QTimer::singleShot(0, this, [this] {
                if (!isInField(sheet_->focusWidget())) {
                    pending_ = true;
                    place();
                }
            });
        } else if (event->type() == QEvent::LayoutRequest && pending_ && shown_ && sheet_->isVisible()) {
            // Fields that showed after the sheet (its choices arrived).
            place();
        }
        return false;
    }

private:
    // A field a user reaches with Tab, standing in the sheet now; buttons and labels are none.
    bool isField(const QWidget* widget) const {
        if (!widget || widget == sheet_ || widget->isWindow() || widget->focusProxy()) return false;
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || !widget->isVisibleTo(sheet_)) return false;
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QScrollArea*>(widget)) return false;
        if (qobject_cast<const QAbstractButton*>(widget))
            return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
        return true;
    }

    bool isInField(const QWidget* focused) const { return focused && focused != sheet_ && isField(focused); }

    void place() {
        if (isInField(sheet_->focusWidget())) {
            pending_ = false;  // the user (or the sheet) chose a field already
            return;
        }
        QWidget* first = nullptr;
        for (QWidget* widget : widgetsInVisualOrder(sheet_)) {
            if (!isField(widget)) continue;
            if (takesText(widget)) {
                first = widget;
                break;
            }
            if (!first) first = widget;
        }
        if (!first) return;  // the fields are still to come
        pending_ = false;
        // As a dialog gives its first focus: a text already in the field is selected, so typing
        // replaces it.
        first->setFocus(Qt::TabFocusReason);
    }

    QDialog* sheet_;
    bool shown_ = false;
    bool pending_ = false;
};

// The rules every sheet follows, kept by an object the sheet owns:
// - form labels stand kFormLabelGap before their fields and rows kFormRowGap apart, in every form
//   of the sheet;
// - a sheet with an editor (a text editor, a table) is as high as it asked for, or as its screen
//   allows when that is less, and gives the editor the spare height (and is never lower than its
//   rows need); so is a sheet whose editor is still loading; a sheet without one is as high as its
//   content, whatever fixed height it asked for;
// - every field a user can reach that has no name of its own gets one (nameUnnamedFields);
// - a failure the sheet shows is not shown a second time by the banner of the view model it
//   follows (followBusyOf), behind the sheet.
constexpr int kFormLabelGap = 12;
constexpr int kFormRowGap = 10;

class SheetRules : public QObject {
public:
    explicit SheetRules(FormSheet* sheet) : QObject(sheet), sheet_(sheet) {
        setObjectName(QString::fromLatin1(kObjectName));
        sheet->installEventFilter(this);
    }

    static constexpr const char* kObjectName = "sheetRules";
    static SheetRules* of(FormSheet* sheet) {
        return static_cast<SheetRules*>(
            sheet->findChild<QObject*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly));
    }

    QPointer<ListViewModelBase> followed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != sheet_) return false;
        // At the first show, and when rows show, hide or are added later.
        if (event->type() == QEvent::Show || (event->type() == QEvent::LayoutRequest && sheet_->isVisible())) {
            spaceForms();
            nameFields();
            fitToContent();
        }
        return false;
    }

private:
    // The forms a sheet builds itself (in a group box, in a section) keep the same spacing.
    void spaceForms() {
        for (QFormLayout* form : sheet_->findChildren<QFormLayout*>()) {
            if (form->horizontalSpacing() < kFormLabelGap) form->setHorizontalSpacing(kFormLabelGap);
            if (form->verticalSpacing() < kFormRowGap) form->setVerticalSpacing(kFormRowGap);
        }
    }

    void nameFields() { nameUnnamedFields(sheet_); }

    void fitToContent() {
        // A sheet that sizes itself shows at its content's height anyway.
        if (fitting_ || !sheet_->layout() || sheet_->minimumHeight() != sheet_->maximumHeight()) return;
        // The height the sheet asked for: its fixed height, unless that is the one fitted here last
        // (a sheet that asks anew, for a section it shows, asks for another).
        if (sheet_->minimumHeight() != fitted_) asked_ = sheet_->minimumHeight();
        bool hasEditor = false;
        bool editorToCome = false;
        bool placeholderShown = false;
        for (QWidget* widget : sheet_->findChildren<QWidget*>()) {
            if (qobject_cast<LoadingView*>(widget) && widget->isVisibleTo(sheet_)) placeholderShown = true;
            if (!qobject_cast<QAbstractScrollArea*>(widget)) continue;
            const bool grows = widget->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
            if (!grows || widget->maximumHeight() <= widget->minimumHeight()) continue;
            if (widget->isVisibleTo(sheet_)) hasEditor = true;
            else editorToCome = true;
        }
        // An editor whose content is still loading (a placeholder stands in its place) gets the
        // height it will have, so the sheet neither opens at the placeholder's height nor stays
        // there once the content shows.
        if (editorToCome && placeholderShown) hasEditor = true;
        fitting_ = true;
        QLayout* layout = sheet_->layout();
        layout->activate();
        int height = 0;
        if (hasEditor) {
            height = std::min(asked_, availableHeight());
            height = std::max(height, layout->totalMinimumSize().height());
        } else {
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(sheet_->width())
                                                 : layout->totalSizeHint().height();
        }
        if (height != sheet_->height()) sheet_->setFixedHeight(height);
        fitted_ = height;
        fitting_ = false;
    }

    // The height a sheet may take on its screen, its window frame left out.
    int availableHeight() const {
        QScreen* screen = sheet_->screen();
        if (!screen) return std::numeric_limits<int>::max();
        const int frame = sheet_->isVisible() ? sheet_->frameGeometry().height() - sheet_->height() : 0;
        return screen->availableGeometry().height() - std::max(frame, 0);
    }

    FormSheet* sheet_;
    bool fitting_ = false;
    int asked_ = 0;
    int fitted_ = -1;
};

void showSheetFailure(FormSheet* sheet, const QString& error) {
    sheet->setErrorText(error);
    SheetRules* rules = SheetRules::of(sheet);
    if (rules && rules->followed && rules->followed->errorMessage() == error)
        rules->followed->setErrorMessage(std::nullopt);
}

}  // namespace

bool takesText(const QWidget* widget) {
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) return true;
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        // A number field whose text is read-only is stepped with its arrows alone.
        const auto* text = spin->findChild<const QLineEdit*>();
        return !spin->isReadOnly() && (!text || !text->isReadOnly());
    }
    return false;
}

void giveFirstFocusToFields(QDialog* sheet) {
    if (sheet) new FirstFocus(sheet);
}

QHBoxLayout* addSheetHeader(QVBoxLayout* column, QLabel* title) {
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    title->setTextFormat(Qt::PlainText);
    title->setFont(headlineFont());
    header->addWidget(title);
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(horizontalDivider());
    return header;
}

std::optional<qint64> wholeNumber(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const qsizetype start = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    }
    bool ok = false;
    // toLongLong takes a leading "+" and "-" and fails beyond 64 bits.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QLabel* fieldProblemLabel(const QString& objectName) {
    QLabel* label = plainLabel(QString());
    label->setObjectName(objectName);
    label->setWordWrap(true);
    setTextColor(label, systemColor(SystemColor::red));
    label->hide();
    return label;
}

QLabel* sheetValueLabel(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setFont(monospacedFont());
    setSecondaryText(label);
    return label;
}

void refillSelectPicker(QComboBox* picker, const QList<QPair<QString, QString>>& choices) {
    const QString chosen = picker->currentIndex() >= 0 ? picker->currentData().toString() : QString();
    picker->blockSignals(true);
    picker->clear();
    picker->addItem(QStringLiteral("\u2014 Select \u2014"), QString());
    for (const auto& [label, value] : choices) picker->addItem(label, value);
    const int index = picker->findData(chosen);
    picker->setCurrentIndex(index >= 0 ? index : 0);
    picker->blockSignals(false);
}

FormSheet::FormSheet(const QString& title, const QString& defaultButtonTitle, QWidget* parent)
    : QDialog(parent),
      title_(new QLabel(title)),
      buttons_(new QHBoxLayout),
      content_(new QVBoxLayout),
      form_(new QFormLayout),
      errorRow_(new ErrorRow),
      errorLabel_(new ElidedLabel(3)),
      spinner_(new BusyIndicator(16)),
      cancel_(new QPushButton(QStringLiteral("Cancel"))),
      default_(new QPushButton(defaultButtonTitle)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(title);
    setObjectName(QStringLiteral("formSheet"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    addSheetHeader(column, title_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(kFormRowGap);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set, not inherited: the column around the body has no spacing, so a form left to inherit
    // it would put its labels against their fields.
    form_->setHorizontalSpacing(kFormLabelGap);
    form_->setVerticalSpacing(kFormRowGap);
    content_->setSpacing(kFormRowGap);
    body->addLayout(form_);
    body->addLayout(content_);
    column->addLayout(body, 1);

    auto* errorLayout = new QHBoxLayout(errorRow_);
    errorLayout->setContentsMargins(16, 6, 16, 6);
    auto* errorIcon = new QLabel;
    errorIcon->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), systemColor(SystemColor::red))
                             .pixmap(QSize(14, 14)));
    errorLayout->addWidget(errorIcon, 0, Qt::AlignTop);
    errorLabel_->setFont(captionFont());
    errorLabel_->setObjectName(QStringLiteral("sheetErrorLabel"));
    setTextColor(errorLabel_, systemColor(SystemColor::red));
    errorLayout->addWidget(errorLabel_, 1);
    errorRow_->hide();
    column->addWidget(errorRow_);

    column->addWidget(horizontalDivider());
    QHBoxLayout* buttons = buttons_;
    buttons->setContentsMargins(16, 10, 16, 10);
    cancel_->setAutoDefault(false);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    spinner_->hide();
    buttons->addWidget(spinner_);
    default_->setDefault(true);
    default_->setObjectName(QStringLiteral("defaultButton"));
    buttons->addWidget(default_);
    column->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(default_, &QPushButton::clicked, this, [this] {
        if (default_->isEnabled()) emit submitted();
    });
    // Ctrl+Return presses the default button from anywhere in the sheet, also where Return is a
    // field's own (a text editor's new line, a row editor's next cell).
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* submit = new QShortcut(keys, this);
        submit->setContext(Qt::WindowShortcut);
        connect(submit, &QShortcut::activated, this, [this] {
            if (default_->isEnabled() && default_->isVisible()) default_->click();
        });
    }
    new SheetRules(this);
    giveFirstFocusToFields(this);
    refreshBusyState();
}

QString FormSheet::title() const {
    return title_->text();
}

void FormSheet::setTitle(const QString& title) {
    title_->setText(title);
    setWindowTitle(title);
}

void FormSheet::setValidator(std::function<bool()> validator) {
    validator_ = std::move(validator);
    refreshDefaultButton();
}

void FormSheet::revalidate() {
    refreshDefaultButton();
}

void FormSheet::watch(QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input)) {
        connect(line, &QLineEdit::textChanged, this, &FormSheet::revalidate);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(input)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &FormSheet::revalidate);
    } else if (auto* rich = qobject_cast<QTextEdit*>(input)) {
        connect(rich, &QTextEdit::textChanged, this, &FormSheet::revalidate);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        connect(combo, &QComboBox::currentIndexChanged, this, &FormSheet::revalidate);
        connect(combo, &QComboBox::currentTextChanged, this, &FormSheet::revalidate);
    } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
        connect(button, &QAbstractButton::toggled, this, &FormSheet::revalidate);
    } else if (auto* spin = qobject_cast<QSpinBox*>(input)) {
        connect(spin, &QSpinBox::valueChanged, this, &FormSheet::revalidate);
    } else if (auto* stepper = qobject_cast<StepperField*>(input)) {
        connect(stepper, &StepperField::valueChanged, this, &FormSheet::revalidate);
    }
}

bool FormSheet::isInputValid() const {
    return !validator_ || validator_();
}

void FormSheet::setSubmitBlocked(bool blocked) {
    blocked_ = blocked;
    refreshDefaultButton();
}

void FormSheet::setErrorText(const std::optional<QString>& text) {
    showsInputProblem_ = false;
    errorLabel_->setText(text.value_or(QString()));
    errorRow_->setVisible(text.has_value());
}

void FormSheet::setInputProblem(const std::optional<QString>& problem) {
    if (!problem && !showsInputProblem_) return;
    setErrorText(problem);
    showsInputProblem_ = problem.has_value();
}

std::optional<QString> FormSheet::errorText() const {
    if (errorRow_->isHidden()) return std::nullopt;
    return errorLabel_->text();
}

void FormSheet::setBusy(bool busy) {
    busy_ = busy;
    refreshBusyState();
}

void FormSheet::followBusyOf(ListViewModelBase* viewModel) {
    if (!viewModel) return;
    if (SheetRules* rules = SheetRules::of(this)) rules->followed = viewModel;
    connect(viewModel, &ListViewModelBase::isPerformingActionChanged, this,
            [this, viewModel] { setBusy(viewModel->isPerformingAction()); });
    setBusy(viewModel->isPerformingAction());
}

void FormSheet::finishSubmission(const std::optional<QString>& error) {
    setBusy(false);
    if (error) {
        showSheetFailure(this, *error);
    } else {
        setErrorText(std::nullopt);
        accept();
    }
}

void FormSheet::runOperation(const std::function<void(OperationDone done)>& start) {
    runOperation(start, [this] { accept(); });
}

void FormSheet::runOperation(const std::function<void(OperationDone done)>& start, std::function<void()> onSuccess) {
    if (operationRunning_) return;
    operationRunning_ = true;
    // A new attempt first hides the failure of the one before.
    setErrorText(std::nullopt);
    refreshBusyState();
    QPointer<FormSheet> self(this);
    start([self, onSuccess = std::move(onSuccess)](const std::optional<QString>& error) {
        if (!self || !self->operationRunning_) return;
        self->operationRunning_ = false;
        if (!error) {
            self->refreshBusyState();
            if (onSuccess) onSuccess();
            return;
        }
        showSheetFailure(self, *error);
        self->refreshBusyState();
    });
}

void FormSheet::setCancelBlockedWhileRunning(bool blocked) {
    cancelBlockedWhileRunning_ = blocked;
    refreshBusyState();
}

void FormSheet::reject() {
    if (isCancelBlocked()) return;
    QDialog::reject();
}

void FormSheet::closeEvent(QCloseEvent* event) {
    if (isCancelBlocked()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FormSheet::runAndClose(const std::function<void()>& start) {
    start();
    accept();
}

void FormSheet::addButtonRowWidget(QWidget* widget) {
    buttons_->insertWidget(buttons_->indexOf(default_), widget);
}

void FormSheet::setReturnSubmits(bool submits) {
    default_->setDefault(submits);
    default_->setAutoDefault(submits);
}

void FormSheet::refreshBusyState() {
    const bool busy = isBusy();
    spinner_->setVisible(busy);
    cancel_->setEnabled(!isCancelBlocked());
    refreshDefaultButton();
    if (busy == shownBusy_) return;
    shownBusy_ = busy;
    emit busyChanged(busy);
}

void FormSheet::refreshDefaultButton() {
    default_->setEnabled(!isBusy() && !blocked_ && isInputValid());
}

}  // namespace pelko

#include "moc_FormSheet.cpp"
