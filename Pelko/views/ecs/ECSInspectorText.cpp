#include "Pelko/views/ecs/ECSInspectorText.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QStringList>

namespace pelko {

QLabel* containerTitle(const QString& name) {
    QLabel* title = plainLabel(name);
    QFont font = scaledFont(title->font(), 0.93);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    title->setObjectName(QStringLiteral("containerTitle"));
    return title;
}

QString joinedOrDash(const std::vector<std::string>& texts) {
    if (texts.empty()) return QStringLiteral("-");
    QStringList parts;
    for (const std::string& text : texts) parts << qs(text);
    return parts.join(QStringLiteral(", "));
}

}  // namespace pelko
