/*
 * Builds the small widgets the S3 inspectors share. The factories take no parent, so each caller
 * must put the result in a layout or otherwise own it.
 */
#include "Pelko/views/s3/S3PropertyRow.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

QWidget* centredSpinner(int diameter) {
    auto* host = new QWidget;
    // Equal stretches on both sides keep the spinner in the middle at any width.
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new BusyIndicator(diameter));
    row->addStretch(1);
    return host;
}

QLabel* secondaryNote(const QString& text) {
    auto* label = new QLabel(text);
    // Left to detect the format, QLabel would render text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    setSecondaryText(label);
    return label;
}

void showTags(TagSection* section, const SideFetch<TagMap>& tags) {
    section->setTags(tagEntries(tags.value()));
    section->setLoading(tags.isLoading());
}

QWidget* inspectorCard(QWidget* content) {
    FilledBox* card = FilledBox::withColumn(6);
    card->setObjectName(QStringLiteral("s3Card"));
    // The layout reparents the content, so it is deleted with the card.
    card->column()->addWidget(content);
    // As wide as its content needs, not stretched to the pane.
    card->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return card;
}

}  // namespace pelko

#include "moc_S3PropertyRow.cpp"
