#include "Pelko/views/frame/KeyValueEditorSheet.h"

#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// A strip in red with a white warning and text, shown while its condition holds.
class ErrorStrip : public QWidget {
public:
    explicit ErrorStrip(const QString& text) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(6);
        auto* icon = new QLabel;
        icon->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), Qt::white).pixmap(QSize(14, 14)));
        row->addWidget(icon);
        QLabel* label = plainLabel(text);
        label->setObjectName(QStringLiteral("stripText"));
        setTextColor(label, Qt::white);
        row->addWidget(label, 1);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), systemColor(SystemColor::red, isDarkPalette(palette())));
    }
};

}  // namespace

KeyValueEditorSheet::KeyValueEditorSheet(const QString& title, std::vector<EditableKeyValue> rows, QWidget* parent)
    : FormSheet(title, QStringLiteral("Save"), parent),
      rows_(std::move(rows)),
      rowsHost_(new QWidget),
      rowsLayout_(new QVBoxLayout),
      addRow_(new QPushButton(pelkoIcon(QStringLiteral("plus.circle.fill"), systemColor(SystemColor::blue)),
                              QStringLiteral("Add Row"))),
      emptyKeys_(new ErrorStrip(QStringLiteral("Keys cannot be empty."))),
      duplicateKeys_(new ErrorStrip(QStringLiteral("Duplicate keys are not allowed."))) {
    setFixedSize(600, 450);
    setObjectName(QStringLiteral("keyValueEditorSheet"));

    auto* list = new QVBoxLayout(rowsHost_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    rowsLayout_->setSpacing(6);
    list->addLayout(rowsLayout_);
    addRow_->setFlat(true);
    addRow_->setAutoDefault(false);
    addRow_->setObjectName(QStringLiteral("addRowButton"));
    setTextColor(addRow_, systemColor(SystemColor::blue));
    list->addWidget(addRow_, 0, Qt::AlignLeft);
    list->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rowsHost_);
    contentLayout()->addWidget(scroll, 1);
    contentLayout()->addWidget(emptyKeys_);
    contentLayout()->addWidget(duplicateKeys_);

    setValidator([this] { return canWriteKeyValues(rows_); });
    connect(addRow_, &QPushButton::clicked, this, &KeyValueEditorSheet::addRow);
    connect(this, &FormSheet::submitted, this, &KeyValueEditorSheet::save);
    rebuildRows();
}

void KeyValueEditorSheet::addRow() {
    rows_.push_back(EditableKeyValue::blank());
    rebuildRows();
    if (!rowWidgets_.empty()) rowWidgets_.back().key->setFocus();
}

void KeyValueEditorSheet::removeRow(const QString& id) {
    std::erase_if(rows_, [&](const EditableKeyValue& row) { return row.id == id; });
    rebuildRows();
}

void KeyValueEditorSheet::replaceRows(std::vector<EditableKeyValue> rows) {
    rows_ = std::move(rows);
    rebuildRows();
}

QLineEdit* KeyValueEditorSheet::keyField(int row) const {
    return row >= 0 && row < static_cast<int>(rowWidgets_.size()) ? rowWidgets_[static_cast<size_t>(row)].key : nullptr;
}

QLineEdit* KeyValueEditorSheet::valueField(int row) const {
    return row >= 0 && row < static_cast<int>(rowWidgets_.size()) ? rowWidgets_[static_cast<size_t>(row)].value : nullptr;
}

QAbstractButton* KeyValueEditorSheet::removeButton(int row) const {
    return row >= 0 && row < static_cast<int>(rowWidgets_.size()) ? rowWidgets_[static_cast<size_t>(row)].remove
                                                                  : nullptr;
}

void KeyValueEditorSheet::rebuildRows() {
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    rowWidgets_.clear();
    for (const EditableKeyValue& row : rows_) {
        auto* line = new QWidget;
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* key = new QLineEdit(row.key);
        key->setPlaceholderText(QStringLiteral("Key"));
        key->setFont(monospacedFont());
        auto* value = new QLineEdit(row.value);
        value->setPlaceholderText(QStringLiteral("Value"));
        value->setFont(monospacedFont());
        QToolButton* remove = iconButton(pelkoIcon(QStringLiteral("minus.circle.fill"), systemColor(SystemColor::red)),
                                         QStringLiteral("Remove row"));
        layout->addWidget(key, 1);
        layout->addWidget(value, 1);
        layout->addWidget(remove);
        rowsLayout_->addWidget(line);

        const QString id = row.id;
        auto rowOf = [this, id]() -> EditableKeyValue* {
            for (EditableKeyValue& r : rows_) {
                if (r.id == id) return &r;
            }
            return nullptr;
        };
        connect(key, &QLineEdit::textChanged, this, [this, rowOf](const QString& text) {
            if (EditableKeyValue* r = rowOf()) r->key = text;
            refreshValidation();
        });
        connect(value, &QLineEdit::textChanged, this, [this, rowOf](const QString& text) {
            if (EditableKeyValue* r = rowOf()) r->value = text;
            refreshValidation();
        });
        // The old row widgets go later (deleteLater), so the button may rebuild the rows from its click.
        connect(remove, &QToolButton::clicked, this, [this, id] { removeRow(id); });
        rowWidgets_.push_back({key, value, remove});
    }
    refreshValidation();
}

void KeyValueEditorSheet::refreshValidation() {
    const KeyValueValidation validation = validateKeyValues(rows_);
    emptyKeys_->setVisible(validation.hasEmptyKeys);
    duplicateKeys_->setVisible(validation.hasDuplicateKeys);
    revalidate();
}

void KeyValueEditorSheet::save() {
    const std::optional<QString> text = writeKeyValues(rows_);
    if (!text || !save_) return;
    runOperation([save = save_, text = *text](OperationDone done) { save(text, std::move(done)); });
}

}  // namespace pelko
