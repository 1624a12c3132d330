#include "Pelko/views/frame/FilterPicker.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/AccessibleRoles.h"

#include <QListView>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <string>

namespace pelko {

int PickerChoices::indexOf(const QString& value) const {
    for (int i = 0, n = count(); i < n; ++i) {
        if (this->value(i) == value) return i;
    }
    return -1;
}

int PickerChoices::findLabelStartingWith(const QString& prefix, Qt::CaseSensitivity cs, int from, int to) const {
    for (int i = from; i < to; ++i) {
        if (label(i).startsWith(prefix, cs)) return i;
    }
    return -1;
}

QString SortedTextChoices::value(int index) const {
    const InternedText& text = (*texts_)[static_cast<size_t>(index)];
    return text ? qs(*text) : QString();
}

int SortedTextChoices::indexOf(const QString& value) const {
    const std::string wanted = utf8(value);
    const auto at = std::lower_bound(texts_->begin(), texts_->end(), wanted, [](const InternedText& text, const std::string& v) {
        return (text ? std::string_view(*text) : std::string_view()) < v;
    });
    return at != texts_->end() && *at && **at == wanted ? static_cast<int>(at - texts_->begin()) : -1;
}

bool SortedTextChoices::sameAs(const PickerChoices& other) const {
    const auto* texts = dynamic_cast<const SortedTextChoices*>(&other);
    return texts && (texts->texts_ == texts_ || *texts->texts_ == *texts_);
}

int SortedTextChoices::findLabelStartingWith(const QString& prefix, Qt::CaseSensitivity cs, int from, int to) const {
    const auto ascii = [](unsigned char c) { return c < 0x80; };
    const std::string wanted = utf8(prefix);
    if (!std::all_of(wanted.begin(), wanted.end(), ascii)) return PickerChoices::findLabelStartingWith(prefix, cs, from, to);
    const auto fold = [cs](unsigned char c) { return cs == Qt::CaseInsensitive && c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (int i = from; i < to; ++i) {
        const InternedText& text = (*texts_)[static_cast<size_t>(i)];
        if (!text || text->size() < wanted.size()) {
            // The prefix is ASCII, a byte a character: a text of fewer bytes has fewer characters.
            continue;
        }
        const std::string_view head(text->data(), wanted.size());
        if (!std::all_of(head.begin(), head.end(), ascii)) {
            // A character beyond ASCII may fold to an ASCII one: as QString compares.
            if (qs(*text).startsWith(prefix, cs)) return i;
            continue;
        }
        if (std::equal(head.begin(), head.end(), wanted.begin(),
                       [&](char a, char b) { return fold(static_cast<unsigned char>(a)) == fold(static_cast<unsigned char>(b)); }))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// FilterPickerModel

FilterPickerModel::FilterPickerModel(QString allText, QObject* parent)
    : QAbstractListModel(parent), allText_(std::move(allText)) {}

std::optional<QString> FilterPickerModel::unlistedOf(const std::optional<QString>& current) const {
    if (!current || (choices_ && choices_->indexOf(*current) >= 0)) return std::nullopt;
    return current;
}

void FilterPickerModel::setChoices(std::shared_ptr<const PickerChoices> choices, const std::optional<QString>& current) {
    if (choices && choices_ && choices->sameAs(*choices_)) {
        // The rows stay (an open pop-up keeps its place); the new object is held from now on, so
        // that the one the old choices came from can go.
        choices_ = std::move(choices);
        setCurrent(current);
        return;
    }
    beginResetModel();
    choices_ = std::move(choices);
    unlisted_ = unlistedOf(current);
    endResetModel();
}

void FilterPickerModel::setCurrent(const std::optional<QString>& current) {
    const std::optional<QString> unlisted = unlistedOf(current);
    if (unlisted == unlisted_) return;
    const int row = kFirstChoiceRow + choiceCount();
    if (unlisted && unlisted_) {
        unlisted_ = unlisted;
        emit dataChanged(index(row), index(row));
    } else if (unlisted) {
        beginInsertRows({}, row, row);
        unlisted_ = unlisted;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        unlisted_.reset();
        endRemoveRows();
    }
}

int FilterPickerModel::rowOf(const std::optional<QString>& value) const {
    if (!value) return 0;
    if (choices_) {
        if (const int at = choices_->indexOf(*value); at >= 0) return kFirstChoiceRow + at;
    }
    return unlisted_ == value ? kFirstChoiceRow + choiceCount() : -1;
}

std::optional<QString> FilterPickerModel::valueAt(int row) const {
    const int choice = row - kFirstChoiceRow;
    if (choice < 0 || row >= rowCount()) return std::nullopt;
    if (choice < choiceCount()) return choices_->value(choice);
    return unlisted_;
}

int FilterPickerModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return kFirstChoiceRow + choiceCount() + (unlisted_ ? 1 : 0);
}

QVariant FilterPickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int row = index.row();
    if (row == 1) {
        // How QComboBox itself marks a separator: its delegates draw a line for this row.
        if (role == Qt::AccessibleDescriptionRole) return QStringLiteral("separator");
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (row == 0) return allText_;
        if (row - kFirstChoiceRow < choiceCount()) return choices_->label(row - kFirstChoiceRow);
        return *unlisted_;
    case Qt::UserRole:
        if (const auto value = valueAt(row)) return *value;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags FilterPickerModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() == 1) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QModelIndexList FilterPickerModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                         Qt::MatchFlags flags) const {
    const Qt::MatchFlags unsupported = Qt::MatchRecursive;
    if (role != Qt::DisplayRole || hits != 1 || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
        (flags & unsupported) || start.parent().isValid() || !start.isValid())
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString prefix = value.toString();
    const Qt::CaseSensitivity cs = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int unlistedRow = kFirstChoiceRow + choiceCount();
    // The rows [from, to) in order: "All ...", the separator (no text), the choices, the unlisted value.
    const auto find = [&](int from, int to) -> int {
        if (from == 0 && to > 0 && allText_.startsWith(prefix, cs)) return 0;
        if (from <= 1 && to > 1 && QString().startsWith(prefix, cs)) return 1;
        const int first = std::max(from, kFirstChoiceRow) - kFirstChoiceRow;
        const int last = std::min(to, unlistedRow) - kFirstChoiceRow;
        if (first < last) {
            if (const int at = choices_->findLabelStartingWith(prefix, cs, first, last); at >= 0) return kFirstChoiceRow + at;
        }
        if (unlisted_ && from <= unlistedRow && to > unlistedRow && unlisted_->startsWith(prefix, cs)) return unlistedRow;
        return -1;
    };
    const int rows = rowCount();
    int found = find(start.row(), rows);
    if (found < 0 && (flags & Qt::MatchWrap)) found = find(0, start.row());
    if (found < 0) return {};
    return {index(found)};
}

// ---------------------------------------------------------------------------------------------
// FilterPicker

FilterPicker::FilterPicker(const QString& allText, int minimumContentsLength, QWidget* parent)
    : QComboBox(parent), model_(new FilterPickerModel(allText, this)) {
    setModel(model_);
    // Sized by a number of characters: the stock policies measure the text of every row, on first
    // show or on every change of the rows.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumContentsLength);
    // One row's height for every row: the pop-up lays out its rows without asking each for a size.
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
    installAccessibleRoles();  // its list lets go of its entry once closed
    setCurrentIndex(0);
}

void FilterPicker::setChoices(std::shared_ptr<const PickerChoices> choices, const std::optional<QString>& current) {
    if (choices && model_->choices() && choices->sameAs(*model_->choices())) {
        // The rows stay: moved to `current` over the choices offered, which are the same.
        setCurrentValue(current);
        model_->setChoices(std::move(choices), current);
        return;
    }
    // An open list keeps its place: the choice at its top stays there (the reset alone would send the
    // list back to its first row), or, when that choice is gone, the row at its top does.
    QAbstractItemView* list = view();
    const int topRow = list->isVisible() ? list->indexAt(QPoint(1, 1)).row() : -1;
    const std::optional<QString> topValue = topRow >= 0 ? model_->valueAt(topRow) : std::nullopt;
    model_->setChoices(std::move(choices), current);
    setCurrentIndex(std::max(0, model_->rowOf(current)));
    if (topRow > 0) {
        int row = topValue ? model_->rowOf(topValue) : -1;
        if (row < 0) row = std::min(topRow, model_->rowCount() - 1);
        list->scrollTo(model_->index(row), QAbstractItemView::PositionAtTop);
    }
}

void FilterPicker::setCurrentValue(const std::optional<QString>& value) {
    // The row a value no choice has goes only once another row is current, so that the picker
    // never shows a row that is being removed.
    const int listed = value ? (model_->choices() ? model_->choices()->indexOf(*value) : -1) : 0;
    if (listed >= 0) {
        setCurrentIndex(value ? FilterPickerModel::kFirstChoiceRow + listed : 0);
        model_->setCurrent(value);
        return;
    }
    model_->setCurrent(value);
    setCurrentIndex(model_->rowOf(value));
}

void FilterPicker::showPopup() {
    openingPopup_ = true;
    QComboBox::showPopup();
    openingPopup_ = false;
}

void FilterPicker::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    // Styles open an editable combo box's list under it (an edited text has no row to open over),
    // sized without measuring the rows; only what the pop-up asks while it opens is told so.
    if (openingPopup_ && count() > kMeasuredRows) option->editable = true;
}

std::optional<QString> FilterPicker::currentValue() const { return model_->valueAt(currentIndex()); }

}  // namespace pelko

#include "moc_FilterPicker.cpp"
