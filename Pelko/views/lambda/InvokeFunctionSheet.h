#pragma once
// "Invoke Function": a JSON payload typed in a monospaced editor (starting as "{}") with a live
// "Valid" / "Invalid" badge and "Format" (pretty-printed, keys sorted, "/" written "\/"), and
// "Invoke", which sends the payload exactly as typed (no-break spaces and all: the editor is a
// LargeTextEditor), valid or not, and keeps the sheet open for the next invocation. The sheet opens empty and shows only the outcome of its own invocations: the
// response (after its status line) and the log tail in plain-text views that scroll, or the error.
// A change of profile or region closes it.

#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLabel;
class QToolButton;

namespace pelko {

class LambdaViewModel;

class InvokeFunctionSheet : public FormSheet {
    Q_OBJECT
public:
    InvokeFunctionSheet(const LambdaFunction& function, LambdaViewModel* viewModel, QWidget* parent = nullptr);

    QString payload() const;
    void setPayload(const QString& text);
    // The payload, trimmed, is JSON whose top level is an object or an array.
    bool isValidJSON() const;
    // Replaces the payload by its pretty-printed form when it is valid; otherwise nothing changes.
    void formatJSON();

    LargeTextEditor* payloadEditor() const { return editor_; }
    // "Valid", "Invalid", or hidden for a blank payload.
    QLabel* validityLabel() const { return validity_; }
    QToolButton* formatButton() const { return format_; }
    QWidget* responseBlock() const { return responseBlock_; }
    BoundedTextView* responseView() const { return response_; }
    QWidget* logsBlock() const { return logsBlock_; }
    BoundedTextView* logsView() const { return logs_; }

private:
    void invoke();
    void refreshValidity();
    void showOutput(const QString& response, const QString& logs);
    void clearOutput();

    LambdaFunction function_;
    QPointer<LambdaViewModel> vm_;
    LargeTextEditor* editor_;
    QLabel* validityIcon_;
    QLabel* validity_;
    QToolButton* format_;
    QWidget* responseBlock_;
    BoundedTextView* response_;
    QWidget* logsBlock_;
    BoundedTextView* logs_;
};

}  // namespace pelko
