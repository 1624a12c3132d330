#pragma once
// Parts of the application built as modules of their own (libpelko_<name>.so)
// and opened when first used: the libraries behind them (Qt Charts and OpenGL for a chart, Qt
// Network and Kerberos for the update check) are then neither loaded nor relocated at start, when
// the first window needs none of them.
//
//   using Make = QChartView* (*)(const DailyCostChartData&);
//   QString error;
//   if (auto make = moduleFunction<Make>("charts", "pelkoMakeDailyCostChart", &error)) ...
//
// A module is looked for beside the program first (the build copies the modules beside its test
// and benchmark programs too, so a copied build runs them), then in the library folder of the
// prefix the program is installed in (bin/../lib/pelko), then, for a program that runs from within
// the build, in the build's own output folder. Opened modules stay open.

#include <QString>

namespace pelko {

// The address of `symbol` in module `name`, opening the module on first use; null with a
// sentence in *error when the module or the symbol cannot be found.
void* moduleSymbol(const char* name, const char* symbol, QString* error = nullptr);

template <typename Function>
Function moduleFunction(const char* name, const char* symbol, QString* error = nullptr) {
    return reinterpret_cast<Function>(moduleSymbol(name, symbol, error));
}

// The file module `name` was opened from; empty while it is not open.
QString modulePath(const char* name);

// Whether module `name` has been opened by this process.
bool isModuleLoaded(const char* name);

}  // namespace pelko
