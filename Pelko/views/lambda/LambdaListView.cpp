/*
 * Builds the Functions screen: a sortable function table, an inspector beside it and a panel with
 * the selected function's environment variables. The view model, the table model and the widgets
 * are made once in the constructor and then bound to the frame. From there each selection reported
 * by the frame goes through one callback, which hands the function to the inspector, the variable
 * table and the panel's empty state. The variable table is a small table of its own, refilled as a
 * whole for each function.
 */
#include "Pelko/views/lambda/LambdaListView.h"

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/lambda/LambdaDetailView.h"

#include <algorithm>

namespace pelko {

QString lastModifiedText(const LambdaFunction& function) {
    // A timestamp that can be read is shown in the short date form; one that cannot falls through
    // to the stored text, so the cell still shows what the service sent.
    if (const auto time = function.lastModifiedTime()) return abbreviatedDateTime(*time);
    return qs(function.lastModified);
}

// ---- LambdaEnvVarsTable

LambdaEnvVarsTable::LambdaEnvVarsTable(QWidget* parent)
    : LambdaEnvVarsTable(new ListTableModel<EnvVarEntry>([](const EnvVarEntry& e) { return e.key; }), parent) {}

// The base class needs the model while it is being constructed, before any member of this class
// exists. The public constructor therefore creates the model and delegates here, where it is
// passed to the base and also kept with its real type for setFunction and entries.
LambdaEnvVarsTable::LambdaEnvVarsTable(ListTableModel<EnvVarEntry>* model, QWidget* parent)
    : SubTable(model, parent), entriesModel_(model) {
    // The model was created without a parent, so the table takes ownership here.
    model->setParent(this);
    using Column = TableColumn<EnvVarEntry>;
    // The table draws the cells' copy buttons and texts; the model keeps the texts for tool tips
    // and screen readers.
    model->setColumns({
        Column::text(QStringLiteral("Key"), [](const EnvVarEntry& e) { return e.key; })
            .mono()
            .oneLine()
            .tip([](const EnvVarEntry& e) { return e.key; })
            .widths(100, 180),
        Column::text(QStringLiteral("Value"), [](const EnvVarEntry& e) { return e.value; })
            .mono()
            .wrapped()
            .tip([](const EnvVarEntry& e) { return e.value; })
            .widths(200, 420),
    });
    applyColumnWidths();
    // A value of several lines, or one longer than its column, gets a row as high as its lines.
    setMultiLineRows(true);
    // The numbers are column positions, 0 for Key and 1 for Value, and must follow the order given
    // to setColumns. Each callback looks its entry up by row when it is called, so it reads the
    // items the model holds at that moment.
    setCellControls(0, [this](int row) { return copyCell(entriesModel_->itemAt(row).key); });
    setCellControls(1, [this](int row) { return copyCell(entriesModel_->itemAt(row).value); });
}

// Replaces the whole content. A null function gives an empty list, which clears the rows of the
// function shown before.
void LambdaEnvVarsTable::setFunction(const LambdaFunction* function) {
    std::vector<EnvVarEntry> entries;
    // std::map keeps its keys in byte order: "A", "B", "b".
    if (function) {
        for (const auto& [key, value] : function->environment) entries.push_back({qs(key), qs(value)});
    }
    entriesModel_->setItems(std::move(entries));
}

std::vector<EnvVarEntry> LambdaEnvVarsTable::entries() const { return entriesModel_->items(); }



// ---- LambdaListView

LambdaListView::LambdaListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new LambdaViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel),
      envTable_(new LambdaEnvVarsTable) {
    frame_->fillScreen(this, {.title = QStringLiteral("Functions"),
                              .searchPlaceholder = QStringLiteral("Search functions..."),
                              .loadingText = QStringLiteral("Loading functions..."),
                              .refreshToolTip = QStringLiteral("Refresh functions"),
                              .emptySymbol = QStringLiteral("function"),
                              .emptyTitle = QStringLiteral("No Lambda Functions"),
                              .emptyDescription = QStringLiteral("No functions found in this region.")});

    using Column = TableColumn<LambdaFunction>;
    const auto number = [](std::int64_t LambdaFunction::*member) {
        return [member](const LambdaFunction& f) { return QString::number(f.*member); };
    };
    model_ = new ListTableModel<LambdaFunction>(vm_->idOf(), this);
    model_->setColumns({
        // The Name tag when the function has one, sorted by the function's name all the same.
        Column::text(QStringLiteral("Name"), [](const LambdaFunction& f) { return qs(f.displayName()); })
            .sortedByPlainText([](const LambdaFunction& f) -> const std::string& { return f.functionName; })
            .medium()
            .widths(120, 200),
        plainTextColumn<LambdaFunction>(QStringLiteral("Runtime"), &LambdaFunction::runtime, 80, 120, false),
        Column::text(QStringLiteral("Memory (MB)"), number(&LambdaFunction::memorySize)).mono().widths(70, 90),
        Column::text(QStringLiteral("Timeout (s)"), number(&LambdaFunction::timeout)).mono().widths(70, 90),
        Column::text(QStringLiteral("Code Size"), [](const LambdaFunction& f) { return qs(f.codeSizeText()); })
            .widths(70, 90),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const LambdaFunction& f) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(f.state.label()), systemColor(f.state.color()));
                            })
            .sortedByPlainText([](const LambdaFunction& f) { return f.state.label(); })
            .widths(80, 100),
        Column::text(QStringLiteral("Last Modified"), [](const LambdaFunction& f) { return lastModifiedText(f); })
            .oneLine()
            .widths(100, 160),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // The inspector works on the same view model as the table.
    detail_ = new LambdaDetailView(vm_);
    frame_->setInspectorWidget(detail_);

    // showSelected addresses this tab as 0, so it has to stay the first one added.
    const int tab = panel_->addTab(QStringLiteral("Environment Variables"), envTable_);
    panel_->setEmptyState(tab, QStringLiteral("list.bullet.rectangle"), QStringLiteral("No Environment Variables"),
                          QStringLiteral("This function has no environment variables."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    // The callback uses the inspector, the variable table and the panel, so binding comes after
    // all three have been made.
    frame_->bind(vm_, model_, [this](const LambdaFunction* function) { showSelected(function); });
    followSelectedContext(app_, *frame_, *vm_);
}

// Null means that no function is selected. The inspector is then left with the function it had,
// while the variable table is cleared and the panel set to empty.
void LambdaListView::showSelected(const LambdaFunction* function) {
    if (function) detail_->setFunction(*function);
    envTable_->setFunction(function);
    ContentStack::State state;
    // The null test comes first because the environment can only be read from an existing
    // function. No selection and a function without variables both count as empty.
    state.empty = !function || function->environment.empty();
    panel_->setState(0, state);
}

}  // namespace pelko

#include "moc_LambdaListView.cpp"
