#pragma once
// The cluster picker the ECS services and tasks screens share: the bar "Cluster:" and its wiring
// (wireParentPicker). Selecting a row does not show the inspector: one the user hid stays hidden
// until the toggle or a picked cluster shows it; without a chosen cluster the content asks for one.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"

#include <QComboBox>
#include <QString>

namespace pelko {

// `chooseText` is the description of "Select a Cluster".
template <typename VM>
ParentPickerBar* wireClusterPicker(AppViewModel& app, ListScreenFrame& frame, VM* vm, const QString& chooseText) {
    auto* bar = new ParentPickerBar(QStringLiteral("Cluster:"), QStringLiteral("Cluster"),
                                    QStringLiteral("Select a cluster..."));
    bar->setObjectName(QStringLiteral("clusterBar"));
    bar->picker()->setObjectName(QStringLiteral("clusterPicker"));
    frame.setSelectionShowsInspector(false);
    wireParentPicker(app, frame, bar, vm,
                     {QStringLiteral("square.stack.3d.up"), QStringLiteral("Select a Cluster"), chooseText});
    return bar;
}

}  // namespace pelko
