#pragma once
// The "API:" bar of the routes and stages screens and what it drives: the picker offers the view
// model's API summaries by name (each standing for its id), shows a spinner while they load (and
// Refresh waits meanwhile), and choosing an API loads its children; while none is chosen the
// content shows "Select an API". The screen loads the summaries when it is shown and whenever the
// profile or region changes; Refresh and the retries load the summaries, then the chosen API's
// children.
//
//   picker_ = new ApiGatewayApiPicker(app_, *frame_, *vm_, "Choose an API to browse its routes.", this);

#include "Pelko/viewmodels/apigateway/ApiGatewayChildViewModel.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <QComboBox>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

namespace pelko {

class ApiGatewayApiPicker {
public:
    template <typename T>
    ApiGatewayApiPicker(AppViewModel& app, ListScreenFrame& frame, ApiGatewayChildViewModel<T>& vm,
                        const QString& selectDescription, QWidget* screen)
        : bar_(new ParentPickerBar(QStringLiteral("API:"), QStringLiteral("API"), QStringLiteral("Select an API..."))) {
        bar_->setObjectName(QStringLiteral("apiBar"));
        bar_->picker()->setObjectName(QStringLiteral("apiPicker"));
        frame.addHeaderWidget(bar_);

        auto* frameP = &frame;
        auto* vmP = &vm;
        auto* bar = bar_;
        const auto rebuild = [vmP, bar] {
            QList<QPair<QString, QString>> choices;
            for (const ApiGatewayApiSummary& api : vmP->apiSummaries()) choices.append({qs(api.name), qs(api.id)});
            bar->setLabelledChoices(choices, vmP->selectedApiId());
        };
        const auto refreshContent = [vmP, frameP, selectDescription] {
            if (vmP->selectedApiId().isEmpty()) {
                frameP->showCustomPlaceholder(QStringLiteral("point.3.connected.trianglepath.dotted"),
                                              QStringLiteral("Select an API"), selectDescription);
            } else {
                frameP->clearCustomPlaceholder();
            }
        };

        QObject::connect(bar, &ParentPickerBar::parentChosen, screen, [vmP](const QString& id) { vmP->setSelectedApiId(id); });
        const ApiGatewayApiChoices* choices = &vm.choices();
        QObject::connect(choices, &ApiGatewayApiChoices::summariesChanged, screen, rebuild);
        QObject::connect(choices, &ApiGatewayApiChoices::isLoadingChanged, screen, [vmP, frameP, bar] {
            const bool loading = vmP->isLoadingApis();
            bar->setLoading(loading);
            frameP->setRefreshBlocked(loading);
        });
        QObject::connect(choices, &ApiGatewayApiChoices::selectedApiIdChanged, screen, [vmP, rebuild, refreshContent] {
            rebuild();
            refreshContent();
            vmP->loadChildren();
        });
        // Selecting a row shows the inspector again, whether or not the user had hidden it.
        QObject::connect(vmP, &ListViewModelBase::selectedIdsChanged, screen, [vmP, frameP] {
            if (!vmP->selectedId().isEmpty()) frameP->setShowInspector(true);
        });

        offerProfileManagement(app, frame);
        QPointer<QWidget> alive(screen);
        AppViewModel* appP = &app;
        frame.setOnRefresh([appP, vmP, alive] {
            loadSelectedContext(*appP, *vmP, [vmP, alive] {
                if (alive) vmP->loadChildren();
            });
        });
        onSelectedContextChanged(app, screen, [appP, vmP] { loadSelectedContext(*appP, *vmP); });

        rebuild();
        refreshContent();
        loadSelectedContext(app, vm);
    }

    ParentPickerBar* bar() const { return bar_; }

private:
    ParentPickerBar* bar_;
};

}  // namespace pelko
