#include "Pelko/views/lambda/InvokeFunctionSheet.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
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

// A read-only plain-text view for an invocation's output, wrapped at its width.
QPlainTextEdit* outputView(int maximumHeight) {
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    view->setFont(monospacedFont(0.85));
    view->setMaximumHeight(maximumHeight);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return view;
}

// The text as the output views take it: a line longer than kDisplayLineLength is cut into lines of
// that length. The view lays text out a line at a time, and one line of several megabytes (a
// minified JSON response) would hold the window for seconds; cut, it shows at once, wrapped at the
// view's width as it would be anyway.
constexpr qsizetype kDisplayLineLength = 2000;

QString displayText(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / kDisplayLineLength + 1);
    qsizetype lineLength = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            lineLength = 0;
        } else if (lineLength == kDisplayLineLength) {
            out += QLatin1Char('\n');
            lineLength = 1;
        } else {
            ++lineLength;
        }
        out += c;
    }
    return out;
}

QWidget* outputBlock(const QString& title, QPlainTextEdit* view) {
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
      editor_(new QPlainTextEdit),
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
    editor_->setTabChangesFocus(true);
    editor_->setPlainText(QStringLiteral("{}"));
    contentLayout()->addWidget(editor_, 1);

    responseBlock_ = outputBlock(QStringLiteral("Response"), response_);
    logsBlock_ = outputBlock(QStringLiteral("Logs"), logs_);
    contentLayout()->addWidget(responseBlock_);
    contentLayout()->addWidget(logsBlock_);

    connect(editor_, &QPlainTextEdit::textChanged, this, &InvokeFunctionSheet::refreshValidity);
    connect(format_, &QToolButton::clicked, this, &InvokeFunctionSheet::formatJSON);
    connect(this, &FormSheet::submitted, this, &InvokeFunctionSheet::invoke);
    connect(vm_, &LambdaViewModel::contextChanged, this, &InvokeFunctionSheet::reject);
    refreshValidity();
}

QString InvokeFunctionSheet::payload() const { return editor_->toPlainText(); }

void InvokeFunctionSheet::setPayload(const QString& text) { editor_->setPlainText(text); }

bool InvokeFunctionSheet::isValidJSON() const { return pelko::isValidJSON(utf8(payload().trimmed())); }

void InvokeFunctionSheet::formatJSON() {
    if (const auto formatted = pelko::formatJSON(utf8(payload().trimmed()))) setPayload(qs(*formatted));
}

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

void InvokeFunctionSheet::invoke() {
    clearOutput();
    // Sent exactly as typed: the service decides whether a blank payload is sent at all.
    const QString name = qs(function_.functionName);
    const QString typed = payload();
    QPointer<InvokeFunctionSheet> self(this);
    runOperation(
        [this, self, name, typed](OperationDone done) {
            vm_->invokeFunction(name, typed, [self, done](AsyncResult<LambdaViewModel::Invocation> result) {
                if (self && result.ok()) self->showOutput(result.value().result, result.value().logs);
                done(failureText(result));
            });
        },
        [] {});
}

void InvokeFunctionSheet::showOutput(const QString& response, const QString& logs) {
    response_->setPlainText(displayText(response));
    responseBlock_->show();
    logs_->setPlainText(displayText(logs));
    logsBlock_->setVisible(!logs.isEmpty());
}

void InvokeFunctionSheet::clearOutput() {
    response_->clear();
    logs_->clear();
    responseBlock_->hide();
    logsBlock_->hide();
}

}  // namespace pelko
