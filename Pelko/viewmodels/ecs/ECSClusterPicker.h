#pragma once
// The cluster names of the services and tasks screens' picker: the names of one profile and region
// (in the service's order) and whether they are loading, with their change signals. The view model
// of each screen owns one and fills it; the screen only reads it.

#include <QObject>
#include <QStringList>

namespace pelko {

class ECSClusterPicker : public QObject {
    Q_OBJECT
public:
    explicit ECSClusterPicker(QObject* parent = nullptr) : QObject(parent) {}

    const QStringList& names() const { return names_; }
    bool isLoading() const { return isLoading_; }

    // Every assignment notifies (a reload that brings the same names rebuilds the picker too).
    void setNames(QStringList names);
    void setLoading(bool loading);
    // Tells that the chosen cluster changed (the view model keeps which one).
    void announceChoice() { emit chosenChanged(); }

signals:
    void namesChanged();
    void isLoadingChanged();
    void chosenChanged();

private:
    QStringList names_;
    bool isLoading_ = false;
};

}  // namespace pelko
