#pragma once
// The parents a child screen's picker offers (log groups, tables, hosted zones, repositories, load
// balancers, apps, clusters, APIs), as (label, id) pairs in the order they came, whether they are
// loading, and the signals a screen follows. A ChildListViewModel owns one and fills it; the
// chosen parent is the view model's (selectedParentId()), which says chosenChanged() here once it
// has dropped what belonged to the parent chosen before.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pelko {

class ParentChoices : public QObject {
    Q_OBJECT
public:
    // What the picker shows, and the id that stands for it.
    using Choice = QPair<QString, QString>;

    explicit ParentChoices(QObject* parent = nullptr) : QObject(parent) {}

    const QList<Choice>& choices() const { return choices_; }
    // The ids alone, in the same order.
    QStringList ids() const;
    bool contains(const QString& id) const;
    bool isLoading() const { return isLoading_; }

    // Every assignment notifies (a reload that brings the same parents rebuilds the picker too).
    void setChoices(QList<Choice> choices);
    void setLoading(bool loading);
    void announceChoice() { emit chosenChanged(); }

signals:
    void choicesChanged();
    void isLoadingChanged();
    // The view model chose another parent (or none) and has dropped the old one's children.
    void chosenChanged();

private:
    QList<Choice> choices_;
    bool isLoading_ = false;
};

}  // namespace pelko
