#pragma once
// The "API:" bar of the routes and stages screens, wired to the screen's view model
// (wireParentPicker): it offers the API summaries by name, and while none is chosen the content
// shows "Select an API" with `selectDescription`.
//
//   apiBar_ = wireApiPicker(app_, *frame_, vm_, "Choose an API to browse its routes.");

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"

#include <QComboBox>
#include <QString>

namespace pelko {

template <typename VM>
ParentPickerBar* wireApiPicker(AppViewModel& app, ListScreenFrame& frame, VM* vm, const QString& selectDescription) {
    auto* bar = new ParentPickerBar(QStringLiteral("API:"), QStringLiteral("API"), QStringLiteral("Select an API..."));
    bar->setObjectName(QStringLiteral("apiBar"));
    bar->picker()->setObjectName(QStringLiteral("apiPicker"));
    wireParentPicker(app, frame, bar, vm,
                     {QStringLiteral("point.3.connected.trianglepath.dotted"), QStringLiteral("Select an API"),
                      selectDescription});
    return bar;
}

}  // namespace pelko
