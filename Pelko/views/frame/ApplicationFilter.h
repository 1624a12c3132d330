#pragma once
// An event filter on the whole application, installed once: the program's start installs it, and
// so may each control that needs it, in whatever order they are made (a test builds controls
// without the start). A new QApplication gets it anew.
//
//   class ReturnPressesButtons : public QObject { using QObject::QObject; bool eventFilter(...) override; };
//   installApplicationFilter<ReturnPressesButtons>();

#include <QApplication>
#include <QPointer>

namespace pelko {

// Makes a `Filter` (a QObject made from its parent) the application's event filter, once for the
// application; nothing before the QApplication exists.
template <typename Filter>
void installApplicationFilter() {
    static QPointer<QObject> installed;
    if (installed || !qApp) return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace pelko
