/*
 * Builds the small pieces that inspectors use to list containers and texts. A caller empties the
 * column with refillContainerBlocks, then adds one containerBlock per container and fills its
 * rows.
 */
#include "Pelko/views/ecs/ECSInspectorText.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace pelko {

QLabel* containerTitle(const QString& name) {
    QLabel* title = plainLabel(name);
    QFont font = scaledFont(title->font(), 0.93);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    title->setObjectName(QStringLiteral("containerTitle"));
    return title;
}

// The caller receives the layout through `rows` and must place the returned block, which has no
// parent yet.
QWidget* containerBlock(const QString& name, QVBoxLayout*& rows) {
    auto* block = new QWidget;
    rows = new QVBoxLayout(block);
    // With the column's spacing of 12, two neighbouring blocks have 4 + 12 + 4 = 20 px between
    // their contents.
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(8);
    rows->addWidget(containerTitle(name));
    return block;
}

// `blocks` must be the same variable on each call, since it tells which content to replace.
QVBoxLayout* refillContainerBlocks(QVBoxLayout* host, QWidget*& blocks) {
    QVBoxLayout* column = replaceInspectorContent(host, blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return column;
}

QString joinedOrDash(const std::vector<std::string>& texts) {
    if (texts.empty()) return QStringLiteral("-");
    QStringList parts;
    for (const std::string& text : texts) parts << qs(text);
    return parts.join(QStringLiteral(", "));
}

}  // namespace pelko
