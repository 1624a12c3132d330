#include "Pelko/views/iam/IAMUserTabSupport.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ResourceLinkButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

namespace pelko {

QWidget* tabHeaderBar(QToolButton* button) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 4, 10, 4);
    row->addStretch(1);
    row->addWidget(button);
    return bar;
}

QWidget* tabLink(const QString& text, NavigationItem screen, const QString& identifier, const Navigate& navigate,
                 bool monospaced) {
    auto* link = new ResourceLinkButton(text);
    if (!monospaced) link->setTextFont(QApplication::font());
    QObject::connect(link, &QAbstractButton::clicked, link, [navigate, screen, identifier] {
        if (navigate) navigate(NavigationRequest{screen, utf8(identifier)});
    });
    return link;
}

}  // namespace pelko
