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
//
// Each value is held with the version AWS gave it (a secret's VersionId, a parameter's Version), so
// a save can first check that the stored value has not moved on since it was read (someone rotated
// the password meanwhile) and refuse rather than write an edit of the old value over the new one:
//
//   auto save = value_.checkedSave(name, text, inContext(service_),
//                                  [=](const auto& service) { return readNow(*service, name); },
//                                  [=](const auto& service) { return write(*service, name, text); }, std::move(done));
//   performAction(std::move(save.work), std::move(save.done), std::move(save.afterSuccess));
//
// A refusal shows the newer value; a save that worked shows the value saved, with its new version.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace pelko {

// A stored value's text and the version AWS gave it.
struct VersionedText {
    QString text;
    QString version;
};

// A save refused because the stored value moved on after it was read: `current` is what is stored
// now. Its text (what() and the sheet's error line) never holds the value.
class StoredValueChanged : public std::runtime_error {
public:
    explicit StoredValueChanged(VersionedText current);
    VersionedText current;
};

// The refused save's newer value, when `error` is a StoredValueChanged.
std::optional<VersionedText> changedStoredValue(const std::exception_ptr& error);

// The three parts of a checked save, for the owner's performAction.
struct CheckedSave {
    std::function<void()> work;
    ListViewModelBase::ActionDone<void> done;
    ListViewModelBase::FollowUp afterSuccess;
};

class RevealedValue : public QObject {
    Q_OBJECT
public:
    explicit RevealedValue(ListViewModelBase* owner);

    // The value of the selected row; none while hidden or while another row is selected.
    std::optional<QString> value() const;
    bool isLoading() const { return fetch_.isLoading(); }

    // The version of the value held for row `id`; none when no value of `id` is held.
    std::optional<QString> versionOf(const QString& id) const;

    // Reads the value of row `id` with `work` (off the main thread; it returns a VersionedText).
    template <typename Work>
    void reveal(const QString& id, Work work) {
        fetch_.fetch([id, work = std::move(work)]() mutable {
            VersionedText read = work();
            return Held{id, std::move(read.text), std::move(read.version)};
        });
    }
    // Forgets the value and drops the reads in flight.
    void hide();
    // A value just saved for row `id`, or found stored by a refused save: it replaces the shown
    // one while `id` is still selected.
    void storeSaved(const QString& id, const VersionedText& value);

    // A save of `text` for row `id` that checks first, when a value of `id` is held, that `read`
    // (the value stored now, as a VersionedText) still has the held version, and otherwise throws
    // StoredValueChanged; then `write` stores `text` and returns its new version. Both run on the
    // worker, on the one service `bind` (inContext) gives. `done` gets the outcome.
    template <typename Bind, typename Read, typename Write>
    CheckedSave checkedSave(const QString& id, const QString& text, Bind bind, Read read, Write write,
                            ListViewModelBase::ActionDone<void> done) {
        auto saved = std::make_shared<QString>();
        CheckedSave save;
        save.work = [base = versionOf(id), bind = std::move(bind), read = std::move(read), write = std::move(write),
                     saved]() mutable {
            const auto service = bind();
            if (base) {
                VersionedText current = read(service);
                if (current.version != *base) throw StoredValueChanged(std::move(current));
            }
            *saved = write(service);
        };
        save.done = [this, id, done = std::move(done)](AsyncResult<void> result) {
            if (const auto current = changedStoredValue(result.error())) storeSaved(id, *current);
            if (done) done(std::move(result));
        };
        save.afterSuccess = [this, id, text, saved](ListViewModelBase::Finished finish) {
            storeSaved(id, {text, *saved});
            finish();
        };
        return save;
    }

signals:
    // The value or the loading state changed.
    void changed();

private:
    struct Held {
        QString id;
        std::optional<QString> text;
        QString version;
    };

    ListViewModelBase* owner_;
    SideFetch<Held> fetch_;
};

// A view model whose selected row has a stored value read only on request (a secret, a
// parameter): what the value panel under its list asks of it.
class StoredValueSource {
public:
    // Reads the selected row's value; nothing without a selection.
    virtual void revealSelectedValue() = 0;
    // Forgets the value and drops the reads in flight.
    virtual void hideValue() = 0;
    virtual const RevealedValue& revealedValue() const = 0;

protected:
    ~StoredValueSource() = default;
};

}  // namespace pelko
