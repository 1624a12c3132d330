#pragma once
// The stored value of the selected row (a secret string, a parameter value), read only when the
// user asks and held only while it belongs on screen:
//
//   RevealedValue value_{this};
//   value_.reveal(name, [service = inContext(service_), name] { return qs(service()->getSecretValue(utf8(name))); });
//   value_.value();                 // the text while `name` is the selected row, else none
//
// Only the newest read lands, and only for the row it was read for: a change of selection, of
// profile or region, or the row leaving the list forgets the value and drops every read in flight,
// so the value of one resource never shows (or is saved) under another, and a value leaves memory
// as soon as it is no longer shown. A failed read puts its text in the owner's banner and keeps
// what was shown. The value is never written to a log, an error text or a file.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace pelko {

class RevealedValue : public QObject {
    Q_OBJECT
public:
    explicit RevealedValue(ListViewModelBase* owner);

    // The value of the selected row; none while hidden or while another row is selected.
    std::optional<QString> value() const;
    bool isLoading() const { return fetch_.isLoading(); }

    // Reads the value of row `id` with `work` (off the main thread; it returns the text).
    template <typename Work>
    void reveal(const QString& id, Work work) {
        fetch_.fetch([id, work = std::move(work)]() mutable { return Held{id, work()}; });
    }
    // Forgets the value and drops the reads in flight.
    void hide();
    // A value just saved for row `id`: it replaces the shown one while `id` is still selected.
    void storeSaved(const QString& id, const QString& text);

signals:
    // The value or the loading state changed.
    void changed();

private:
    struct Held {
        QString id;
        std::optional<QString> text;
    };

    ListViewModelBase* owner_;
    SideFetch<Held> fetch_;
};

}  // namespace pelko
