#pragma once
// A picker of a filter bar: "All ..." (no filter), a separator, then the choices the loaded rows
// offer, read from a shared list the screen already holds (FilterPickerModel) rather than copied
// into the combo box item by item. A list of 100,000 choices (an account whose instances each have
// a network of their own) is offered by one model reset, looked up by a binary search when sorted,
// searched in place for the keys typed into the picker, and measured neither for the picker's size
// nor for its pop-up's rows.
//
// A value no choice holds (the rows that had it are gone) stays listed after the choices while it
// is the current one, so the picker always shows what filters the table.
//
//   auto* vpcs = new FilterPicker(QStringLiteral("All VPCs"), 20, bar);
//   vpcs->setChoices(std::make_shared<SortedTextChoices>(sharedVector), vm->filterVpcId());
//   vpcs->setCurrentValue(vm->filterVpcId());   // a change of the filter alone

#include "Pelko/models/InternedText.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pelko {

// What a picker offers: each choice's label and the value it filters by.
class PickerChoices {
public:
    virtual ~PickerChoices() = default;
    virtual int count() const = 0;
    virtual QString label(int index) const = 0;
    virtual QString value(int index) const = 0;
    // The index of the choice whose value is `value`, or -1. Compares every choice unless the
    // choices know better.
    virtual int indexOf(const QString& value) const;
    // True when `other` offers the very same choices (then a picker keeps its rows as they are);
    // false when that is not cheap to tell.
    virtual bool sameAs(const PickerChoices& other) const { return &other == this; }
    // The first index in [from, to) whose label starts with `prefix` (as QString::startsWith
    // tells), or -1: what a keystroke in the picker looks for.
    virtual int findLabelStartingWith(const QString& prefix, Qt::CaseSensitivity cs, int from, int to) const;
};

// A few choices given as (label, value) pairs.
class ListedChoices final : public PickerChoices {
public:
    explicit ListedChoices(QList<QPair<QString, QString>> choices) : choices_(std::move(choices)) {}
    int count() const override { return static_cast<int>(choices_.size()); }
    QString label(int index) const override { return choices_[index].first; }
    QString value(int index) const override { return choices_[index].second; }

private:
    QList<QPair<QString, QString>> choices_;
};

// Texts in code-point order (UTF-8 byte order), each its own label and value, read in place from a
// vector someone else keeps (held through `texts`, which may alias the object that owns it).
class SortedTextChoices final : public PickerChoices {
public:
    explicit SortedTextChoices(std::shared_ptr<const std::vector<InternedText>> texts) : texts_(std::move(texts)) {}
    int count() const override { return static_cast<int>(texts_->size()); }
    QString label(int index) const override { return value(index); }
    QString value(int index) const override;
    int indexOf(const QString& value) const override;
    // The same texts in the same order: one pointer comparison per text.
    bool sameAs(const PickerChoices& other) const override;
    // Compares the UTF-8 bytes in place where the prefix and the text's start are ASCII.
    int findLabelStartingWith(const QString& prefix, Qt::CaseSensitivity cs, int from, int to) const override;

private:
    std::shared_ptr<const std::vector<InternedText>> texts_;
};

// The rows of a FilterPicker: the "All ..." row (no value), the separator (neither enabled nor
// selectable), the choices, and the current value when no choice has it. The choices' values are
// the rows' Qt::UserRole data, as QComboBox::currentData reads them.
class FilterPickerModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kFirstChoiceRow = 2;

    explicit FilterPickerModel(QString allText, QObject* parent = nullptr);

    // Offers `choices` (one reset, none when they are the same as offered), listing `current`
    // after them when none of them has it.
    void setChoices(std::shared_ptr<const PickerChoices> choices, const std::optional<QString>& current);
    // The same choices; only the row of a value no choice has follows `current` (one row inserted,
    // removed or changed).
    void setCurrent(const std::optional<QString>& current);

    // The row that offers `value` (the "All ..." row for none), or -1 when it is not listed.
    int rowOf(const std::optional<QString>& value) const;
    // The value a row filters by; none for the "All ..." row and the separator.
    std::optional<QString> valueAt(int row) const;
    const PickerChoices* choices() const { return choices_.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A keystroke in the picker (or its pop-up) looks for the next row whose text starts with the
    // keys typed: that search goes through the choices in place, without a QVariant per row.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    int choiceCount() const { return choices_ ? choices_->count() : 0; }
    std::optional<QString> unlistedOf(const std::optional<QString>& current) const;

    QString allText_;
    std::shared_ptr<const PickerChoices> choices_;
    std::optional<QString> unlisted_;  // the current value when no choice has it
};

// A combo box over a FilterPickerModel. Its size comes from `minimumContentsLength` characters (not
// from measuring every choice) and its pop-up's rows all have the first row's height. It emits
// QComboBox::activated as any combo box does; currentValue() then tells what the user picked.
class FilterPicker : public QComboBox {
    Q_OBJECT
public:
    FilterPicker(const QString& allText, int minimumContentsLength, QWidget* parent = nullptr);

    // Offers `choices` with `current` picked (see FilterPickerModel::setChoices).
    void setChoices(std::shared_ptr<const PickerChoices> choices, const std::optional<QString>& current);
    // Picks `value` among the choices offered (listed after them when none has it).
    void setCurrentValue(const std::optional<QString>& value);
    // The value of the picked row; none for "All ...".
    std::optional<QString> currentValue() const;
    FilterPickerModel* choiceModel() const { return model_; }

    // Up to this many rows the pop-up may open over the picker as wide as its widest row, which a
    // style that opens it so (Fusion's) finds by measuring every row's text; a longer list opens
    // under the picker, as wide as it, showing maxVisibleItems() rows.
    static constexpr int kMeasuredRows = 1000;
    void showPopup() override;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    FilterPickerModel* model_;
    bool openingPopup_ = false;
};

}  // namespace pelko
