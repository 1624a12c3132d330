/*
 * Lets the user edit a JSON payload, send it to one Lambda function and read the response and logs
 * in the same sheet. Each edit reruns refreshValidity, which sets the badge and the "Format"
 * button but does not hold back submitting. Submitting goes through FormSheet's `submitted` signal
 * to invoke, which clears the earlier output, starts the call through the view model and fills the
 * output blocks when it succeeds. The function is copied at construction, so the sheet keeps its
 * target when the selection elsewhere moves on.
 */
#include "Pelko/views/lambda/InvokeFunctionSheet.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/lambda/LambdaSheetRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// A read-only view for an invocation's output (up to 6 MB, often one line of minified JSON),
// wrapped at its width; the frame's bounded view takes it in steps, its long lines cut.
BoundedTextView* outputView(int maximumHeight) {
    auto* view = new BoundedTextView;
    view->setFont(monospacedFont(0.85));
    view->setMaximumHeight(maximumHeight);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return view;
}

// The block starts hidden and owns the view through its layout, so showing or hiding the block
// takes title and text together.
QWidget* outputBlock(const QString& title, BoundedTextView* view) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);
    column->addWidget(secondaryText(title));
    column->addWidget(view);
    block->hide();
    return block;
}

}  // namespace

InvokeFunctionSheet::InvokeFunctionSheet(const LambdaFunction& function, LambdaViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Invoke Function"), QStringLiteral("Invoke"), parent),
      function_(function),
      vm_(viewModel),
      editor_(new LargeTextEditor),
      validityIcon_(new QLabel),
      validity_(plainLabel()),
      format_(new QToolButton),
      response_(outputView(120)),
      logs_(outputView(100)) {
    setObjectName(QStringLiteral("invokeFunctionSheet"));
    setFixedSize(600, 650);

    QFormLayout* form = formLayout();
    addFunctionRows(form, function);

    // The payload.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    header->setSpacing(4);
    header->addWidget(secondaryText(QStringLiteral("JSON Payload")));
    header->addStretch(1);
    header->addWidget(validityIcon_);
    header->addWidget(validity_);
    format_->setText(QStringLiteral("Format"));
    format_->setIcon(pelkoIcon(QStringLiteral("text.alignleft")));
    format_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    format_->setAutoRaise(true);
    header->addWidget(format_);
    contentLayout()->addLayout(header);
    editor_->setObjectName(QStringLiteral("payloadEditor"));
    editor_->setFont(monospacedFont());
    // Tab moves the focus on instead of typing a tab character, so the keyboard can leave the
    // editor.
    editor_->setTabChangesFocus(true);
    editor_->setLargeText(QStringLiteral("{}"));
    // The stretch gives the editor the height left over in the fixed 650 pixels; the output views
    // are capped at 120 and 100, so the editor shrinks when they appear.
    contentLayout()->addWidget(editor_, 1);

    responseBlock_ = outputBlock(QStringLiteral("Response"), response_);
    logsBlock_ = outputBlock(QStringLiteral("Logs"), logs_);
    contentLayout()->addWidget(responseBlock_);
    contentLayout()->addWidget(logsBlock_);

    connect(editor_, &QPlainTextEdit::textChanged, this, &InvokeFunctionSheet::refreshValidity);
    connect(format_, &QToolButton::clicked, this, &InvokeFunctionSheet::formatJSON);
    connect(this, &FormSheet::submitted, this, &InvokeFunctionSheet::invoke);
    // The function belongs to the old profile or region, so a call sent after the change would go
    // to the wrong place.
    if (vm_) connect(vm_, &LambdaViewModel::contextChanged, this, &InvokeFunctionSheet::reject);
    // The starting "{}" was set before textChanged was connected, so the badge and the "Format"
    // button need this first pass.
    refreshValidity();
}

QString InvokeFunctionSheet::payload() const { return editor_->largeText(); }

void InvokeFunctionSheet::setPayload(const QString& text) { editor_->setLargeText(text); }

// Only the check trims: a payload of " {} " is tested as "{}" but still sent with its spaces. The
// `pelko::` qualifier reaches the free function, which this method's own name would otherwise
// hide.
bool InvokeFunctionSheet::isValidJSON() const { return pelko::isValidJSON(utf8(payload().trimmed())); }

// Works on the trimmed text, so formatting also drops white space around the payload. When
// printJSON returns no value the editor keeps its text.
void InvokeFunctionSheet::formatJSON() {
    if (const auto formatted = printJSON(utf8(payload().trimmed()), JsonPrintLimits{.escapeSlashes = true})) setPayload(qs(*formatted));
}

// Blank text is neither "Valid" nor "Invalid": the badge disappears, yet "Format" is still
// disabled because blank text is not valid JSON. The text and colour left in the hidden badge do
// no harm, as both are set again before it next shows.
void InvokeFunctionSheet::refreshValidity() {
    const bool valid = isValidJSON();
    const bool blank = payload().trimmed().isEmpty();
    validity_->setVisible(!blank);
    validityIcon_->setVisible(!blank);
    if (!blank) {
        const QColor color = systemColor(valid ? SystemColor::green : SystemColor::red);
        validity_->setText(valid ? QStringLiteral("Valid") : QStringLiteral("Invalid"));
        QPalette palette = validity_->palette();
        palette.setColor(QPalette::WindowText, color);
        validity_->setPalette(palette);
        const QIcon icon = pelkoIcon(valid ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill"), color);
        validityIcon_->setPixmap(icon.pixmap(12, 12));
    }
    format_->setEnabled(valid);
}

// Name and payload are read before the operation starts, so the request carries the text as it
// stood at submission.
void InvokeFunctionSheet::invoke() {
    if (!vm_) return;
    clearOutput();
    // Sent exactly as typed: the service decides whether a blank payload is sent at all.
    const QString name = qs(function_.functionName);
    const QString typed = payload();
    QPointer<InvokeFunctionSheet> self(this);
    // The empty second function takes the place of closing: LambdaConfigSheet passes none and
    // closes on success, while this sheet stays open for another invocation.
    runOperation(
        [this, self, name, typed](OperationDone done) {
            vm_->invokeFunction(name, typed, [self, done](AsyncResult<LambdaViewModel::Invocation> result) {
                // The reply may arrive after the sheet is destroyed, so the output is shown only
                // while `self` is set. The value is read only from a successful result; `done` is
                // called either way.
                if (self && result.ok()) self->showOutput(result.value().result, result.value().logs);
                done(failureText(result));
            });
        },
        [] {});
}

// A successful call shows the response block even when the response is empty, whereas empty logs
// leave their block hidden.
void InvokeFunctionSheet::showOutput(const QString& response, const QString& logs) {
    response_->showText(response);
    responseBlock_->show();
    logs_->showText(logs);
    logsBlock_->setVisible(!logs.isEmpty());
}

// Runs before each invocation, so a failure is not shown beside the output of an earlier success.
void InvokeFunctionSheet::clearOutput() {
    response_->showText(QString());
    logs_->showText(QString());
    responseBlock_->hide();
    logsBlock_->hide();
}

}  // namespace pelko

#include "moc_InvokeFunctionSheet.cpp"
