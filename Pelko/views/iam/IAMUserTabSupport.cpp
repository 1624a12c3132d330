/*
 * Builds small widgets and table cells for the IAM screens, and adapts a view model action to the
 * callback a pick sheet runs for each item. The widget builders hand back objects without a
 * parent, so the caller has to place them in a layout or give them one. Links and link cells turn
 * a click into a NavigationRequest passed to the caller's Navigate callback. applyToUser ties the
 * action's outcome to both the sheet's error line and the screen's banner.
 */
#include "Pelko/views/iam/IAMUserTabSupport.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

namespace pelko {

BoundedLabel* policyDocumentLabel(const QString& objectName, int maxLines) {
    auto* document = new BoundedLabel(maxLines);
    document->setObjectName(objectName);
    document->setFont(monospacedFont(0.85));
    document->setWordWrap(true);
    document->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    document->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return document;
}

QLabel* secondaryCaption(const QString& text) {
    QLabel* label = plainLabel(text);
    label->setFont(scaledFont(label->font(), 0.85));
    setSecondaryText(label);
    return label;
}

// Adding the button to the row makes the bar its parent, so the button is destroyed together with
// the bar.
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
    // The lambda copies `navigate`, since the reference parameter may be gone by the time of a
    // click. An empty callback makes the click do nothing.
    QObject::connect(link, &QAbstractButton::clicked, link, [navigate, screen, identifier] {
        if (navigate) navigate(NavigationRequest{screen, utf8(identifier)});
    });
    return link;
}

CellControl tabLinkCell(const QString& text, NavigationItem screen, const QString& identifier,
                        const Navigate& navigate, bool monospaced) {
    return linkCell(
        text,
        [navigate, screen, identifier] {
            if (navigate) navigate(NavigationRequest{screen, utf8(identifier)});
        },
        monospaced);
}

CellControl removeRowButton(const QString& toolTip, bool enabled, std::function<void()> activate) {
    return buttonCell(pelkoIcon(QStringLiteral("minus.circle"), systemColor(SystemColor::red)), toolTip, enabled,
                      std::move(activate));
}

MultiPickSheet::ApplyItem applyToUser(IAMViewModel* viewModel, const QString& userName, UserItemAction action,
                                      IAMListOf list) {
    // The guarded pointer lets the returned function outlive the view model; it is tested again in
    // the reply, which may come much later.
    return [vm = QPointer<IAMViewModel>(viewModel), userName, action, list](const QString& item,
                                                                              MultiPickSheet::ItemDone done) {
        if (!vm) return;
        action(*vm, userName, item, [vm, done, list](AsyncResult<void> result) {
            // A failure the sheet shows in its own error line need not stand in the screen's banner
            // too; once the sheet was cancelled, the banner is where it shows.
            const bool shownInSheet = done(FormSheet::failureText(result));
            // `done` has to run first, because its return value decides whether the banner is
            // cleared. Without a `list` function the users list's banner is the one dismissed.
            if (shownInSheet && vm) (list ? list(*vm) : vm->users())->dismissError();
        });
    };
}

}  // namespace pelko
