#pragma once
// The wiring the ECS services and tasks screens share around their cluster picker: the bar offers
// the view model's cluster names (a spinner in its place and Refresh blocked while they load);
// picking a cluster loads its rows and shows the inspector again (selecting a row does not: an
// inspector the user hid stays hidden until the toggle or a cluster shows it); without a chosen
// cluster the content asks for one. The names load when the screen appears and on every change of
// profile or region; Refresh reloads the names, then the chosen cluster's rows.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ecs/ECSClusterPicker.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace pelko {

// The bar "Cluster:" with its picker, added above the table.
inline ParentPickerBar* addClusterBar(ListScreenFrame& frame) {
    auto* bar = new ParentPickerBar(QStringLiteral("Cluster:"), QStringLiteral("Cluster"),
                                    QStringLiteral("Select a cluster..."));
    bar->setObjectName(QStringLiteral("clusterBar"));
    bar->picker()->setObjectName(QStringLiteral("clusterPicker"));
    frame.addHeaderWidget(bar);
    return bar;
}

// `screen` owns the connections; `chooseText` is the description of "Select a Cluster".
template <typename VM>
void followClusterChoice(AppViewModel& app, QWidget* screen, ListScreenFrame& frame, VM& vm, ParentPickerBar& bar,
                         const QString& chooseText) {
    const auto rebuildPicker = [&vm, &bar] { bar.setChoices(vm.clusterNames(), vm.selectedClusterName()); };
    const auto refreshContent = [&vm, &frame, chooseText] {
        if (vm.selectedClusterName().isEmpty()) {
            frame.showCustomPlaceholder(QStringLiteral("square.stack.3d.up"), QStringLiteral("Select a Cluster"),
                                        chooseText);
        } else {
            frame.clearCustomPlaceholder();
        }
    };
    frame.setSelectionShowsInspector(false);
    QObject::connect(&bar, &ParentPickerBar::parentChosen, screen,
                     [&vm](const QString& name) { vm.setSelectedClusterName(name); });
    const ECSClusterPicker& picker = vm.clusterPicker();
    QObject::connect(&picker, &ECSClusterPicker::namesChanged, screen, rebuildPicker);
    QObject::connect(&picker, &ECSClusterPicker::isLoadingChanged, screen, [&vm, &bar, &frame] {
        const bool loading = vm.isLoadingClusterNames();
        bar.setLoading(loading);
        frame.setRefreshBlocked(loading);
    });
    QObject::connect(&picker, &ECSClusterPicker::chosenChanged, screen, [&vm, &frame, rebuildPicker, refreshContent] {
        rebuildPicker();
        refreshContent();
        if (!vm.selectedClusterName().isEmpty()) {
            frame.setShowInspector(true);
            vm.loadChildren();
        }
    });

    offerProfileManagement(app, frame);
    frame.setOnRefresh([&app, &vm] {
        QPointer<QObject> alive(&vm);
        loadSelectedContext(app, vm, [alive, &vm] {
            if (alive && !vm.selectedClusterName().isEmpty()) vm.loadChildren();
        });
    });
    onSelectedContextChanged(app, screen, [&app, &vm] { loadSelectedContext(app, vm); });

    rebuildPicker();
    refreshContent();
    loadSelectedContext(app, vm);
}

}  // namespace pelko
